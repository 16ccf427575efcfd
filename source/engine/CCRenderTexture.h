#pragma once

#include "CCNode.h"
#include "ccTypes.h"

namespace cocos2d {

class CCSprite;

// A texture the scene can be drawn into between begin and end, shown by its
// sprite (a child, centred on the node). Begin keeps the current model-view
// matrix, so the caller can move what is drawn inside the pass, and changes
// the projection so that window points land on texture pixels one to one;
// end restores both. The drawing itself is the backend's; headless the pass
// is only recorded.
class CCRenderTexture : public CCNode {
public:
    // Autoreleased. Sizes are clamped to 0..CCImage::kMaxSide; 0 gives an
    // empty texture that shows nothing.
    static CCRenderTexture* create(int width, int height);
    ~CCRenderTexture() override;

    bool initWithWidthAndHeight(int width, int height);
    CCSprite* getSprite() const { return m_sprite; }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Refused with a log line outside a pass.
    void end();
    bool isDrawing() const { return m_drawing; }
    const ccColor4F& getClearColor() const { return m_clearColor; }

private:
    void startPass(const ccColor4F* clear);
    void setPassProjection();

    CCSprite* m_sprite = nullptr;
    bool m_drawing = false;
    ccColor4F m_clearColor{0, 0, 0, 0};
};

} // namespace cocos2d
