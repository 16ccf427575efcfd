/*
 * Swaps the owner's look and collision shape for those of a slide while a press is held, and back
 * at the release. setModel subscribes the two handlers, startSlide and stopSlide do the swap and
 * its reversal, and update retries a start that had to wait. The component and its owner trade the
 * active flag: startSlide needs an active owner and takes the flag from it, stopSlide needs an
 * active component and gives it back.
 */
#include "player/objects/QVComponentSlide.h"

#include "player/QVSound.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPPhysics.h"

#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelComponentSlide.h"
#include "model/objects/QVModelObjectAsset.h"

#include <box2d/box2d.h>

namespace {

constexpr int kPressed = 11;
constexpr int kReleased = 12;

} // namespace

QVComponentSlide::QVComponentSlide() = default;

QVComponentSlide::~QVComponentSlide() {
    if (mAnimation) mAnimation->release();
}

const QVModelComponentSlide& QVComponentSlide::slideModel() const {
    return static_cast<const QVModelComponentSlide&>(*getModel());
}

void QVComponentSlide::setModel(std::shared_ptr<QVModelComponent> model) {
    QVComponent::setModel(std::move(model));
    if (slideModel().getEvent() == "kEventButton") {
        subscribe(kPressed, callfuncN_selector(QVComponentSlide::startSlide));
        subscribe(kReleased, callfuncN_selector(QVComponentSlide::stopSlide));
    }
    mSound = makeSound(slideModel().getSlideSound());
}

void QVComponentSlide::setOwner(QVPObjectAsset* owner) {
    QVComponent::setOwner(owner);
    std::shared_ptr<QVModelAnimation> animation = slideModel().getAnimation();
    if (!owner || !animation) return;
    mAnimation = makeAnimation(std::move(animation), owner->getZOrder());
    owner->addChild(mAnimation);
}

// Any control's press.
void QVComponentSlide::startSlide(cocos2d::CCNode*) {
    QVPObjectAsset* owner = getOwner();
    if (!owner || isOwnerEnding()) return;
    // Recorded before the owner's active flag is checked, so that a press that comes too early is
    // remembered and update can start the slide later.
    mHeld = true;
    if (!owner->isActive()) return;
    setActive(true);
    owner->setActive(false);
    owner->setVisible(true);
    swapInSlideShape();
    if (mSound) mSound->play(false, false);
}

void QVComponentSlide::swapInSlideShape() {
    b2Body* body = getOwner()->getBody();
    if (!body) return;
    // The old fixture has to go first: if destroyFixture returns false, no slide fixture is
    // created. A body without fixtures goes straight on to the creation.
    if (b2Fixture* first = body->GetFixtureList())
        if (!destroyFixture(*body, first)) return;
    mSlideFixture = getOwner()->createShapeFixture(slideModel().getCollisionShape());
}

// The owner's next update sets its visibility again.
void QVComponentSlide::stopSlide(cocos2d::CCNode*) {
    mHeld = false;
    QVPObjectAsset* owner = getOwner();
    // A release during the wait only clears mHeld, as no slide has begun that would have to be
    // undone.
    if (!owner || !isActive()) return;
    setActive(false);
    owner->setActive(true);
    owner->setVisible(false);
    restoreOwnShape();
    if (mSound) mSound->stop();
}

// A state animation may have replaced the slide's fixture meanwhile.
void QVComponentSlide::restoreOwnShape() {
    b2Body* body = getOwner()->getBody();
    b2Fixture* slide = mSlideFixture;
    // Cleared before the body check, so that no pointer to an old fixture stays behind when the
    // body is gone.
    mSlideFixture = nullptr;
    if (!body) return;
    destroyFixture(*body, slide);
    getOwner()->createShapeFixture(getOwner()->getAssetModel()->getCollisionShape());
}

// A held control starts the slide once the owner's active flag is back.
void QVComponentSlide::update(float) {
    QVPObjectAsset* owner = getOwner();
    if (!owner) return;
    // Visibility follows the active flag from here, before the retry below, so a slide started by
    // that retry shows its animation at the next update.
    if (mAnimation) mAnimation->setVisible(isActive());
    if (!isActive() && owner->isActive() && mHeld) startSlide(nullptr);
}

void QVComponentSlide::ownerStateChanged() {
    if (!isOwnerEnding()) return;
    if (isActive()) {
        mHeld = false;
        // Unlike stopSlide, this leaves the ending owner's active flag and fixtures as they are.
        setActive(false);
        if (mAnimation) mAnimation->setVisible(false);
    }
    if (mSound) mSound->stop();
}
