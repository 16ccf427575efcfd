/*
 * Turns the angle of the owner's body into an animation frame chosen by hand on each update.
 * setOwner builds the animation and stops its clock, the first update with a positive dt switches
 * the component on, and later updates pick the frame while it stays active. The owner shows and
 * drops the animation through its state animations, added and removed under the same key.
 */
#include "player/objects/QVComponentRotationMapper.h"

#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPObjectAsset.h"

#include "model/QVSaturate.h"
#include "model/game/QVModelAnimation.h"
#include "model/objects/QVModelComponentRotationMapper.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

constexpr double kRadiansToDegrees = 57.29578;

} // namespace

QVComponentRotationMapper::QVComponentRotationMapper() = default;

QVComponentRotationMapper::~QVComponentRotationMapper() {
    if (mAnimation) mAnimation->release();
}

// Its frames are set by hand: the clock stops.
void QVComponentRotationMapper::setOwner(QVPObjectAsset* owner) {
    QVComponent::setOwner(owner);
    const auto& model = static_cast<const QVModelComponentRotationMapper&>(*getModel());
    std::shared_ptr<QVModelAnimation> animation = model.getAnimation();
    // Without an owner or a model animation mAnimation stays null; update then counts 0 frames and
    // returns before it touches a frame.
    if (!owner || !animation) return;
    mAnimation = makeAnimation(std::move(animation), owner->getZOrder());
    mAnimation->stop();
}

void QVComponentRotationMapper::setActive(bool active) {
    QVPObjectAsset* owner = getOwner();
    if (!owner || active == isActive()) return;
    QVComponent::setActive(active);
    if (active) {
        owner->addStateAnimation(QVPObjectAsset::kRotationMapperAnimation, mAnimation, nullptr);
        return;
    }
    owner->removeStateAnimation(QVPObjectAsset::kRotationMapperAnimation, mAnimation, nullptr);
    if (mAnimation) mAnimation->setVisible(false);
}

void QVComponentRotationMapper::update(float dt) {
    QVPObjectAsset* owner = getOwner();
    if (!owner) return;
    if (mStartPending && dt > 0) {
        // Cleared before the switch-on, so the automatic start happens once: after a later
        // setActive(false), update does not switch the component on again.
        mStartPending = false;
        setActive(true);
    }
    if (!isActive()) return;
    if (owner->isSpawner()) {
        setActive(false);
        return;
    }
    const int frames = mAnimation ? mAnimation->getFrameCount() : 0;
    if (frames <= 0) return;
    const b2Body* body = owner->getBody();
    // Without a body the angle counts as 0 degrees.
    mFrame = frameOfAngle(body ? body->GetAngle() * kRadiansToDegrees : 0.0, frames);
    mAnimation->setFrame(mFrame);
}

// A NaN or huge angle still gives a frame of the turn.
int QVComponentRotationMapper::frameOfAngle(double degrees, int frameCount) {
    // With 36 frames, 90 degrees scales to 9. A turn of -90 degrees scales to the same 9 and is
    // then mirrored to 36 - 9 = 27, the place 270 degrees scales to.
    const int frame = int(qvFrameIndex(std::fabs(degrees) / 360.0 * frameCount, std::size_t(frameCount)));
    return degrees < 0 ? frameCount - frame : frame;
}

void QVComponentRotationMapper::ownerStateChanged() {
    QVPObjectAsset* owner = getOwner();
    if (!owner || owner->getState() != QVPObject::kStateDying) return;
    // Calls the base class directly and so bypasses the override above; the animation is therefore
    // taken off the owner here, and only if hasContent accepts it.
    QVComponent::setActive(false);
    if (!hasContent(mAnimation)) return;
    owner->removeStateAnimation(QVPObjectAsset::kRotationMapperAnimation, mAnimation, nullptr);
    mAnimation->setVisible(false);
}

void QVComponentRotationMapper::reset() {
    if (QVPObjectAsset* owner = getOwner()) owner->setRotation(0);
}
