/*
 * Turns the sprite children into a running animation, or picks a single frame by number or by
 * time. Sprites and animations take their frames from the sprite-frame cache, while sizes come
 * from the sprite models' attributes and need no cached frame.
 */
#include "model/game/QVModelSpriteContainer.h"

#include "model/QVSaturate.h"

#include "CCAnimate.h"
#include "CCAnimation.h"
#include "CCRepeat.h"
#include "CCRepeatForever.h"
#include "CCSprite.h"
#include "DebugLog.h"

#include <cmath>

namespace {

// Shared by the animation delay and the lookup by time, so that both run at the same base rate.
constexpr float kFramesPerSecond = 30;

const char* const kNoFrameMessage =
    "QVBaseModelSpriteContainer::getSprite - a sprite model does not contain a sprite";

// The frames that the sprite-frame cache holds, in order; one log line when
// any is missing.
cocos2d::CCAnimation* animationOf(const QVBaseModelSpriteContainer::Frames& frames) {
    cocos2d::CCAnimation* animation = cocos2d::CCAnimation::create();
    bool missing = false;
    for (const auto& frame : frames) {
        if (cocos2d::CCSpriteFrame* spriteFrame = frame->spriteFrame()) {
            animation->addSpriteFrame(spriteFrame);
        } else {
            // A missing frame shortens the animation instead of stopping it: five frames with one
            // missing play as four.
            missing = true;
        }
    }
    if (missing) {
        debugLog("%s", kNoFrameMessage);
    }
    return animation;
}

} // namespace

cocos2d::CCSprite* QVBaseModelSpriteContainer::getSprite(float speedFactor, bool repeatForever) const {
    const Frames frames = this->frames();
    if (frames.empty()) {
        debugLog("QVBaseModelSpriteContainer::getSprite - no sprites are contained");
        return nullptr;
    }
    cocos2d::CCSprite* sprite = frames.front()->createSprite();
    if (sprite == nullptr) {
        debugLog("%s", kNoFrameMessage);
        return nullptr;
    }
    // createSprite returns an autoreleased sprite; this extra reference keeps it alive after the
    // pool is drained, and the caller has to release it.
    sprite->retain();
    if (frames.size() > 1) {
        runFrameAnimation(*sprite, frames, speedFactor, repeatForever);
    }
    return sprite;
}

// A zero, negative or not finite delay, or fewer than two frames in the
// cache, leave the sprite still.
void QVBaseModelSpriteContainer::runFrameAnimation(cocos2d::CCSprite& sprite, const Frames& frames,
                                                   float speedFactor, bool repeatForever) const {
    // Seconds per frame: a speed factor of 2 with an animation speed of 1 gives 1 / 30 / 2 / 1,
    // about 0.0167. A zero speed makes the division infinite, which the next test catches.
    const auto delay = static_cast<float>(1.0 / kFramesPerSecond / speedFactor / mAnimationSpeed->value());
    if (!std::isfinite(delay) || delay <= 0) {
        return;
    }
    cocos2d::CCAnimation* animation = animationOf(frames);
    if (animation->getFrames().size() < 2) {
        return;
    }
    // The delay must be set before the action is created, because CCAnimate takes its duration
    // from the animation at that moment.
    animation->setDelayPerUnit(delay);
    cocos2d::CCAnimate* animate = cocos2d::CCAnimate::create(animation);
    cocos2d::CCAction* action =
        repeatForever ? static_cast<cocos2d::CCAction*>(cocos2d::CCRepeatForever::create(animate))
                      : cocos2d::CCRepeat::create(animate, 1);
    action->setTag(kFrameAnimationTag);
    sprite.runAction(action);
}

cocos2d::CCSpriteFrame* QVBaseModelSpriteContainer::getSpriteFrame(unsigned index) const {
    const Frames frames = this->frames();
    if (frames.empty()) {
        debugLog("QVBaseModelSpriteContainer::getSpriteFrame - no sprites are contained");
        return nullptr;
    }
    // The empty case has returned above, so the modulo never divides by zero. With three frames,
    // index 7 gives frame 1.
    return frames[index % frames.size()]->spriteFrame();
}

cocos2d::CCTexture2D* QVBaseModelSpriteContainer::textureAt(unsigned index) const {
    const Frames frames = this->frames();
    return index < frames.size() ? frames[index]->texture() : nullptr;
}

cocos2d::CCSize QVBaseModelSpriteContainer::frameSizeAt(float time) const {
    const QVModelSprite* frame = frameShownAt(time);
    return frame != nullptr ? frame->getSize() : cocos2d::CCSize();
}

cocos2d::CCSize QVBaseModelSpriteContainer::frameSourceSizeAt(float time) const {
    const QVModelSprite* frame = frameShownAt(time);
    return frame != nullptr ? frame->getSourceSize() : cocos2d::CCSize();
}

const QVModelSprite* QVBaseModelSpriteContainer::frameShownAt(float time) const {
    const Frames& frames = this->frames();
    if (frames.empty()) {
        return nullptr;
    }
    // Half a second at animation speed 1 gives position 15. The speed factor passed to getSprite
    // plays no part here, so a sprite started with a factor other than 1 runs at a different pace
    // from this lookup.
    const float position = time * mAnimationSpeed->value() * kFramesPerSecond;
    // The pointer does not own the frame, so it is meant for immediate use.
    return frames[qvFrameIndex(position, frames.size())].get();
}
