#pragma once

namespace cocos2d {

// Which vertex attributes a draw feeds (bits by attribute index).
enum {
    kCCVertexAttribFlag_None = 0,
    kCCVertexAttribFlag_Position = 1 << 0,
    kCCVertexAttribFlag_Color = 1 << 1,
    kCCVertexAttribFlag_TexCoords = 1 << 2,
    kCCVertexAttribFlag_PosColorTex =
        kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color | kCCVertexAttribFlag_TexCoords,
};

// The GL state the draws of the engine and of the effects set, kept so that
// unchanged state is not sent again. The backend applies it; headless it is
// only recorded. Blending starts as (ONE, ONE_MINUS_SRC_ALPHA), the blend of
// premultiplied textures, and stays so between draws unless one changes it.
struct ccGLState {
    unsigned int vertexAttribs;
    unsigned int boundTexture;
    unsigned int blendSource;
    unsigned int blendDestination;
};

void ccGLEnableVertexAttribs(unsigned int flags);
void ccGLBindTexture2D(unsigned int textureName);
void ccGLBlendFunc(unsigned int source, unsigned int destination);
const ccGLState& ccGLCurrentState();
// Back to the starting state (a new context).
void ccGLInvalidateStateCache();

} // namespace cocos2d
