/*
 * Sets the shared blending defaults and remembers one viewport, so that code which changed the
 * viewport can return to it.
 */
#include "desktop/GlState.h"

#include <GL/glew.h>

namespace cocos2d {

namespace {
// All zero until setDesignViewport() runs; restoring before that gives an empty viewport.
GLint s_designViewport[4] = {0, 0, 0, 0};
} // namespace

void GlState::setDefaults() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlState::setDesignViewport(int x, int y, int width, int height) {
    s_designViewport[0] = x;
    s_designViewport[1] = y;
    s_designViewport[2] = width;
    s_designViewport[3] = height;
    restoreDesignViewport();
}

void GlState::restoreDesignViewport() {
    glViewport(s_designViewport[0], s_designViewport[1], s_designViewport[2], s_designViewport[3]);
}

} // namespace cocos2d
