/*
 * Redirects drawing into a texture for the length of a pass and shows the result through a child
 * sprite. Both begin variants go through startPass, which saves the projection and model-view
 * matrices, fits the projection to the texture and opens the backend's pass; end closes that pass
 * and pops the matrices. The m_drawing flag keeps the pushes and pops paired, so passes on one
 * object can't nest.
 */
#include "CCRenderTexture.h"

#include "CCDirector.h"
#include "CCDrawingBackend.h"
#include "CCImage.h"
#include "CCMatrixStack.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "DebugLog.h"
#include "ccMacros.h"

#include <algorithm>

namespace cocos2d {

CCRenderTexture* CCRenderTexture::create(int width, int height) {
    auto* texture = new CCRenderTexture();
    texture->initWithWidthAndHeight(width, height);
    texture->autorelease();
    return texture;
}

CCRenderTexture::~CCRenderTexture() {
    CC_SAFE_RELEASE(m_sprite);
}

bool CCRenderTexture::initWithWidthAndHeight(int width, int height) {
    CCNode::init();
    const auto clamp = [](int side) {
        // A negative side becomes 0 here, before the cast to unsigned could turn it into a huge
        // size.
        return static_cast<unsigned int>(std::clamp(side, 0, int(CCImage::kMaxSide)));
    };
    const unsigned int wide = clamp(width), high = clamp(height);
    auto* texture = new CCTexture2D();
    texture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, wide, high, CCSize(wide, high));
    // CCSprite reads this flag and swaps its top and bottom texture coordinates, so the drawn
    // picture appears upright.
    texture->setRowsFromBottom(true);
    CC_SAFE_RELEASE(m_sprite);
    m_sprite = CCSprite::createWithTexture(texture);
    texture->release();
    m_sprite->retain();
    addChild(m_sprite);
    return true;
}

void CCRenderTexture::begin() { startPass(nullptr); }

void CCRenderTexture::beginWithClear(float r, float g, float b, float a) {
    m_clearColor = ccc4f(r, g, b, a);
    startPass(&m_clearColor);
}

void CCRenderTexture::startPass(const ccColor4F* clear) {
    if (m_drawing) {
        debugLog("[CCRenderTexture] - begin inside a pass");
        return;
    }
    m_drawing = true;
    // The mode chooses which stack the push acts on; both starting and ending a pass leave the
    // model-view stack selected.
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPushMatrix();
    setPassProjection();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPushMatrix();
    if (CCDrawingBackend* backend = CCDrawingBackend::current())
        backend->beginTexturePass(m_sprite->getTexture(), clear);
}

void CCRenderTexture::end() {
    if (!m_drawing) {
        debugLog("[CCRenderTexture] - end without begin");
        return;
    }
    m_drawing = false;
    if (CCDrawingBackend* backend = CCDrawingBackend::current()) backend->endTexturePass();
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPopMatrix();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPopMatrix();
}

// The window's projection maps 0..window size onto the viewport; with the
// viewport set to the texture, scaling it by window ÷ texture about the
// lower-left corner keeps one window point per texture pixel.
void CCRenderTexture::setPassProjection() {
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const CCSize& texture = m_sprite->getTexture()->getContentSize();
    // An empty texture would divide by zero below. The pushed copy of the projection stays in use,
    // and end still pops it.
    if (texture.width <= 0 || texture.height <= 0) return;
    const float sx = window.width / texture.width, sy = window.height / texture.height;
    kmMat4 scale, shift, pass, projection;
    kmMat4Scaling(&scale, sx, sy, 1);
    // The shift keeps the left and bottom edges at -1. With a window 960 wide and a texture 240
    // wide, sx is 4: window x 240 projects to -0.5, and -0.5 * 4 + 3 = 1, the right edge.
    kmMat4Translation(&shift, sx - 1, sy - 1, 0);
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmMat4Multiply(&pass, &shift, &scale);
    kmMat4Multiply(&pass, &pass, &projection);
    kmGLLoadMatrix(&pass);
}

} // namespace cocos2d
