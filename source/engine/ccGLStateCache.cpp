/*
 * Records the vertex attributes, texture and blend factors that were set last. Each setter updates
 * the record first and then passes the values to the current backend, if there is one.
 */
#include "ccGLStateCache.h"

#include "CCDrawingBackend.h"
#include "ccTypes.h"

namespace cocos2d {

namespace {

constexpr ccGLState kStartState{kCCVertexAttribFlag_None, 0, CC_GL_ONE, CC_GL_ONE_MINUS_SRC_ALPHA};

ccGLState s_state = kStartState;

} // namespace

void ccGLEnableVertexAttribs(unsigned int flags) {
    s_state.vertexAttribs = flags;
    if (CCDrawingBackend* backend = CCDrawingBackend::current()) backend->enableVertexAttribs(flags);
}

void ccGLBindTexture2D(unsigned int textureName) {
    s_state.boundTexture = textureName;
    if (CCDrawingBackend* backend = CCDrawingBackend::current()) backend->bindTexture(textureName);
}

void ccGLBlendFunc(unsigned int source, unsigned int destination) {
    s_state.blendSource = source;
    s_state.blendDestination = destination;
    if (CCDrawingBackend* backend = CCDrawingBackend::current()) backend->setBlendFunc(source, destination);
}

// Refers to the live record, so later setters show through it; copy the struct to restore values
// afterwards.
const ccGLState& ccGLCurrentState() {
    return s_state;
}

void ccGLInvalidateStateCache() {
    // Resets the record only; nothing is sent to the backend.
    s_state = kStartState;
}

} // namespace cocos2d
