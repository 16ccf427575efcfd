#pragma once

#include "CCNodeRGBA.h"
#include "ccTypes.h"

#include <string>

namespace cocos2d {

class CCGLProgram;
class CCSpriteFrame;
class CCTexture2D;

// A node that shows a rectangle of a texture as one quad, tinted by its
// colour and opacity. The content size is the untrimmed size of what it
// shows; a trimmed frame sits at its offset within it. Anchor (0.5, 0.5).
class CCSprite : public CCNodeRGBA {
public:
    // Every create returns an autoreleased sprite, or null when what it
    // should show does not exist (an unknown frame name, an unreadable file).
    static CCSprite* create();
    static CCSprite* create(const std::string& file);
    static CCSprite* createWithTexture(CCTexture2D* texture);
    static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* frame);
    static CCSprite* createWithSpriteFrameName(const std::string& name);

    CCSprite();
    ~CCSprite() override;

    bool init() override;
    // The whole texture when no rect is given; a null texture shows nothing.
    bool initWithTexture(CCTexture2D* texture);
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated = false);
    bool initWithSpriteFrame(CCSpriteFrame* frame);

    // Retained; the rectangle stays as it was.
    void setTexture(CCTexture2D* texture);
    CCTexture2D* getTexture() const { return m_texture; }
    // The rectangle in texture pixels; rectangles past a small texture's
    // edge stretch its border pixels.
    void setTextureRect(const CCRect& rect);
    void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    const CCRect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    // Shows the frame: its texture, rectangle, offset and original size.
    void setDisplayFrame(CCSpriteFrame* frame);
    // A new frame (autoreleased) of what is shown; editing it changes
    // neither this sprite nor the frame it came from.
    CCSpriteFrame* displayFrame() const;
    bool isFrameDisplayed(CCSpriteFrame* frame) const;

    void setColor(const ccColor3B& color) override;
    void setOpacity(unsigned char opacity) override;
    // Hands the quad to the drawing backend.
    void draw() override;

    const ccV3F_C4B_T2F_Quad& getQuad() const { return m_quad; }
    const ccBlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const ccBlendFunc& blendFunc) { m_blendFunc = blendFunc; }
    // Retained; the textured-colour program of the shader cache at the start.
    void setShaderProgram(CCGLProgram* program);
    CCGLProgram* getShaderProgram() const { return m_shaderProgram; }

private:
    void updateBlendFunc();
    void updateVertices();
    void updateTexCoords();
    void updateColor();

    CCTexture2D* m_texture = nullptr;
    CCGLProgram* m_shaderProgram = nullptr;
    CCRect m_rect;
    bool m_rectRotated = false;
    CCPoint m_unflippedOffsetPositionFromCenter;
    ccV3F_C4B_T2F_Quad m_quad{};
    ccBlendFunc m_blendFunc = kCCBlendFuncDisable;
};

} // namespace cocos2d
