/*
 * Turns player input and gameplay settings into velocities on a Box2D body and copies the body's
 * pose back to the scene node. Input methods mostly record flags, an axis or a target point, which
 * update then works through in a fixed order. Normal movement writes clamped velocities; direct
 * movement instead drags the body with a mouse joint towards mTargetPosition. mFlags links the
 * steps across frames, while mVelocityAccumulator gathers speed for one frame. Until
 * createPhysicsBody has made a body, the physics steps do nothing. The joint hangs on an extra
 * ground body, which is released before the base's own cleanup.
 */
#include "player/objects/QVPObjectAssetCharacter.h"

#include "DebugLog.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelPolygon.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "player/QVSound.h"
#include "player/objects/QVPBulletSpawnerModels.h"
#include "player/objects/QVPCharacterGroundProbe.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPPhysics.h"
#include "player/world/QVPScreenScene.h"

#include "CCArray.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace cocos2d;

namespace {

// Converts body positions to node positions: a body at x = 3 puts the node at 60. The way back
// uses kPhysicsScale, so the two must stay reciprocal, or a position set through setBodyPosition
// would come back changed from followBody.
constexpr float kPointsPerMetre = 20.0f;
constexpr float kRadiansToDegrees = 57.29578f;
// The mouse joint of direct movement.
constexpr float kJointFrequency = 10.0f;
// A ratio of 1 is critical damping: the body closes in on the target without swinging past it.
constexpr float kJointDampingRatio = 1.0f;
// Sound groups of the one-shot sounds.
constexpr int kJumpSoundGroup = 0;
constexpr int kLandingSoundGroup = 1;
// Steering beyond the top speed without a move speed limit.
constexpr float kAxisBoost = 1.25f;
// Below this share of x the image keeps its facing.
constexpr float kFacingThreshold = 0.1f;
constexpr float kLeanLimit = 5.0f;
// Auto tilt: the x speed at which the tilt is a quarter turn, and its smoothing.
constexpr float kTiltSpeed = 20.0f;
// Weight of the new tilt in each update; the remaining 0.4 stays with the previous tilt.
constexpr float kTiltShare = 0.6f;
constexpr float kTiltCatchUp = 20.0f;

bool hasFrames(const std::shared_ptr<QVModelAnimation>& animation) { return animation && !animation->children().empty(); }

b2Vec2 toPhysics(const CCPoint& point) { return b2Vec2(point.x * QVPObjectAsset::kPhysicsScale, point.y * QVPObjectAsset::kPhysicsScale); }

} // namespace

// The model must not be null, as its asset and sounds are read here. No body exists yet;
// createPhysicsBody adds it later.
QVPObjectAssetCharacter::QVPObjectAssetCharacter(std::shared_ptr<QVModelObjectAssetCharacter> model)
    : QVPObjectAsset(model), mWorldManifold(std::make_unique<b2WorldManifold>()) {
    QVPObject::activate();
    setCollisionType(kCharacterCollision);
    setDestroyType(kDestroyEnemyCollision);
    QVPObject::setTypeFlags(kTypeCharacter);
    setLinearMovement(false);
    if (const std::shared_ptr<QVModelAssetCharacter> asset = model->getAssetCharacter())
        getSettings().applyCharacterSettings(asset->childOfType<QVModelComponentCharacterGameplaySettings>().get());
    // Comes after the settings are applied, because the choice of a jump end callback depends on
    // isUpForceFromGround.
    createAnimationNodes();
    // Starting from the current value keeps the first update from taking it for a change and
    // clearing the ground flag.
    mLastBounceForce = getSettings().getBounceForce();
    if (std::shared_ptr<QVModelSound> sound = model->getShootSound())
        mShootSound = std::make_unique<QVSound>(std::move(sound), QVSound::kWorldGroup);
}

QVPObjectAssetCharacter* QVPObjectAssetCharacter::create(std::shared_ptr<QVModelObjectAssetCharacter> model) {
    auto* character = new QVPObjectAssetCharacter(std::move(model));
    character->autorelease();
    return character;
}

QVPObjectAssetCharacter::~QVPObjectAssetCharacter() {
    releaseGroundBody();
    // The callback captures this, and the node could outlive the character if something else
    // retains it.
    if (mJumpNode) mJumpNode->setEndCallback(nullptr);
    for (QVPAnimationObject* node : {mDefaultNode, mShootingNode, mJumpNode, mMoveNode})
        if (node) node->release();
    // This node was not retained like the other four; the child list holds it, so it is removed
    // instead of released.
    if (mDefeatedNode) mDefeatedNode->removeFromParentAndCleanup(true);
}

// The child list owns the returned node. A caller that keeps the pointer for longer must retain
// it, as createAnimationNodes does.
QVPAnimationObject* QVPObjectAssetCharacter::createNode(const std::shared_ptr<QVModelAnimation>& animation, bool visible) {
    QVPAnimationObject* node = QVPAnimationObject::create(animation, nullptr, true);
    node->play();
    addChild(node, getModel()->getZDepth());
    node->setOpacityFactor(getModel()->getOpacity(0, 0));
    node->setVisible(visible);
    return node;
}

void QVPObjectAssetCharacter::createAnimationNodes() {
    const std::shared_ptr<QVModelObjectAssetCharacter> model = getCharacterModel();
    const auto retained = [this](const std::shared_ptr<QVModelAnimation>& animation, bool visible) -> QVPAnimationObject* {
        if (!animation) return nullptr;
        QVPAnimationObject* node = createNode(animation, visible);
        node->retain();
        return node;
    };
    mDefaultNode = retained(model->getDefaultAnimation(), true);
    mShootingNode = retained(model->getShootingAnimation(), false);
    // An empty jump animation gets no node at all, while the other animations may yield a node
    // without frames. That is why chooseNode tests for frames before it picks one.
    if (hasFrames(model->getJumpAnimation())) mJumpNode = retained(model->getJumpAnimation(), false);
    mMoveNode = retained(model->getMoveAnimation(), false);
    // Where jumps need no ground, the end of the animation switches back to the default node. With
    // ground jumps no callback is set, so the jump node stays shown after its last frame until
    // something else changes it.
    if (mJumpNode && !getSettings().isUpForceFromGround()) {
        mJumpNode->setEndCallback([this] {
            mJumpNode->setVisible(false);
            if (mDefaultNode) mDefaultNode->setVisible(true);
        });
    }
}

std::shared_ptr<QVModelObjectAssetCharacter> QVPObjectAssetCharacter::getCharacterModel() const {
    return std::static_pointer_cast<QVModelObjectAssetCharacter>(getModel());
}

// Body.

void QVPObjectAssetCharacter::createPhysicsBody(b2World& world, bool mayOmit) {
    // A second call must not add another joint or spawner.
    if (getBody()) return;
    QVPObjectAsset::createPhysicsBody(world, mayOmit);
    b2Body* body = getBody();
    if (!body) return;
    setBodyType(*body, b2_dynamicBody);
    if (b2Fixture* fixture = body->GetFixtureList()) {
        // This definition only carries the filter values over to the existing fixture; no fixture
        // is created from it.
        b2FixtureDef definition;
        applyCharacterFilter(definition);
        fixture->SetFilterData(definition.filter);
        fixture->SetSensor(false);
    }
    body->SetFixedRotation(getSettings().isFixedRotation());
    // Has to precede the joint: Box2D fixes the grab point on the body where the target lies at
    // creation. A stale target would leave the body hanging off-centre from it.
    mTargetPosition = getPosition();
    if (isDirectMovement()) createMouseJoint(world);
    createBulletSpawner(world);
}

// A hidden unit that spawns the bullets while the character shoots. Its
// models belong to the world scene; without one there is no spawner.
void QVPObjectAssetCharacter::createBulletSpawner(b2World& world) {
    QVPScreenScene* scene = ownScene();
    if (!scene) return;
    const int zOrder = getZOrder() - 1;
    const std::shared_ptr<QVModelObjectAssetUnit> model = QVPBulletSpawnerModels::unitFor(*scene, *getCharacterModel(), zOrder);
    if (!model) return;
    QVPObjectAssetUnit* spawner = QVPObjectAssetUnit::create(model);
    spawner->setSpawner(true);
    // A spawner is never shown; only its copies are.
    spawner->setVisible(false);
    spawner->setWorldLayer(getWorldLayer());
    spawner->createPhysicsBody(world, true);
    spawner->setTypeFlags(kTypeCharacter);
    // As a child the spawner is found by getBulletSpawner and is told when the character is
    // destroyed.
    addChild(spawner, zOrder);
}

QVPObjectAsset* QVPObjectAssetCharacter::getBulletSpawner() const {
    CCObject* child = nullptr;
    CCARRAY_FOREACH(getChildren(), child) {
        auto* object = dynamic_cast<QVPObjectAsset*>(child);
        if (object && object->isSpawner()) return object;
    }
    return nullptr;
}

void QVPObjectAssetCharacter::createMouseJoint(b2World& world) {
    // A mouse joint needs a second body. The default definition gives a static one without
    // fixtures, which collides with nothing.
    mGroundBody = createBody(world, b2BodyDef());
    if (!mGroundBody) return;
    b2MouseJointDef definition;
    definition.bodyA = mGroundBody;
    definition.bodyB = getBody();
    definition.collideConnected = false;
    definition.target = toPhysics(mTargetPosition);
    definition.maxForce = kJointMaxForce;
    // The ground body has no mass, so the character's mass alone sets the result. For 2 kg at 10
    // Hz the stiffness is 2 × (2π × 10)², about 7896, and the damping 2 × 2 × 1 × 62.8, about 251.
    b2LinearStiffness(definition.stiffness, definition.damping, kJointFrequency, kJointDampingRatio, mGroundBody, getBody());
    mMouseJoint = static_cast<b2MouseJoint*>(createJoint(world, definition));
    if (!mMouseJoint) releaseGroundBody();
}

// Box2D 2.4 keeps the stiffness it was given: after the mass changes it is
// computed again.
void QVPObjectAssetCharacter::updateJointStiffness() {
    if (!mMouseJoint) return;
    float stiffness = 0;
    float damping = 0;
    b2LinearStiffness(stiffness, damping, kJointFrequency, kJointDampingRatio, mGroundBody, getBody());
    mMouseJoint->SetStiffness(stiffness);
    mMouseJoint->SetDamping(damping);
}

void QVPObjectAssetCharacter::cleanup() {
    // Goes first because the release asks getBody whether the world's bodies still exist.
    releaseGroundBody();
    QVPObjectAsset::cleanup();
}

// A body the world forgot goes with the world, and the ground body with it.
void QVPObjectAssetCharacter::releaseGroundBody() {
    // The members are cleared before the body is destroyed, so a repeated call does nothing. Box2D
    // destroys the mouse joint along with the body, which is why that pointer is dropped too.
    b2Body* ground = mGroundBody;
    mGroundBody = nullptr;
    mMouseJoint = nullptr;
    if (ground && getBody()) destroyBody(ground);
}

b2AABB QVPObjectAssetCharacter::getBodyAABB() const {
    b2AABB box = QVPObjectAsset::getBodyAABB();
    const b2Body* body = getBody();
    if (!mMouseJoint || !body || !body->IsEnabled() || !body->GetFixtureList()) return box;
    // Under a mouse joint the box is reported where the body is being pulled to, not where it lags
    // behind. With the target at x = 5 and the centre at x = 4, the box moves right by 1.
    const b2Vec2 shift = mMouseJoint->GetTarget() - body->GetWorldCenter();
    box.lowerBound += shift;
    box.upperBound += shift;
    return box;
}

// The new fixture is made before the old one goes: a shape that fails at
// the new scale leaves the old fixture.
void QVPObjectAssetCharacter::rebuildFixture() {
    b2Body* body = getBody();
    if (!body) return;
    // Box2D allows no fixture changes during a world step, so the request is kept and the next
    // update carries it out.
    if (body->GetWorld()->IsLocked()) {
        mFixtureRebuildPending = true;
        return;
    }
    mFixtureRebuildPending = false;
    const std::shared_ptr<QVModelPolygon> shape = getAssetModel()->getCollisionShape();
    if (!shape || shape->isEmpty()) return;
    b2FixtureDef definition = shape->createFixtureDef(getScaleX(), getScaleY());
    // Box2D clones the shape when it creates a fixture, so this one is freed on every return from
    // here on.
    const std::unique_ptr<const b2Shape> owned(definition.shape);
    if (!owned) return;
    definition.density = kFixtureDensity;
    definition.friction = getSettings().getFriction();
    definition.restitution = getSettings().getRestitution();
    setPhysicsOwner(definition, this);
    applyCharacterFilter(definition);
    // The new fixture can change the mass, which the joint's stiffness was computed from.
    if (::replaceFixture(*body, definition)) updateJointStiffness();
}

void QVPObjectAssetCharacter::setBodyPosition(const CCPoint& position) {
    b2Body* body = getBody();
    if (!body) return;
    const b2Vec2 target = toPhysics(position);
    // Taken before the body moves, since afterwards the old position is gone. Going from (2, 1) to
    // (5, 1) gives (3, 0), which is then added to each jointed body.
    const b2Vec2 shift = target - body->GetPosition();
    // If the move is refused, the jointed bodies stay as well, so the group is not torn apart.
    if (!setBodyTransform(*body, target, body->GetAngle())) return;
    // A body held by two joints moves once.
    std::vector<b2Body*> moved{body};
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        b2Body* other = edge->other;
        if (std::find(moved.begin(), moved.end(), other) != moved.end()) continue;
        moved.push_back(other);
        setBodyTransform(*other, other->GetPosition() + shift, other->GetAngle());
    }
}

bool QVPObjectAssetCharacter::isDirectMovement() const { return getSettings().isFixedPosition(); }

// Input.

void QVPObjectAssetCharacter::jumpPressed() {
    const QVPGameplaySettings& settings = getSettings();
    // Only the first jump needs the ground; with a count above zero, further jumps may start in
    // the air.
    if (settings.isUpForceFromGround() && !isOnGround() && mJumpCount == 0) return;
    // With a limit of 2, the third press finds a count of 2 and is refused. Zero or less means no
    // limit. Landing resets the count.
    if (settings.getUpForceCounter() > 0 && float(mJumpCount) >= settings.getUpForceCounter()) return;
    if (settings.getUpForce().getLength() == 0) return;
    ++mJumpCount;
    mFlags |= kFlagJumpHeld;
    mJumpTimer = 0;
    if (std::shared_ptr<QVModelSound> sound = getCharacterModel()->getJumpSound())
        QVSound::playAndForget(std::move(sound), kJumpSoundGroup);
    if (isActive()) setState(kStateJumping);
    const CCPoint& bounce = settings.getBounceForce();
    if (bounce.x != 0 && bounce.y != 0) mFlags &= ~kFlagOnGround;
}

void QVPObjectAssetCharacter::jumpReleased() { mFlags &= ~kFlagJumpHeld; }

void QVPObjectAssetCharacter::setShooting(bool shooting) {
    if (shooting)
        mFlags |= kFlagShooting;
    else
        mFlags &= ~kFlagShooting;
    // The flag outlives the state: moving replaces the shooting state, yet chooseNode can return
    // to the shooting animation from the flag once the state is idle. Entering idle also ends the
    // shoot sound's loop.
    setState(shooting ? kStateShooting : kStateIdle);
}

void QVPObjectAssetCharacter::move(float x, float y) {
    const CCPoint& speed = getSettings().getMoveSpeed();
    if (!isDirectMovement()) {
        // The old axis is added in, so calls build up: with a speed of 4, two calls of move(1, 0)
        // from rest give an axis of 4, then 8.
        setMoveDirection(speed.x * x + mAxis.x, speed.y * y + mAxis.y);
        return;
    }
    mTargetPosition = mTargetPosition + CCPoint(speed.x * x, speed.y * y);
    const bool moving = x != 0 || y != 0;
    if (moving)
        mFlags |= kFlagMoving;
    else
        mFlags &= ~kFlagMoving;
    setState(moving ? kStateMoving : kStateIdle);
}

// Changes the axis alone, without the moving flag, state and facing that setMoveDirection also
// updates. An inactive character keeps its old axis.
void QVPObjectAssetCharacter::setAxisX(float value) {
    if (isActive()) mAxis.x = value;
}

void QVPObjectAssetCharacter::setAxisY(float value) {
    if (isActive()) mAxis.y = value;
}

// In direct movement the joint would pull against a written velocity, so the values shift the
// target instead.
void QVPObjectAssetCharacter::applyVelocity(float x, float y) {
    if (isDirectMovement()) {
        move(x, y);
        return;
    }
    b2Body* body = getBody();
    if (body && body->GetType() != b2_staticBody) writeVelocity(*body, b2Vec2(x, y));
}

void QVPObjectAssetCharacter::setMoveDirection(const CCPoint& direction) { setMoveDirection(direction.x, direction.y); }

void QVPObjectAssetCharacter::setMoveDirection(float x, float y) {
    // On a path the axis, flag and state stay untouched, even when startDeath asks for a stop.
    if (hasTypeFlag(kTypeOnPath)) return;
    mAxis = CCPoint(x, y);
    // Written as a negation so that a length that is not a number also counts as standing still.
    if (!(mAxis.getLength() > 0)) {
        mFlags &= ~kFlagMoving;
        setState(kStateIdle);
        return;
    }
    mFlags |= kFlagMoving;
    setState(kStateMoving);
    if (!getSettings().isAutoImageDirection()) return;
    const float scaleX = getScaleX();
    // Flips only when the sign of the scale disagrees with the direction: x = -0.5 turns a scale
    // of 1 into -1, while x = 0.05 changes nothing. The fixture is rebuilt because its shape is
    // mirrored too.
    if ((x > kFacingThreshold && scaleX < 0) || (x < -kFacingThreshold && scaleX > 0)) {
        setScaleX(-scaleX);
        rebuildFixture();
    }
}

void QVPObjectAssetCharacter::setOnGround(bool onGround) {
    if (!onGround) {
        mFlags &= ~kFlagOnGround;
        return;
    }
    // Sound, bounce and jump reset belong to the moment of landing; repeated calls while standing
    // skip them.
    if (!isOnGround()) {
        mJumpCount = 0;
        if (getState() != kStateDying) {
            if (std::shared_ptr<QVModelSound> sound = getCharacterModel()->getGroundCollision())
                QVSound::playAndForget(std::move(sound), kLandingSoundGroup);
            if (getSettings().getBounceForce().getLength() > 0) {
                // The bounce is only requested here. In an update the ground test runs after
                // updateBounce, so a landing found there bounces in the next one.
                mFlags |= kFlagBouncePending;
                mFlags &= ~kFlagJumpHeld;
            }
        }
        setState((mFlags & kFlagMoving) ? kStateMoving : kStateIdle);
    }
    mFlags |= kFlagOnGround;
}

// Per-frame update.

void QVPObjectAssetCharacter::update(float dt) {
    if (mFixtureRebuildPending) rebuildFixture();
    followBody();
    QVPObject::update(dt);
    // Jump, forced movement and axis each add to this during the frame, so it must start from
    // zero.
    mVelocityAccumulator = CCPointZero;
    if (b2Body* body = getBody()) {
        // The order counts: jump and bounce write the velocity that updateMovement then adds to
        // and clamps, and the ground test must precede movement, which applies air friction by the
        // ground flag.
        updateJump(*body, dt);
        updateBounce(*body);
        if (!isDirectMovement() && body->IsEnabled()) testGround(*body);
        updateLean(*body);
        updateMovement(*body, dt);
        updateFalling(*body);
    }
    updatePendingDeath();
    // Fetched again, as the body is not assumed to survive the death step.
    if (b2Body* body = getBody()) updateFixedRotation(*body);
    // Dropping the ground flag makes the next ground hit count as a landing, so a changed bounce
    // force takes effect even for a standing character.
    if (!getSettings().getBounceForce().equals(mLastBounceForce)) {
        mLastBounceForce = getSettings().getBounceForce();
        mFlags &= ~kFlagOnGround;
    }
}

void QVPObjectAssetCharacter::followBody() {
    const b2Body* body = getBody();
    if (!body) return;
    setPosition(CCPoint(body->GetPosition().x * kPointsPerMetre, body->GetPosition().y * kPointsPerMetre));
    // Box2D angles grow counter-clockwise in radians, node rotation clockwise in degrees: π/2
    // becomes -90.
    setRotation(-(body->GetAngle() * kRadiansToDegrees));
}

void QVPObjectAssetCharacter::updateJump(b2Body& body, float dt) {
    if (!(mFlags & kFlagJumpHeld)) return;
    const CCPoint& up = getSettings().getUpForce();
    writeVelocity(body, b2Vec2(body.GetLinearVelocity().x, up.y));
    // The force counts twice: with 8 upwards the body already has 8, and updateMovement adds
    // another 8 before it clamps to the move speed.
    mVelocityAccumulator = mVelocityAccumulator + up;
    mJumpTimer += dt;
    // Checked after the write, so even a duration of zero lifts for one frame.
    if (mJumpTimer >= getSettings().getUpForceDuration()) mFlags &= ~kFlagJumpHeld;
}

void QVPObjectAssetCharacter::updateBounce(b2Body& body) {
    if (!(mFlags & kFlagBouncePending)) return;
    const CCPoint& bounce = getSettings().getBounceForce();
    writeVelocity(body, b2Vec2(bounce.x, bounce.y));
    mFlags &= ~(kFlagBouncePending | kFlagJumpHeld);
}

// Two diagonal rays across the bottom of the fixture's box find what the
// character stands on.
void QVPObjectAssetCharacter::testGround(b2Body& body) {
    // While a jump is held the character counts as airborne, even if its feet still touch the
    // ground.
    if (mFlags & kFlagJumpHeld) {
        mFlags &= ~kFlagOnGround;
        return;
    }
    const b2Fixture* fixture = body.GetFixtureList();
    if (!fixture) {
        mFlags &= ~kFlagOnGround;
        return;
    }
    const b2AABB box = fixture->GetAABB(0);
    const float threshold = getSettings().getJumpGroundThreshold();
    const b2Vec2& lower = box.lowerBound;
    const b2Vec2& upper = box.upperBound;
    QVPCharacterGroundProbe probe(this);
    // With a bottom edge at y = 2, x from 1 to 2 and a threshold of 0.1, this ray runs from (1,
    // 2.1) to (2, 1.9). It dips below the box only in the right half, so the mirrored ray is
    // needed for ground under the left half.
    probe.cast(*body.GetWorld(), b2Vec2(lower.x, lower.y + threshold), b2Vec2(upper.x, lower.y - threshold));
    if (!probe.getHit())
        probe.cast(*body.GetWorld(), b2Vec2(upper.x, lower.y + threshold), b2Vec2(lower.x, lower.y - threshold));
    QVPObjectAsset* hit = probe.getHit();
    if (!hit) {
        mFlags &= ~kFlagOnGround;
        return;
    }
    // The contact may end the object; it stays whole until the ground test is done.
    hit->retain();
    hit->beginContact(this);
    // Tested after the contact, which may have changed the object. A hit that fails the test
    // leaves the ground flag as it was.
    if (hit->isSolid() && hit->getCollisionType() == kCharacterCollision && hit->getObjectType() != kObjectDecoration) {
        beginContact(hit);
        setOnGround(true);
    }
    hit->release();
}

void QVPObjectAssetCharacter::updateLean(b2Body& body) {
    const QVPGameplaySettings& settings = getSettings();
    const float spin = body.GetAngularVelocity();
    const bool left = (mFlags & kFlagRotateLeft) != 0;
    const bool right = (mFlags & kFlagRotateRight) != 0;
    if (left && spin > -kLeanLimit) writeAngularVelocity(body, spin + settings.getLeftLeanForce() * mLeanFactor);
    if (right && body.GetAngularVelocity() < kLeanLimit)
        writeAngularVelocity(body, body.GetAngularVelocity() - settings.getRightLeanForce() * mLeanFactor);
    // Without lean input the spin is scaled each update: a factor of 0.9 turns 4 into 3.6.
    if (!left && !right) writeAngularVelocity(body, spin * settings.getRotationScale());
}

void QVPObjectAssetCharacter::updateMovement(b2Body& body, float dt) {
    if (isDirectMovement()) {
        updateDirectMovement(body, dt);
        return;
    }
    const QVPGameplaySettings& settings = getSettings();
    const CCPoint direction = settings.getGameplayDirection();
    const CCPoint& speed = settings.getMoveSpeed();
    const float gameSpeed = settings.getGameSpeedCurrent();
    if (gameSpeed != 0 && settings.isForcedMovement()) mVelocityAccumulator = mVelocityAccumulator + direction * gameSpeed;
    mVelocityAccumulator = mVelocityAccumulator + CCPoint(mAxis.x * speed.x * kAxisBoost, mAxis.y * speed.y * kAxisBoost);
    b2Vec2 velocity = b2Vec2(mVelocityAccumulator.x, mVelocityAccumulator.y) + body.GetLinearVelocity();
    // With a speed of 6, an axis of 1 and a velocity of 2, the sum is 2 + 7.5 = 9.5, cut to 6. A
    // speed of zero or less means no limit on that axis.
    if (speed.x > 0) velocity.x = std::clamp(velocity.x, -speed.x, speed.x);
    if (speed.y > 0) velocity.y = std::clamp(velocity.y, -speed.y, speed.y);
    // Applied after the clamp and per update, so airborne speed can stay under the limit: 6 at a
    // factor of 0.9 becomes 5.4. On the ground, contact friction from preSolve acts instead.
    if (!isOnGround()) {
        const CCPoint& friction = settings.getCharacterFriction();
        velocity.x *= friction.x;
        velocity.y *= friction.y;
    }
    writeVelocity(body, velocity);
}

void QVPObjectAssetCharacter::updateDirectMovement(b2Body& body, float dt) {
    const QVPGameplaySettings& settings = getSettings();
    if (settings.isForcedMovement()) {
        const CCPoint direction = settings.getGameplayDirection();
        const CCPoint& speed = settings.getMoveSpeed();
        // The factor 60 makes the game speed a step per sixtieth of a second; a frame of 1/30 s
        // moves twice as far.
        const float step = settings.getGameSpeedCurrent() * dt * 60;
        mTargetPosition = mTargetPosition + CCPoint(mAxis.x * speed.x + direction.x * step, mAxis.y * speed.y + direction.y * step);
    }
    const b2Vec2 target = toPhysics(mTargetPosition);
    if (mMouseJoint && acceptFinite(target.IsValid(), "joint target")) mMouseJoint->SetTarget(target);
    if (!getCharacterModel()->isAutoTilt()) return;
    const float speedX = std::clamp(body.GetLinearVelocity().x, -kTiltSpeed, kTiltSpeed);
    // At a speed of 10 the full tilt is -π/4, about -0.785. Starting from 0, the first update
    // gives -0.471 and the second -0.660.
    mTilt = (-(speedX / kTiltSpeed) * b2_pi / 2) * kTiltShare + mTilt * (1 - kTiltShare);
    // Turns by angular velocity instead of setting the angle: an error of 0.1 radians gives 2
    // radians per second.
    writeAngularVelocity(body, (mTilt - body.GetAngle()) * kTiltCatchUp);
}

void QVPObjectAssetCharacter::writeVelocity(b2Body& body, const b2Vec2& velocity) {
    // A rejected value leaves the body's old velocity in place; once inside the body, a value that
    // is not finite would spread to its position.
    if (acceptFinite(velocity.IsValid(), "velocity")) body.SetLinearVelocity(velocity);
}

void QVPObjectAssetCharacter::writeAngularVelocity(b2Body& body, float velocity) {
    if (acceptFinite(b2IsValid(velocity), "angular velocity")) body.SetAngularVelocity(velocity);
}

bool QVPObjectAssetCharacter::acceptFinite(bool finite, const char* what) {
    if (finite) return true;
    // Logged once per character, since a bad setting would otherwise repeat the message every
    // frame.
    if (!mNonFiniteLogged) {
        mNonFiniteLogged = true;
        debugLog("[QVPObjectAssetCharacter] - a %s that is not finite is dropped (object %u)", what, getModel()->id());
    }
    return false;
}
