// The character's states, its death, its contacts and which of its own
// animations it shows.
#include "player/objects/QVPObjectAssetCharacter.h"

#include "DebugLog.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "player/QVPInputController.h"
#include "player/QVSound.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPPhysics.h"
#include "player/world/QVPScreenScene.h"

#include "CCArray.h"

#include <box2d/box2d.h>

#include <cmath>

using namespace cocos2d;

namespace {

constexpr int kDefeatedSoundGroup = 2;
constexpr float kDegreesToRadians = 0.017453292f;
// "Fall Attribute" in metres per second per unit.
constexpr float kFallSpeed = 20.0f;
constexpr float kInvincibilityValue = 100.0f;

bool hasFrames(const QVPAnimationObject* node) { return node && node->getChildrenCount() > 0; }

bool isShown(const QVPAnimationObject* node) { return node && node->isVisible(); }

} // namespace

void QVPObjectAssetCharacter::setState(int state) {
    if (state == kStateDying && isInvincible()) return;
    const int current = getState();
    // A refused change also skips the entry actions below, so a second hit does not restart the
    // death.
    if (current == kStateDestroyed || (current == kStateDying && state != kStateDestroyed)) return;
    // Dying may destroy it, and the controller may hold the last reference.
    const bool mayLeave = state == kStateDying || state == kStateDestroyed;
    if (mayLeave) retain();
    // The new state must be in place before the entry actions: startDeath can call back in here to
    // destroy the character, and that passes the check above only from the dying state.
    QVPObjectAsset::setState(state);
    switch (state) {
    case kStateIdle:
        // Moving and jumping do not end the loop, so the shoot sound carries on through them.
        endShootLoop();
        break;
    case kStateShooting:
        if (mShootingNode) mShootingNode->play();
        if (mShootSound) mShootSound->play(true, false);
        break;
    case kStateJumping:
        if (mJumpNode) mJumpNode->play();
        break;
    case kStateDying:
        startDeath();
        break;
    case kStateDestroyed: {
        getInputController()->removeCharacter(this);
        CCObject* child = nullptr;
        CCARRAY_FOREACH(getChildren(), child) {
            if (auto* object = dynamic_cast<QVPObject*>(child)) object->setState(kStateDestroyed);
        }
        break;
    }
    default:
        break;
    }
    // Autorelease, not release, keeps the object alive for callers further up the stack, such as
    // update.
    if (mayLeave) autorelease();
}

void QVPObjectAssetCharacter::startDeath() {
    getInputController()->actionReleased(QVPInputController::kShoot, nullptr);
    // Clears the axis and the moving flag. The idle state it asks for is refused, as the character
    // is already dying.
    setMoveDirection(0, 0);
    const std::shared_ptr<QVModelObjectAssetCharacter> model = getCharacterModel();
    if (std::shared_ptr<QVModelAnimation> defeated = model->getDefeatedAnimation()) {
        if (!mDefeatedNode) mDefeatedNode = createNode(defeated, false);
        mDefeatedNode->play();
        // Runs the node choice again, which now picks the defeated node if it has frames.
        setVisible(true);
    }
    // With nothing to play, no animation end can be waited for, so the character is destroyed at
    // once. The effects below still run, as setState holds a reference.
    if (!mDefeatedNode || mDefeatedNode->getChildModelCount() == 0) {
        debugLog("deathAnimationDidEnd --- ");
        setState(kStateDestroyed);
    }
    if (QVPScreenScene* scene = ownScene()) {
        scene->flash(model->getCameraFlash());
        scene->shake(model->getCameraShake());
    }
    if (model->getFallAttribute() > 0) mFalling = true;
    if (std::shared_ptr<QVModelSound> sound = model->getDefeatedSound())
        QVSound::playAndForget(std::move(sound), kDefeatedSoundGroup);
    // Needed here because the idle state, which would end the loop, can no longer be entered.
    endShootLoop();
}

// Null without a layer or under another kind of parent, so callers must check the result.
QVPScreenScene* QVPObjectAssetCharacter::ownScene() const {
    CCNode* layer = getWorldLayer();
    return layer ? dynamic_cast<QVPScreenScene*>(layer->getParent()) : nullptr;
}

void QVPObjectAssetCharacter::endShootLoop() {
    if (mShootSound) mShootSound->endLoop();
}

float QVPObjectAssetCharacter::getInvincibilityValue() const { return hasActivePowerups() ? kInvincibilityValue : 0.0f; }

bool QVPObjectAssetCharacter::blocksLight() const {
    const int state = getState();
    return state != kStateDying && state != kStateDestroyed && getCharacterModel()->isCastShadow();
}

void QVPObjectAssetCharacter::setActive(bool active) {
    QVPObjectAsset::setActive(active);
    if (!isDirectMovement() || !mMouseJoint) return;
    // Resets the target to where the character is now, or the joint would drag it to a target left
    // from before.
    if (active) mTargetPosition = getPosition();
    // Zero force lets the body go while the joint stays ready for the next activation.
    mMouseJoint->SetMaxForce(active ? kJointMaxForce : 0.0f);
}

// Death steps of the update.

// The dead character is launched and falls through everything, and so does
// what is jointed to it.
void QVPObjectAssetCharacter::updateFalling(b2Body& body) {
    if (!mFalling) return;
    // Cleared first, so the launch happens once per death.
    mFalling = false;
    if (b2Fixture* fixture = body.GetFixtureList()) fixture->SetSensor(true);
    // A fall attribute of 0.5 launches at 10 upwards. This runs after updateMovement, so the speed
    // limit does not cut it in the same frame.
    writeVelocity(body, b2Vec2(0, getCharacterModel()->getFallAttribute() * kFallSpeed));
    for (b2JointEdge* edge = body.GetJointList(); edge; edge = edge->next) {
        // The mouse joint's ground body has no fixture.
        if (b2Fixture* fixture = edge->other->GetFixtureList()) fixture->SetSensor(true);
    }
}

void QVPObjectAssetCharacter::updatePendingDeath() {
    if (!isPendingDeath() || mDeathRequestTaken) return;
    // Set before setState, so a request that invincibility refuses is spent and not tried again
    // while this stands.
    mDeathRequestTaken = true;
    setState(kStateDying);
}

void QVPObjectAssetCharacter::updateFixedRotation(b2Body& body) {
    const bool fixed = getSettings().isFixedRotation();
    if (body.IsFixedRotation() == fixed) return;
    body.SetFixedRotation(fixed);
    // Locking the rotation also returns the body to the model's starting angle; 90 degrees becomes
    // about -1.571 radians.
    if (fixed) setBodyTransform(body, body.GetPosition(), -(getModel()->getRotation(0, 0) * kDegreesToRadians));
}

// Contacts.

void QVPObjectAssetCharacter::beginContact(QVPObject* other) {
    QVPObjectAsset::beginContact(other);
    // Read after the base has handled the contact, which may have changed the state.
    const int state = getState();
    if (state != kStateDying && state != kStateDestroyed) handleDamageContact(this, other);
}

void QVPObjectAssetCharacter::preSolve(QVPObject* other, b2Contact* contact) {
    if (!contact) return;
    // Box2D enables the contact again in each step, so it is disabled on each call.
    if (other && ((other->hasTypeFlag(kTypeCharacter) && other->hasTypeFlag(kTypeUnit)) || other->isSpawner()))
        contact->SetEnabled(false);
    contact->GetWorldManifold(mWorldManifold.get());
    // Friction fades as the surface steepens: a floor has normal.x = 0 and keeps it all, a 45°
    // slope keeps about 0.29 of it, and a wall has none, so the character slides down instead of
    // sticking.
    const float friction = getSettings().getPlatformFriction() * (1 - std::fabs(mWorldManifold->normal.x));
    if (std::isfinite(friction)) contact->SetFriction(friction);
}

// Visibility.

void QVPObjectAssetCharacter::setVisible(bool visible) {
    QVPObjectAsset::setVisible(visible);
    // While another animation node is current, the character's own nodes all stay hidden.
    if (!visible || getCurrentAnimationNode()) {
        showOnly(nullptr);
        return;
    }
    if (getState() == kStateDestroyed) return;
    showOnly(chooseNode());
}

QVPAnimationObject* QVPObjectAssetCharacter::chooseNode() const {
    // Depends on the node being visible, so a jump animation already showing survives state
    // changes in the air, but one hidden by its end callback does not return.
    const bool jumpInAir = !isOnGround() && isShown(mJumpNode);
    switch (getState()) {
    case kStateIdle:
        if (jumpInAir) return mJumpNode;
        if ((mFlags & kFlagMoving) && hasFrames(mMoveNode)) return mMoveNode;
        if ((mFlags & kFlagShooting) && hasFrames(mShootingNode)) return mShootingNode;
        return mDefaultNode;
    case kStateMoving:
        if (jumpInAir) return mJumpNode;
        return hasFrames(mMoveNode) ? mMoveNode : mDefaultNode;
    case kStateShooting:
        if (jumpInAir) return mJumpNode;
        // Shooting does not interrupt a move animation that is already showing.
        if (isShown(mMoveNode)) return mMoveNode;
        return hasFrames(mShootingNode) ? mShootingNode : mDefaultNode;
    case kStateJumping:
        return hasFrames(mJumpNode) ? mJumpNode : mDefaultNode;
    default:
        return hasFrames(mDefeatedNode) ? mDefeatedNode : mDefaultNode;
    }
}

void QVPObjectAssetCharacter::showOnly(QVPAnimationObject* shown) {
    for (QVPAnimationObject* node : {mDefaultNode, mShootingNode, mJumpNode, mMoveNode, mDefeatedNode}) {
        // Nodes already in the right state are not touched; a null argument hides all of them.
        if (node && node->isVisible() != (node == shown)) node->setVisible(node == shown);
    }
}
