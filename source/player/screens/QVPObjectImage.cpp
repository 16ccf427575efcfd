/*
 * Shows a model's image as a child sprite and lets its owner pause, stop, restart or step the
 * frame animation. update advances the elapsed time, from which placement and opacity are
 * computed, until the autohide fade takes over the opacity. mFadedOut marks that handover and is
 * not reset, not even by restart.
 */
#include "player/screens/QVPObjectImage.h"

#include "CCAction.h"
#include "CCActionManager.h"
#include "CCArray.h"
#include "CCSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectImage.h"
#include "player/screens/QVPModelPlacement.h"

using namespace cocos2d;

namespace {

constexpr int kFrameAnimationTag = QVBaseModelSpriteContainer::kFrameAnimationTag;

// The action is found by its tag only while it is attached to the sprite, so a stopped animation
// gives false.
bool runsFrameAnimation(CCSprite& sprite) {
    return sprite.getActionByTag(kFrameAnimationTag) != nullptr;
}

} // namespace

QVPObjectImage* QVPObjectImage::create(const std::shared_ptr<QVBaseModelObjectImage>& model, float speedFactor,
                                       bool repeatForever) {
    if (!model) return nullptr;
    auto* image = new QVPObjectImage();
    image->init();
    image->autorelease();
    image->mModel = model;
    if (const std::shared_ptr<QVModelSpriteContainer> container = model->getSpriteContainer()) {
        if (CCSprite* sprite = container->getSprite(speedFactor, repeatForever)) {
            image->addChild(sprite);
            image->mAnimationAction = sprite->getActionByTag(kFrameAnimationTag);
            // The sprite lets go of an action that ends or is stopped, so restartSprite needs this
            // extra reference, which the destructor gives back.
            if (image->mAnimationAction) image->mAnimationAction->retain();
            sprite->release();
        }
    }
    placeNodeStuckFromModel(*image, *model, 0, 0);
    holdModelWithItsSize(*image, model);
    // Applies the opacity for time 0 before the image is first drawn.
    image->update(0);
    return image;
}

QVPObjectImage::~QVPObjectImage() {
    if (mAnimationAction) mAnimationAction->release();
}

template <typename Visit>
void QVPObjectImage::forEachSprite(Visit&& visit) {
    CCObject* child = nullptr;
    // The macro accepts a null child array, so an image without a sprite is simply passed over.
    // The visitor must not add or remove children.
    CCARRAY_FOREACH(getChildren(), child) {
        if (auto* sprite = dynamic_cast<CCSprite*>(child)) visit(*sprite);
    }
}

void QVPObjectImage::pauseAnimation() {
    forEachSprite([](CCSprite& sprite) { sprite.getActionManager()->pauseTarget(&sprite); });
}

void QVPObjectImage::resumeAnimation() {
    forEachSprite([](CCSprite& sprite) { sprite.getActionManager()->resumeTarget(&sprite); });
}

void QVPObjectImage::stopAnimation() {
    forEachSprite([](CCSprite& sprite) {
        if (runsFrameAnimation(sprite)) sprite.stopAllActions();
    });
}

void QVPObjectImage::setFrameIndex(unsigned index) {
    const std::shared_ptr<QVModelSpriteContainer> container = mModel ? mModel->getSpriteContainer() : nullptr;
    if (!container) return;
    CCSpriteFrame* frame = container->getSpriteFrame(index);
    if (!frame) return;
    // A frame animation that is still running replaces this frame at its next change.
    forEachSprite([frame](CCSprite& sprite) { sprite.setDisplayFrame(frame); });
}

void QVPObjectImage::restart() {
    if (!mModel) return;
    mElapsedTime = 0;
    forEachSprite([this](CCSprite& sprite) {
        // A fade that has begun keeps its opacity, as update no longer writes it.
        if (!mFadedOut) sprite.setOpacity(255);
        restartSprite(sprite);
    });
}

// A running frame animation starts again from its first frame; a stopped one
// is run again.
void QVPObjectImage::restartSprite(CCSprite& sprite) {
    if (CCAction* running = sprite.getActionByTag(kFrameAnimationTag)) {
        // Stopping drops the sprite's reference, so the action is held until it runs again. It
        // must be stopped first, as an action may not be added twice to one target.
        running->retain();
        sprite.stopAllActions();
        sprite.runAction(running);
        running->release();
    } else if (mAnimationAction) {
        sprite.runAction(mAnimationAction);
    }
}

void QVPObjectImage::update(float dt) {
    if (!mModel) return;
    mElapsedTime += dt;
    const float autohide = mModel->getAutohide();
    // With an autohide of 2 the fade starts on the first update at 2 or later; zero or less means
    // no fade. Time also counts while the image is hidden, so one shown late fades at once.
    if (autohide > 0 && isVisible() && !mFadedOut && mElapsedTime >= autohide) {
        fadeOutChildren(*this);
        mFadedOut = true;
    }
    placeNodeStuckFromModel(*this, *mModel, mElapsedTime, mTransitionState);
    // Writing the opacity during the fade would undo it on each update.
    if (!mFadedOut) applyOpacity();
}

// The model's opacity times the factor.
void QVPObjectImage::applyOpacity() {
    setChildrenOpacity(*this, static_cast<double>(mModel->getOpacity(mElapsedTime, mTransitionState)) * mOpacityFactor);
}
