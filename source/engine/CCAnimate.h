#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

class CCAnimation;
class CCSpriteFrame;

// Plays an animation on the sprite it runs on: at progress p it shows frame
// floor(p × frames), the last one at the end. On a node that is not a
// sprite, or with no frames, it changes nothing.
class CCAnimate : public CCActionInterval {
public:
    // Null for a null animation.
    static CCAnimate* create(CCAnimation* animation);
    ~CCAnimate() override;

    bool initWithAnimation(CCAnimation* animation);
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float progress) override;
    CCAnimation* getAnimation() const { return m_animation; }

private:
    CCAnimation* m_animation = nullptr;
    CCSpriteFrame* m_originalFrame = nullptr;
    int m_shownFrame = -1;
};

} // namespace cocos2d
