/*
 * Runs a jump that lifts the drawn nodes while the body stays on the ground. The control handlers
 * only leave requests; update() turns them into startJump() and then calls fly() each frame until
 * land() ends the jump. Every jump of a stack adds one state animation entry to the owner, and
 * mJumpCount remembers how many have to be removed. If the owner dies in the air,
 * ownerStateChanged() ends the jump instead and moves body and owner up to the lifted place.
 */
#include "player/objects/QVComponentIsoJump.h"

#include "player/QVSound.h"
#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPPhysics.h"

#include "model/QVSaturate.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelComponentIsoJump.h"

#include <box2d/box2d.h>

#include <algorithm>

using namespace cocos2d;

namespace {

// The jump animation is drawn above the owner's other nodes.
constexpr int kJumpZOrderLift = 500;

// makeSound() gives null when the model names no sound, so both sound helpers accept null.
void playOnce(QVSound* sound) {
    if (sound) sound->play(false, false);
}

void stopSound(QVSound* sound) {
    if (sound) sound->stop();
}

void hideAndStop(QVPAnimationObject* animation) {
    if (!animation) return;
    animation->setVisible(false);
    animation->stop();
}

} // namespace

QVComponentIsoJump::QVComponentIsoJump() = default;

QVComponentIsoJump::~QVComponentIsoJump() {
    if (mGroundAnimation) mGroundAnimation->release();
    if (mJumpAnimation) mJumpAnimation->release();
}

const QVModelComponentIsoJump& QVComponentIsoJump::jumpModel() const {
    return static_cast<const QVModelComponentIsoJump&>(*getModel());
}

void QVComponentIsoJump::setModel(std::shared_ptr<QVModelComponent> model) {
    // The base call comes first because jumpModel() reads the stored model.
    QVComponent::setModel(std::move(model));
    subscribeControl(jumpModel().getEvent(), callfuncN_selector(QVComponentIsoJump::controlBegan),
                     callfuncN_selector(QVComponentIsoJump::controlEnded));
    mJumpSound = makeSound(jumpModel().getJumpSound());
    mDoubleJumpSound = makeSound(jumpModel().getDoubleJumpSound());
}

// With a synchronised animation the lift chooses the frames: the clock stops.
void QVComponentIsoJump::setOwner(QVPObjectAsset* owner) {
    QVComponent::setOwner(owner);
    if (!owner) return;
    if (std::shared_ptr<QVModelAnimation> ground = jumpModel().getGround()) {
        mGroundAnimation = makeAnimation(std::move(ground), owner->getZOrder());
        // The ground animation becomes a child of the owner here. The jump animation does not:
        // startJump() hands it to the owner as a state animation.
        owner->addChild(mGroundAnimation);
    }
    if (std::shared_ptr<QVModelAnimation> animation = jumpModel().getAnimation()) {
        mJumpAnimation = makeAnimation(std::move(animation), owner->getZOrder() + kJumpZOrderLift);
        if (jumpModel().isSyncronizeAnimation()) mJumpAnimation->stop();
    }
}

void QVComponentIsoJump::controlBegan(CCNode* sender) {
    // The subscription names a code and not a node, so the sender is compared with the event text
    // here.
    if (!isControlOf(jumpModel().getEvent(), sender)) return;
    // Tracked in either activation mode, because a continuous jump in update() depends on it.
    mHeld = true;
    if (!jumpModel().isActivateOnRelease()) mJumpRequested = true;
}

void QVComponentIsoJump::controlEnded(CCNode* sender) {
    if (!isControlOf(jumpModel().getEvent(), sender)) return;
    mHeld = false;
    if (jumpModel().isActivateOnRelease()) mJumpRequested = true;
}

// A jump count that is not a number allows none.
void QVComponentIsoJump::startJump() {
    QVPObjectAsset* owner = getOwner();
    const QVModelComponentIsoJump& model = jumpModel();
    // With a jump count of 2 the jumps at mJumpCount 0 and 1 pass, and a third is refused until
    // land() sets the count back to 0.
    if (!owner || !hasContent(mJumpAnimation) || !(float(mJumpCount) < model.getJumpCount()) || isOwnerEnding())
        return;
    // A jump made in the air keeps the present height; only the first of a stack starts from (0,
    // 0).
    if (mJumping) {
        playOnce(mDoubleJumpSound.get());
    } else {
        mJumpAnimation->setPosition(CCPointZero);
        playOnce(mJumpSound.get());
    }
    // The velocity is replaced, not added to, so a second jump begins a fresh curve. mElapsed is
    // left running: the duration covers the whole stack and not each jump.
    mVelocity = model.getJumpVelocity();
    ++mJumpCount;
    mJumping = true;
    mRising = true;
    mSinceLastJump = 0;
    mJumpAnimation->play();
    owner->addStateAnimation(QVPObjectAsset::kIsoJumpAnimation, mJumpAnimation, model.getCollisionShape());
    if (mGroundAnimation) {
        // The owner's z-order may have changed since setOwner().
        mGroundAnimation->setZOrder(owner->getZOrder());
        mGroundAnimation->play();
        mGroundAnimation->setVisible(true);
    }
    owner->setActive(false);
}

void QVComponentIsoJump::update(float dt) {
    if (!getOwner()) return;
    if (mJumpRequested) {
        // Used up even if startJump() refuses, so a press at the jump limit is not saved for after
        // the landing.
        mJumpRequested = false;
        startJump();
    }
    // Set after the request is handled, so the flag is true from the starting frame on; the move
    // component reads it to hold back its own start. A landing inside fly() shows in the flag at
    // the next update.
    setActive(mJumping);
    if (mJumping) {
        fly(dt);
        return;
    }
    if (mJumpAnimation) mJumpAnimation->setVisible(false);
    if (jumpModel().isContinuousJump() && mHeld) startJump();
}

// The current appearance is the node lifted, whichever entry shows it. A
// lift that is not a number lands.
void QVComponentIsoJump::fly(float dt) {
    QVPAnimationObject* node = getOwner()->getCurrentAnimationNode();
    if (!node) {
        land();
        return;
    }
    const QVModelComponentIsoJump& model = jumpModel();
    // With a jump speed of 2 and a dt of 0.5 the step is 1: a velocity of (0, 10) lifts by 10, and
    // a gravity of (0, 4) then leaves (0, 6) for the next frame.
    const float step = model.getJumpSpeed() * dt;
    mElapsed += dt;
    mSinceLastJump += dt;
    const CCPoint offset = mVelocity * step;
    moveLifted(*node, &offset);
    // The height is tested after the move, and written so that a position that is not a number
    // also ends the jump.
    if (mElapsed > model.getJumpDuration() || !(node->getPositionY() > 0)) {
        // Has to come before land(), which removes the jump entries and may leave the owner with
        // another current node; this one would keep its lift.
        moveLifted(*node, nullptr);
        land();
        return;
    }
    // Gravity is held off while rising. The timeout is tested after this line, so gravity first
    // acts in the frame after the one that exceeds it.
    if (!mRising) mVelocity = mVelocity - model.getJumpGravity() * step;
    if (mSinceLastJump > model.getJumpTimeout()) mRising = false;
    if (model.isSyncronizeAnimation() && node == mJumpAnimation) syncFrame();
}

void QVComponentIsoJump::moveLifted(CCNode& node, const CCPoint* offset) {
    const auto place = [offset](CCNode& moved) {
        moved.setPosition(offset ? moved.getPosition() + *offset : CCPointZero);
    };
    place(node);
    for (QVPAnimationObject* attached : getOwner()->getAttachedObjects()) place(*attached);
}

// The first frame at the top speed upward, the last near the top speed
// downward. Without an upward jump velocity there is no speed to map.
void QVComponentIsoJump::syncFrame() {
    const float top = jumpModel().getJumpVelocity().y;
    if (!(top > 0)) return;
    // Gravity can make the fall faster than the jump velocity; without the clamp the fraction
    // below would go past 1.
    const float velocity = std::clamp(mVelocity.y, -top, top);
    const float frames = float(mJumpAnimation->getFrameCount());
    // With a top speed of 10 and 8 frames, velocity 10 gives frame 0, velocity 0 gives frame 4 and
    // velocity -5 gives frame 6.
    mJumpAnimation->setFrame(qvSaturate<int>((1.0f - (top + velocity) / (2.0f * top)) * frames));
}

void QVComponentIsoJump::popJumpEntries() {
    QVPObjectAsset& owner = *getOwner();
    // One removal for each jump, with the same animation and shape that were added, so mJumpCount
    // may only be zeroed afterwards.
    for (int i = 0; i < mJumpCount; ++i)
        owner.removeStateAnimation(QVPObjectAsset::kIsoJumpAnimation, mJumpAnimation, jumpModel().getCollisionShape());
}

void QVComponentIsoJump::land() {
    QVPObjectAsset* owner = getOwner();
    if (!owner || !hasContent(mJumpAnimation)) return;
    mElapsed = 0;
    mJumping = false;
    mRising = false;
    popJumpEntries();
    mJumpCount = 0;
    hideAndStop(mJumpAnimation);
    // Undoes the setActive(false) of startJump(), before the owner is given its landed state.
    owner->setActive(true);
    landOwner();
    hideAndStop(mGroundAnimation);
    stopSound(mJumpSound.get());
    stopSound(mDoubleJumpSound.get());
}

// A character lands as from a fall; any other owner becomes idle.
void QVComponentIsoJump::landOwner() {
    if (auto* character = dynamic_cast<QVPObjectAssetCharacter*>(getOwner())) {
        // The body never left the ground, so the flag may still be true; passing false first makes
        // the second call a change from air to ground.
        character->setOnGround(false);
        character->setOnGround(true);
    } else {
        getOwner()->setState(QVPObject::kStateIdle);
    }
}

// The jump count stays: a dead owner jumps no more.
void QVComponentIsoJump::ownerStateChanged() {
    // mJumping is set only by startJump(), which requires content, so the jump animation is not
    // null below this line.
    if (!getOwner() || !isOwnerEnding() || !mJumping) return;
    mJumping = false;
    // Reads the position of the jump animation, so it must run before that position is set back to
    // (0, 0).
    liftBodyToShownPlace();
    popJumpEntries();
    mJumpAnimation->setPosition(CCPointZero);
    mJumpAnimation->setVisible(false);
    if (mGroundAnimation) mGroundAnimation->setVisible(false);
}

// The object dies where it was seen.
void QVComponentIsoJump::liftBodyToShownPlace() {
    QVPObjectAsset& owner = *getOwner();
    const float lift = mJumpAnimation->getPositionY();
    // The body is moved in physics units and the node in its own: a lift of 40 raises the owner by
    // 40 and the body by 40 * kPhysicsScale.
    if (b2Body* body = owner.getBody())
        setBodyTransform(*body, body->GetPosition() + b2Vec2(0, lift * QVPObjectAsset::kPhysicsScale), body->GetAngle());
    owner.setPosition(owner.getPosition() + CCPoint(0, lift));
}
