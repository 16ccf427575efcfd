/*
 * Plays a CCAnimation on a sprite by mapping the progress from CCActionInterval to a frame index.
 * The animation is retained for the action's lifetime, and the sprite's starting frame is kept
 * when it has to be restored on `stop`. A target that isn't a sprite is left untouched.
 */
#include "CCAnimate.h"

#include "CCAnimation.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "ccMacros.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {
CCSprite* spriteOf(CCNode* node) {
    return dynamic_cast<CCSprite*>(node);
}
} // namespace

CCAnimate* CCAnimate::create(CCAnimation* animation) {
    if (!animation) return nullptr;
    auto* animate = new CCAnimate();
    animate->initWithAnimation(animation);
    animate->autorelease();
    return animate;
}

CCAnimate::~CCAnimate() {
    CC_SAFE_RELEASE(m_animation);
    CC_SAFE_RELEASE(m_originalFrame);
}

// A delay that is not a number (a zero speed upstream) holds the first frame forever.
bool CCAnimate::initWithAnimation(CCAnimation* animation) {
    const float duration = animation->getDuration();
    initWithDuration(std::isnan(duration) ? INFINITY : duration);
    // Retained before the old one is released, so passing the same animation again can't destroy
    // it.
    animation->retain();
    CC_SAFE_RELEASE(m_animation);
    m_animation = animation;
    return true;
}

void CCAnimate::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // No index equals -1, so the first update after a start always sets a frame.
    m_shownFrame = -1;
    CC_SAFE_RELEASE_NULL(m_originalFrame);
    CCSprite* sprite = spriteOf(target);
    if (sprite && m_animation->getRestoreOriginalFrame()) {
        m_originalFrame = sprite->displayFrame();
        m_originalFrame->retain();
    }
}

void CCAnimate::stop() {
    CCSprite* sprite = spriteOf(m_pTarget);
    if (sprite && m_originalFrame) sprite->setDisplayFrame(m_originalFrame);
    // Comes last because it clears `m_pTarget`, which the restore above needs.
    CCActionInterval::stop();
}

void CCAnimate::update(float progress) {
    const auto& frames = m_animation->getFrames();
    CCSprite* sprite = spriteOf(m_pTarget);
    if (!sprite || frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    const float position = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f) * count;
    // With 4 frames, progress 0.5 gives index 2; progress 1 gives 4, which is held at the last
    // index, 3.
    const int index = std::min(static_cast<int>(position), count - 1);
    if (index == m_shownFrame) return;
    m_shownFrame = index;
    sprite->setDisplayFrame(frames[index]);
}

} // namespace cocos2d
