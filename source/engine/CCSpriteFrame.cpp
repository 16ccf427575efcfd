/*
 * Builds frames that share a texture by reference count. Both factories, clone and initWithTexture
 * store it through setTexture, so the release in the destructor matches a retain made there.
 */
#include "CCSpriteFrame.h"

#include "CCTexture2D.h"
#include "ccMacros.h"

namespace cocos2d {

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
    // An untrimmed frame: the offset is zero and the original size is the rectangle's own size.
    return createWithTexture(texture, rect, false, CCPointZero, rect.size);
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                                const CCPoint& offset, const CCSize& originalSize) {
    auto* frame = new CCSpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

CCSpriteFrame::~CCSpriteFrame() {
    CC_SAFE_RELEASE(m_texture);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                    const CCPoint& offset, const CCSize& originalSize) {
    setTexture(texture);
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

CCSpriteFrame* CCSpriteFrame::clone() const {
    return createWithTexture(m_texture, m_rect, m_rotated, m_offset, m_originalSize);
}

void CCSpriteFrame::setTexture(CCTexture2D* texture) {
    // Retaining first keeps the texture alive when the same one is set again and this frame holds
    // its last reference.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_texture);
    m_texture = texture;
}

} // namespace cocos2d
