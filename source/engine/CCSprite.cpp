/*
 * Draws a rectangle of a texture as one coloured quad. The create functions lead to one of the
 * init functions, which meet in the three-argument initWithTexture. Setters store their state and
 * at once rebuild the part of m_quad that depends on it: positions, texture coordinates or
 * colours. draw therefore only hands the finished quad to the backend, along with the texture,
 * shader and blend function. The sprite holds a reference to its texture and its shader program.
 */
#include "CCSprite.h"

#include "CCDrawingBackend.h"

#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "ccMacros.h"

#include <utility>

namespace cocos2d {

namespace {

// A new sprite that init prepared: autoreleased, or null when init failed.
template <class Init> CCSprite* makeSprite(Init init) {
    auto* sprite = new CCSprite();
    if (!init(sprite)) {
        // Nothing else has retained the sprite yet, so this release deletes it.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

CCSprite* CCSprite::create() {
    return makeSprite([](CCSprite* sprite) { return sprite->init(); });
}

CCSprite* CCSprite::create(const std::string& file) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture) {
    return makeSprite([texture](CCSprite* sprite) { return sprite->initWithTexture(texture); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return makeSprite([texture, &rect](CCSprite* sprite) { return sprite->initWithTexture(texture, rect); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame) {
    return makeSprite([frame](CCSprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

CCSprite* CCSprite::createWithSpriteFrameName(const std::string& name) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

CCSprite::CCSprite() = default;

CCSprite::~CCSprite() {
    CC_SAFE_RELEASE(m_texture);
    CC_SAFE_RELEASE(m_shaderProgram);
}

bool CCSprite::init() {
    // The rectangle argument selects the three-argument overload, so the call back to init from
    // the one-argument version can't loop.
    return initWithTexture(nullptr, CCRect());
}

bool CCSprite::initWithTexture(CCTexture2D* texture) {
    if (!texture) return init();
    const CCSize& size = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated) {
    if (!CCNodeRGBA::init()) return false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // Must be cleared before setTextureRect, whose updateVertices adds this offset to the corners.
    m_unflippedOffsetPositionFromCenter = CCPointZero;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The init above used the trimmed size and no offset; this call replaces them with the frame's
    // original size and offset.
    setDisplayFrame(frame);
    return true;
}

void CCSprite::setTexture(CCTexture2D* texture) {
    // Retaining first keeps the texture alive when the same one is set again.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_texture);
    m_texture = texture;
    // Blending, colours and texture coordinates depend on the texture's alpha kind, size and row
    // order, so a change of texture rebuilds them; the rectangle stays as it was.
    updateBlendFunc();
    updateColor();
    updateTexCoords();
}

void CCSprite::setTextureRect(const CCRect& rect) {
    setTextureRect(rect, false, rect.size);
}

// The rectangle's size is that of the unrotated picture, even if it lies rotated in the atlas. The
// offset of the last frame stays in force, and the content size must be set before updateVertices
// reads it.
void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
    updateVertices();
    updateTexCoords();
}

void CCSprite::setDisplayFrame(CCSpriteFrame* frame) {
    if (!frame) return;
    m_unflippedOffsetPositionFromCenter = frame->getOffset();
    if (frame->getTexture() != m_texture) setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Builds a new frame from the current state, with the content size as its original size, so
// passing it to setDisplayFrame restores the same picture.
CCSpriteFrame* CCSprite::displayFrame() const {
    return CCSpriteFrame::createWithTexture(m_texture, m_rect, m_rectRotated,
                                            m_unflippedOffsetPositionFromCenter, getContentSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) const {
    // Rotation, offset and original size aren't compared, so frames differing only in these count
    // as displayed.
    return frame && frame->getTexture() == m_texture && frame->getRect().equals(m_rect);
}

void CCSprite::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    updateColor();
}

void CCSprite::setOpacity(unsigned char opacity) {
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCSprite::setShaderProgram(CCGLProgram* program) {
    CC_SAFE_RETAIN(program);
    CC_SAFE_RELEASE(m_shaderProgram);
    m_shaderProgram = program;
}

void CCSprite::draw() {
    if (CCDrawingBackend* backend = CCDrawingBackend::current(); backend && m_texture)
        backend->drawQuads(m_texture, m_shaderProgram, m_blendFunc, &m_quad, 1);
}

// Premultiplied textures blend with (ONE, ONE_MINUS_SRC_ALPHA), others with
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
void CCSprite::updateBlendFunc() {
    const bool premultiplied = !m_texture || m_texture->hasPremultipliedAlpha();
    m_blendFunc = {premultiplied ? CC_GL_ONE : CC_GL_SRC_ALPHA, CC_GL_ONE_MINUS_SRC_ALPHA};
}

// The trimmed rectangle within the untrimmed content box, moved by the frame offset.
void CCSprite::updateVertices() {
    const CCSize& content = getContentSize();
    // With content 100x80, a 60x40 rectangle and offset (5,-10), x1 is 5 + 20 = 25 and y1 is -10 +
    // 20 = 10, so the quad spans 25..85 by 10..50.
    const float x1 = m_unflippedOffsetPositionFromCenter.x + (content.width - m_rect.size.width) / 2;
    const float y1 = m_unflippedOffsetPositionFromCenter.y + (content.height - m_rect.size.height) / 2;
    const float x2 = x1 + m_rect.size.width, y2 = y1 + m_rect.size.height;
    m_quad.bl.vertices = {x1, y1, 0};
    m_quad.br.vertices = {x2, y1, 0};
    m_quad.tl.vertices = {x1, y2, 0};
    m_quad.tr.vertices = {x2, y2, 0};
}

// Texture rows run from the top unless the texture says otherwise. A rotated rectangle lies turned clockwise
// in the atlas, so its width runs down the texture.
void CCSprite::updateTexCoords() {
    // Avoids dividing by zero; the old coordinates stay until a texture with a size is set.
    if (!m_texture || m_texture->getPixelsWide() == 0 || m_texture->getPixelsHigh() == 0) return;
    const float wide = static_cast<float>(m_texture->getPixelsWide());
    const float high = static_cast<float>(m_texture->getPixelsHigh());
    // Width and height trade places to give the area covered in the atlas: a rotated 60x40 picture
    // takes 40 across and 60 down.
    const CCSize across = m_rectRotated ? CCSize(m_rect.size.height, m_rect.size.width) : m_rect.size;
    const float left = m_rect.origin.x / wide, right = (m_rect.origin.x + across.width) / wide;
    float top = m_rect.origin.y / high, bottom = (m_rect.origin.y + across.height) / high;
    if (m_texture->hasRowsFromBottom()) std::swap(top, bottom);
    if (m_rectRotated) {
        // The sprite's bottom edge lies along the left side of the atlas area. For that picture at
        // (10,20) in a 200x200 texture, bl gets (0.05, 0.1) and br gets (0.05, 0.4).
        m_quad.bl.texCoords = {left, top};
        m_quad.br.texCoords = {left, bottom};
        m_quad.tl.texCoords = {right, top};
        m_quad.tr.texCoords = {right, bottom};
    } else {
        m_quad.bl.texCoords = {left, bottom};
        m_quad.br.texCoords = {right, bottom};
        m_quad.tl.texCoords = {left, top};
        m_quad.tr.texCoords = {right, top};
    }
}

// With premultiplied textures the opacity scales the colour as well.
void CCSprite::updateColor() {
    const ccColor3B& color = getColor();
    const unsigned int opacity = getOpacity();
    const bool premultiplied = m_texture && m_texture->hasPremultipliedAlpha();
    auto scale = [&](unsigned char channel) {
        // The product is computed as unsigned int, so it can't overflow a byte before the
        // division: channel 200 at opacity 128 gives 25600 / 255 = 100. Alpha itself isn't scaled.
        return static_cast<unsigned char>(premultiplied ? channel * opacity / 255 : channel);
    };
    const ccColor4B colour =
        ccc4(scale(color.r), scale(color.g), scale(color.b), static_cast<unsigned char>(opacity));
    m_quad.bl.colors = m_quad.br.colors = m_quad.tl.colors = m_quad.tr.colors = colour;
}

} // namespace cocos2d
