/*
 * Gives the owner's body a velocity for as long as a move is active. Controls, contacts and the
 * start event only set request flags; step(), run from update(), uses them in a fixed order:
 * switch off other moves, start, stop, drive. Starting computes the target velocity once and puts
 * the move's appearance on the owner, and each later frame imposes that target until a stop is
 * requested. At most one path undoes a start: switchOff() normally, or ownerStateChanged() when
 * the owner is dying.
 */
#include "player/objects/QVComponentMove.h"

#include "player/QVSound.h"
#include "player/screens/QVPSwitchStateTable.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPPhysics.h"

#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAsset.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelComponentIsoJump.h"
#include "model/objects/QVModelComponentMove.h"
#include "model/objects/QVModelObjectAsset.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

// The special values are negative, so they cannot be mistaken for an asset id, which isAffected()
// compares only from 0 up.
constexpr int kAnyObject = -1;
constexpr int kAnyCharacter = -2;
constexpr int kAnyUnit = -3;
constexpr uint32_t kCharacterOrUnit = QVPObject::kTypeCharacter | QVPObject::kTypeUnit;

QVComponentMove::Operation operationNamed(const std::string& text) {
    if (text == "kAdd") return QVComponentMove::kAdd;
    if (text == "kMultiply") return QVComponentMove::kMultiply;
    // Any other text, an empty one included, means replace.
    return QVComponentMove::kReplace;
}

// A result that is not finite keeps the current value: Box2D's solver would
// spread it to every touching body.
float combined(QVComponentMove::Operation operation, float current, float value) {
    // With a current value of 3 and a model value of 2, add gives 5, multiply gives 6 and replace
    // gives 2.
    const float result = operation == QVComponentMove::kAdd        ? current + value
                         : operation == QVComponentMove::kMultiply ? current * value
                                                                   : value;
    return std::isfinite(result) ? result : current;
}

float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Whether the other object of a contact is the kind the "Affected asset" number names.
bool isAffected(int affected, const QVPObject& other) {
    if (affected == kAnyObject) return true;
    if (affected == kAnyCharacter) return other.hasTypeFlag(QVPObject::kTypeCharacter);
    if (affected == kAnyUnit) return other.hasTypeFlag(QVPObject::kTypeUnit);
    const auto placed = std::dynamic_pointer_cast<QVModelObjectAsset>(other.getModel());
    const std::shared_ptr<QVModelAsset> asset = placed ? placed->getAsset() : nullptr;
    // The sign is tested before the cast, since a number such as -4 would turn into the large id
    // 4294967292.
    return asset && affected >= 0 && asset->id() == static_cast<uint32_t>(affected);
}

} // namespace

QVComponentMove::QVComponentMove() = default;

QVComponentMove::~QVComponentMove() {
    if (mAnimation) mAnimation->release();
}

const QVModelComponentMove& QVComponentMove::moveModel() const {
    return static_cast<const QVModelComponentMove&>(*getModel());
}

void QVComponentMove::setModel(std::shared_ptr<QVModelComponent> model) {
    QVComponent::setModel(std::move(model));
    subscribeControl(moveModel().getEvent(), callfuncN_selector(QVComponentMove::controlBegan),
                     callfuncN_selector(QVComponentMove::controlEnded));
    mOperation = operationNamed(moveModel().getMathematicalOperation());
    mSound = makeSound(moveModel().getSound());
}

void QVComponentMove::setOwner(QVPObjectAsset* owner) {
    QVComponent::setOwner(owner);
    if (!owner) return;
    std::shared_ptr<QVModelAnimation> animation = moveModel().getAnimation();
    // An animation without children is not made at all; the move then uses the owner's own shape.
    if (animation && !animation->children().empty()) mAnimation = makeAnimation(std::move(animation), owner->getZOrder());
    const std::string& event = moveModel().getEvent();
    // These two events need the owner or begin with it, so they are handled here and not with the
    // control subscriptions in setModel(). A start event sets no exclusive flag, so moves already
    // running are left on.
    if (event == "kEventCollision")
        owner->addCallback(QVPObjectAsset::kBeginContactCallback, this,
                           static_cast<QVPObjectAsset::SEL_ObjectCallback>(&QVComponentMove::onContact));
    else if (event == "kEventStart")
        mStartRequested = true;
}

void QVComponentMove::controlBegan(cocos2d::CCNode* sender) {
    if (!isControlOf(moveModel().getEvent(), sender)) return;
    if (moveModel().isActivateOnRelease() || isActive()) return;
    mStartRequested = true;
    // Makes the next step() switch off the other moves of the owner before this one starts.
    mExclusiveStart = true;
}

// A press released before it started is cancelled.
void QVComponentMove::controlEnded(cocos2d::CCNode* sender) {
    if (!isControlOf(moveModel().getEvent(), sender)) return;
    // In this mode the release starts the move, and no later release stops it: it runs until its
    // timeout, an exclusive start of another move or the end of the owner.
    if (moveModel().isActivateOnRelease()) {
        if (!isActive()) mStartRequested = true;
    } else if (isActive()) {
        // The stop waits for the next step(), like the start does.
        mStopRequested = true;
    } else {
        // Both flags are dropped together; an exclusive flag left behind would still switch off
        // the other moves.
        mStartRequested = false;
        mExclusiveStart = false;
    }
}

void QVComponentMove::onContact(QVPObject* object, QVPObject* other) {
    if (isActive() || !object || !other) return;
    // Both sides must be a character or a unit, even when the affected asset number accepts any
    // object.
    if (!(object->getTypeFlags() & kCharacterOrUnit) || !(other->getTypeFlags() & kCharacterOrUnit)) return;
    if (!isAffected(moveModel().getAffectedAsset(), *other)) return;
    mStartRequested = true;
    mExclusiveStart = true;
}

void QVComponentMove::setActive(bool active) { setMoveActive(active, false); }

void QVComponentMove::setMoveActive(bool active, bool keepCurrentVelocity) {
    QVPObjectAsset* owner = getOwner();
    // Ignoring a repeated value keeps starts and stops paired, so each appearance entry added is
    // removed once. An ending owner is refused in both directions; ownerStateChanged() does the
    // cleaning up for a dying one.
    if (!owner || active == isActive() || isOwnerEnding()) return;
    // The base version only stores the flag. The override in this class would lead back here.
    QVComponent::setActive(active);
    if (active)
        switchOn(keepCurrentVelocity);
    else
        switchOff();
}

void QVComponentMove::switchOn(bool keepCurrentVelocity) {
    if (moveModel().isForcedSwitchButton()) QVPSwitchStateTable::invertAll();
    if (mSound) mSound->play(false, false);
    getOwner()->setActive(false);
    // A timeout of 0 or less means no limit, because step() counts down only from a value above 0.
    mTimeLeft = moveModel().getTimeout();
    if (hasAnimation()) mAnimation->play();
    showOwnAppearance();
    // Computed once per start. With kAdd, computing it every frame would add the model's velocity
    // again and again.
    computeTargetVelocity(keepCurrentVelocity);
}

// The sound plays on.
void QVComponentMove::switchOff() {
    hideOwnAppearance();
    if (hasAnimation()) mAnimation->stop();
    getOwner()->setActive(true);
}

bool QVComponentMove::hasAnimation() const { return hasContent(mAnimation); }

// Without an animation of its own the owner's shape stands at priority 4.
void QVComponentMove::showOwnAppearance() {
    QVPObjectAsset& owner = *getOwner();
    if (hasAnimation())
        owner.addStateAnimation(QVPObjectAsset::kMoveAnimation, mAnimation, moveModel().getCollisionShape());
    else
        owner.addStateAnimation(QVPObjectAsset::kMoveAnimation, nullptr, owner.getAssetModel()->getCollisionShape());
}

void QVComponentMove::hideOwnAppearance() {
    QVPObjectAsset& owner = *getOwner();
    // The entry is named by the same animation and shape as in showOwnAppearance(), so the two
    // branches must stay in step.
    if (!hasAnimation()) {
        owner.removeStateAnimation(QVPObjectAsset::kMoveAnimation, nullptr, owner.getAssetModel()->getCollisionShape());
        return;
    }
    owner.removeStateAnimation(QVPObjectAsset::kMoveAnimation, mAnimation, moveModel().getCollisionShape());
    mAnimation->setVisible(false);
}

void QVComponentMove::computeTargetVelocity(bool keepCurrentVelocity) {
    const QVModelComponentMove& model = moveModel();
    const cocos2d::CCPoint& velocity = model.getLinearVelocity();
    if (b2Body* body = getOwner()->getBody()) {
        const b2Vec2 current = body->GetLinearVelocity();
        // Starts from the body's present velocity, so what the model does not set keeps its value.
        mTargetVelocity = cocos2d::CCPoint(current.x, current.y);
        mTargetAngularVelocity = body->GetAngularVelocity();
        if (keepCurrentVelocity) return;
        if (model.hasLinearVelocityX()) mTargetVelocity.x = combined(mOperation, current.x, velocity.x);
        if (model.hasLinearVelocityY()) mTargetVelocity.y = combined(mOperation, current.y, velocity.y);
        // The target still holds the body's current angular velocity here and serves as the left
        // operand.
        if (model.hasAngularVelocity())
            mTargetAngularVelocity = combined(mOperation, mTargetAngularVelocity, model.getAngularVelocity());
    } else if (keepCurrentVelocity) {
        mTargetVelocity = cocos2d::CCPointZero;
        mTargetAngularVelocity = 0;
    } else if (mOperation != kMultiply) {
        if (model.hasLinearVelocityX()) mTargetVelocity.x = velocity.x;
        if (model.hasLinearVelocityY()) mTargetVelocity.y = velocity.y;
        if (model.hasAngularVelocity()) mTargetAngularVelocity = model.getAngularVelocity();
    }
}

// A dying owner shows its own appearance again; the animation is only hidden.
void QVComponentMove::ownerStateChanged() {
    QVPObjectAsset* owner = getOwner();
    if (!owner || owner->getState() != QVPObject::kStateDying || !isActive()) return;
    // Uses the base version because setMoveActive() refuses any change once the owner is ending.
    // The appearance and the owner's activity are therefore restored by hand below.
    QVComponent::setActive(false);
    hideOwnAppearance();
    owner->setActive(true);
}

void QVComponentMove::update(float dt) {
    if (!getOwner()) return;
    // Guards against re-entry through switchOffEveryMove(). If two moves have an exclusive start
    // in one frame, the first updates the second, and the second switches the first off without
    // running its step again.
    mUpdating = true;
    step(dt);
    mUpdating = false;
}

void QVComponentMove::step(float dt) {
    // Comes before the start below, because the loop switches off this move as well.
    if (mExclusiveStart) switchOffEveryMove(dt);
    if (mStartRequested) {
        // The request stays set and is tried again each frame, so a move asked for during a jump
        // begins once the jump is over.
        if (isoJumpActive()) return;
        mStartRequested = false;
        setActive(true);
    }
    // Handled before driving, so a stop requested in the last frame ends the move without one more
    // push.
    if (mStopRequested) {
        mStopRequested = false;
        setActive(false);
    }
    if (!isActive()) return;
    driveBody();
    if (mTimeLeft > 0) {
        // With a timeout of 1 and a dt of 0.5 the second driven frame reaches 0 and requests the
        // stop, and the third update switches the move off. The time also runs in frames where
        // driveBody() finds nothing to drive.
        mTimeLeft -= dt;
        if (mTimeLeft <= 0) mStopRequested = true;
    }
}

// Each other move component is brought up to date first, unless it is the
// one whose update is running now.
void QVComponentMove::switchOffEveryMove(float dt) {
    mExclusiveStart = false;
    for (QVComponent* component : getOwner()->getComponents()) {
        auto* move = dynamic_cast<QVComponentMove*>(component);
        if (!move) continue;
        // A start request waiting in the other move is used up now and then undone by the next
        // line. Otherwise its own update later in the frame could switch it on beside this one.
        if (move != this && !move->mUpdating) move->update(dt);
        move->setActive(false);
    }
}

// The iso-jump is known by its model: its kind is the one the factory makes for it.
bool QVComponentMove::isoJumpActive() const {
    for (QVComponent* component : getOwner()->getComponents())
        if (component->isActive() && component->getModel() &&
            component->getModel()->typeId() == QVModelComponentIsoJump::staticTypeId())
            return true;
    return false;
}

void QVComponentMove::driveBody() {
    QVPObjectAsset& owner = *getOwner();
    b2Body* body = owner.getBody();
    // An owner that is asleep or not activated is not driven, though its move stays active.
    if (!body || !owner.isActivated() || owner.isAsleep()) return;
    const QVModelComponentMove& model = moveModel();
    const b2Vec2 own = body->GetLinearVelocity();
    // An axis the model does not set takes the body's velocity of this frame and not the one at
    // the start, so gravity and collisions keep acting on it.
    const float x = model.hasLinearVelocityX() ? mTargetVelocity.x : own.x;
    const float y = model.hasLinearVelocityY() ? mTargetVelocity.y : own.y;
    setBodyVelocity(*body, b2Vec2(x, y));
    // A target taken without a body has not passed through combined(), so it is checked for being
    // finite here.
    if (model.hasAngularVelocity())
        body->SetAngularVelocity(finiteOr(mTargetAngularVelocity, body->GetAngularVelocity()));
}
