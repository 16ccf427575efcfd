#pragma once

#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

class CCTexture2D;

// A rectangle of a texture shown by a sprite. The rectangle lies in the
// texture's pixels; a rotated frame is stored turned by 90° in the atlas.
// The offset is how far the centre of the trimmed rectangle lies from the
// centre of the untrimmed image, whose size is the original size.
class CCSpriteFrame : public CCObject {
public:
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize);
    ~CCSpriteFrame() override;

    bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                         const CCSize& originalSize);
    // A new frame (autoreleased) with the same values, to be edited without
    // changing the frames other sprites share.
    CCSpriteFrame* clone() const;

    const CCRect& getRect() const { return m_rect; }
    void setRect(const CCRect& rect) { m_rect = rect; }
    bool isRotated() const { return m_rotated; }
    const CCPoint& getOffset() const { return m_offset; }
    void setOffset(const CCPoint& offset) { m_offset = offset; }
    const CCSize& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const CCSize& size) { m_originalSize = size; }
    CCTexture2D* getTexture() const { return m_texture; }
    void setTexture(CCTexture2D* texture);

private:
    CCTexture2D* m_texture = nullptr;
    CCRect m_rect;
    bool m_rotated = false;
    CCPoint m_offset;
    CCSize m_originalSize;
};

} // namespace cocos2d
