/*
 * Runs a unit through its life: it idles, wakes, moves, meets other objects, may fire copies of
 * its own model, and dies. The constructor turns the model's texts and numbers into rules and
 * velocities that later calls read. activate() and the property setters only leave requests, and
 * update() carries them out on the Box2D body. Contact callbacks judge whether a touch is solid,
 * and preSolve() disables those that are not. A spawner hides its animations, takes presses from
 * the input controller or holds one for good, and tracks its copies until they report their
 * destruction.
 */
#include "player/objects/QVPObjectAssetUnit.h"

#include "DebugLog.h"
#include "model/game/QVModelPolygon.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/QVPInputController.h"
#include "player/QVSound.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPPhysics.h"
#include "player/world/QVPRuntimeObjectFactory.h"
#include "player/world/QVPScreenScene.h"

#include "CCRandom.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace cocos2d;

namespace {

struct TextValue {
    const char* text;
    int value;
};

// The value of the text in the table; the fallback for any other text.
template <std::size_t N>
int valueOf(const std::string& text, const TextValue (&table)[N], int fallback) {
    // The table's size is deduced from the array, so rows can be added freely. The match is exact,
    // and a text that differs only in case yields the fallback.
    for (const TextValue& entry : table)
        if (text == entry.text) return entry.value;
    return fallback;
}

const TextValue kObjectTypes[] = {{"kPlatformObjectType", QVPObjectAsset::kObjectPlatform},
                                  {"kEnemyObjectType", QVPObjectAsset::kObjectEnemy},
                                  {"kDecorationObjectType", QVPObjectAsset::kObjectDecoration}};
const TextValue kCollisionTypes[] = {{"kNoCollision", QVPObjectAsset::kNoCollision},
                                     {"kCharacterCollision", QVPObjectAsset::kCharacterCollision}};
const TextValue kDestroyTypes[] = {{"kDestroyNo", QVPObjectAsset::kDestroyNo},
                                   {"kDestroyCollision", QVPObjectAsset::kDestroyCollision},
                                   {"kDestroyEnemyCollision", QVPObjectAsset::kDestroyEnemyCollision},
                                   {"kDestroyAllCollision", QVPObjectAsset::kDestroyAllCollision}};
const TextValue kWakeUpTypes[] = {{"kNoWakeup", QVPObjectAssetUnit::kNoWakeup},
                                  {"kTimeBasedWakeup", QVPObjectAssetUnit::kTimeBasedWakeup},
                                  {"kCollisionBasedWakeup", QVPObjectAssetUnit::kCollisionBasedWakeup}};
const TextValue kSleepTypes[] = {{"kNoSleep", QVPObjectAsset::kNoSleep},
                                 {"kDistanceBasedSleep", QVPObjectAsset::kDistanceBasedSleep}};

constexpr const char* kMovementLinear = "kMovementLinear";
constexpr const char* kMovementPhysics = "kMovementPhysics";
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kHalfPi = 1.570796f;
// Smaller components of a one-way vector count as 0.
constexpr float kVectorEpsilon = 1.1920929e-7f;

// A spawn text, the input action it listens to, and its effect on the reset-on-press rule: 1 turns
// it on, 0 turns it off.
struct SpawnAction {
    const char* text;
    int action;
    // -1 keeps the object's reset-on-press rule.
    int resetOnPress;
};
// The permanent spawner presses for good instead of listening.
constexpr const char* kPermanentSpawning = "kPermanentSpawning";
const SpawnAction kSpawnActions[] = {{"kShootingSpawning", QVPInputController::kShoot, 1},
                                     {"kJumpingSpawning", QVPInputController::kJump, -1},
                                     {"kNonResetShootingSpawning", QVPInputController::kShoot, 0}};

// A value spread by its variable value, one random draw.
float spread(float value, float variable) { return value + randomMinus1To1() * variable; }

} // namespace

QVPObjectAssetUnit::QVPObjectAssetUnit(std::shared_ptr<QVModelObjectAssetUnit> model) : QVPObjectAsset(model) {
    // Goes past this class's own override, which walks the idle animation's children; that
    // animation is not created yet.
    QVPObject::setTypeFlags(kTypeUnit);
    createIdleAnimation(*model);
    createDefeatedAnimation(*model);
    drawMovement(*model);
    readRules(*model);
    if (std::shared_ptr<QVModelSound> sound = model->getWakeUpSound())
        mWakeUpSound = std::make_unique<QVSound>(std::move(sound), QVSound::kWorldGroup);
    // Must follow createIdleAnimation(), whose result it measures.
    updateBoundingRect();
}

QVPObjectAssetUnit* QVPObjectAssetUnit::create(std::shared_ptr<QVModelObjectAssetUnit> model) {
    auto* unit = new QVPObjectAssetUnit(std::move(model));
    unit->autorelease();
    return unit;
}

QVPObjectAssetUnit::~QVPObjectAssetUnit() {
    unsubscribe();
    // A copy can outlive its spawner, so it must forget the callback or it would call a deleted
    // object.
    for (QVPObjectAsset* copy : mLiveCopies) copy->removeCallback(this);
    if (mIdleAnimation) mIdleAnimation->release();
    if (mDefeatedAnimation) {
        // The callback captures this object, and the animation may be held elsewhere after the
        // release.
        mDefeatedAnimation->setEndCallback(nullptr);
        mDefeatedAnimation->release();
    }
}

std::shared_ptr<QVModelObjectAssetUnit> QVPObjectAssetUnit::getUnitModel() const {
    return std::static_pointer_cast<QVModelObjectAssetUnit>(getModel());
}

void QVPObjectAssetUnit::createIdleAnimation(const QVModelObjectAssetUnit& model) {
    const std::shared_ptr<QVModelAnimation> animation = model.getIdleAnimation();
    if (!animation) return;
    // One nested too deep or already being built further up comes without its nodes.
    mIdleAnimation = QVPAnimationObject::create(animation, this, true);
    if (!mIdleAnimation) return;
    addChild(mIdleAnimation, model.getZDepth());
    mIdleAnimation->setOpacityFactor(model.getOpacity(0, 0));
    // Keeps the node alive when setState() takes it out of the child list; the destructor gives
    // this reference back.
    mIdleAnimation->retain();
}

void QVPObjectAssetUnit::createDefeatedAnimation(const QVModelObjectAssetUnit& model) {
    const std::shared_ptr<QVModelAnimation> animation = model.getDefeatedAnimation();
    if (!animation) return;
    mDefeatedAnimation = QVPAnimationObject::create(animation, this, true);
    if (!mDefeatedAnimation) return;
    // The node is prepared but not added as a child: setState() adds and plays it when the unit
    // starts dying, and its end then leads to the destroyed state.
    mDefeatedAnimation->setOpacityFactor(model.getOpacity(0, 0));
    mDefeatedAnimation->setEndCallback([this] { defeatedAnimationEnded(); });
    mDefeatedAnimation->retain();
}

void QVPObjectAssetUnit::defeatedAnimationEnded() {
    // An end that arrives in any other state is ignored, so it cannot destroy a unit that is not
    // dying.
    if (getState() == kStateDying) setState(kStateDestroyed);
}

// The angular spread is drawn first, for linear movement only, then the
// linear one, y before x.
void QVPObjectAssetUnit::drawMovement(const QVModelObjectAssetUnit& model) {
    const bool linear = model.getMovementType() == kMovementLinear;
    // With an angular velocity of 90 and a variable value of 10 the result lies between 80 and
    // 100. For other movement types it stays 0 here, and startPhysicsMovement() draws the spin
    // from the model later.
    setAngularVelocity(linear ? spread(model.getAngularVelocity(), model.getAngularVelocityVariableValue()) : 0.0f);
    setLinearMovement(linear);
    const CCPoint& velocity = model.getLinearVelocity();
    const CCPoint& variable = model.getLinearVelocityVariableValue();
    const float y = spread(velocity.y, variable.y);
    const float x = spread(velocity.x, variable.x);
    setLinearVelocity(CCPoint(x, y));
}

void QVPObjectAssetUnit::readRules(const QVModelObjectAssetUnit& model) {
    // Unknown object and collision texts keep the value the object already has, while unknown
    // destroy, wake-up and sleep texts switch their rule off.
    setObjectType(valueOf(model.getObjectType(), kObjectTypes, getObjectType()));
    setCollisionType(valueOf(model.getCollisionType(), kCollisionTypes, getCollisionType()));
    setDestroyType(valueOf(model.getDestroyType(), kDestroyTypes, kDestroyNo));
    mWakeUpType = valueOf(model.getWakeUp(), kWakeUpTypes, kNoWakeup);
    setSleepType(valueOf(model.getSleep(), kSleepTypes, kNoSleep));
}

void QVPObjectAssetUnit::updateBoundingRect() {
    const CCRect box = mIdleAnimation ? mIdleAnimation->getBoundingRect() : CCRect();
    const float width = box.size.width * std::fabs(getScaleX());
    const float height = box.size.height * std::fabs(getScaleY());
    // The box is centred on the unit's position, wherever the animation's own origin lies. An 80
    // by 40 animation at scale -0.5 by 2 becomes 40 by 80 with its origin at (-20, -40); the
    // absolute value keeps mirrored units from getting negative sizes.
    mLocalBounds = CCRect(-width / 2, -height / 2, width, height);
}

CCRect QVPObjectAssetUnit::boundingRect() {
    // Only the position is read afresh. A changed scale shows after updateBoundingRect() has run
    // again, and rotation is not taken into account.
    const CCPoint position = getPositionInWorldLayer();
    return CCRect(mLocalBounds.origin.x + position.x, mLocalBounds.origin.y + position.y, mLocalBounds.size.width,
                  mLocalBounds.size.height);
}


void QVPObjectAssetUnit::createPhysicsBody(b2World& world, bool mayOmit) {
    // Without an idle animation no body is made here, and activate() turns away a unit that has no
    // body.
    if (!mIdleAnimation) return;
    QVPObjectAsset::createPhysicsBody(world, mayOmit);
    b2Body* body = getBody();
    b2Fixture* fixture = body ? body->GetFixtureList() : nullptr;
    // As a sensor the spawner still reports touches but pushes nothing away.
    if (fixture && isSpawner()) fixture->SetSensor(true);
}

// Update.

// The idle and the defeated animation are children while they run, so the
// object base's update advances them.
void QVPObjectAssetUnit::update(float dt) {
    QVPObjectAsset::update(dt);
    b2Body* body = getBody();
    // The body's type changes here and not in activate(), because activate() can be called from
    // beginContact() while the world is stepping, and Box2D does not allow the change then.
    if (mMovementPending) {
        mMovementPending = false;
        if (body) startMovement(*body);
    }
    b2Fixture* fixture = body ? body->GetFixtureList() : nullptr;
    // A dying unit keeps its body for a while but no longer blocks others.
    if (getState() == kStateDying && fixture) fixture->SetSensor(true);
    if (isShootPressed() && isSpawner() && isActivated()) spawn();
    // Runs after spawn(), so a fresh timer already loses this frame: a spawn rate of 0.5 with a dt
    // of 0.1 leaves 0.4.
    if (getShotTimer() > 0) setShotTimer(getShotTimer() - dt);
    if (hasPropertyOperation()) applyPropertyOperations(body);
    resetComponents();
}

void QVPObjectAssetUnit::startMovement(b2Body& body) {
    if (!isLinearMovement()) {
        startPhysicsMovement(body);
        return;
    }
    // In Box2D a kinematic body does not collide with static or other kinematic ones. Units that
    // collisions destroy therefore become dynamic so that they can hit walls; the others stay
    // kinematic and cannot be pushed off their path.
    const bool bullet = getDestroyType() == kDestroyEnemyCollision || getDestroyType() == kDestroyAllCollision;
    if (!setBodyType(body, bullet ? b2_dynamicBody : b2_kinematicBody)) return;
    // Bullet bodies get continuous collision checks against moving bodies too, so a fast one does
    // not skip through them between two steps.
    body.SetBullet(bullet);
    body.SetFixedRotation(true);
    body.SetGravityScale(0);
}

// A push in the body's own direction on top of its velocity, and a spin,
// both spread anew and unscaled.
void QVPObjectAssetUnit::startPhysicsMovement(b2Body& body) {
    if (!setBodyType(body, b2_dynamicBody)) return;
    const std::shared_ptr<QVModelObjectAssetUnit> model = getUnitModel();
    const CCPoint& variable = model->getLinearVelocityVariableValue();
    // The stored velocity can already carry the constructor's draw, and the variable value is then
    // added a second time: with 10 and 2 the first draw gives 8 to 12 and this one 6 to 14
    // overall.
    const float y = spread(getLinearVelocity().y, variable.y);
    const float x = spread(getLinearVelocity().x, variable.x);
    // The push follows the body's angle: (2, 0) on a body turned by 90 degrees becomes (0, 2) in
    // the world.
    const b2Vec2 push = b2Mul(b2Rot(body.GetAngle()), b2Vec2(x, y));
    const float spin = spread(model->getAngularVelocity(), model->getAngularVelocityVariableValue());
    const b2Vec2 velocity = body.GetLinearVelocity() + push;
    // On a value that is not finite the body keeps the velocity it had, though it is dynamic by
    // now.
    if (!isFiniteForBody(velocity, spin)) return;
    body.SetLinearVelocity(velocity);
    body.SetAngularVelocity(spin);
}

bool QVPObjectAssetUnit::isFiniteForBody(const b2Vec2& velocity, float angular) {
    if (velocity.IsValid() && std::isfinite(angular)) return true;
    // Logged once per object, since the same bad model value could come up again.
    if (!mLoggedNonFinite)
        debugLog("[QVPObjectAssetUnit] - object %u: a velocity that is not finite is dropped", getModel()->id());
    mLoggedNonFinite = true;
    return false;
}

// With a value of 5 and a current 20, "kAdd" gives 25, "kMultiply" 100 and "kReplace" 5; any other
// mode leaves 20.
float QVPObjectAssetUnit::PropertyOperation::applyTo(float current) const {
    if (mode == "kAdd") return current + value;
    if (mode == "kMultiply") return current * value;
    if (mode == "kReplace") return value;
    return current;
}

bool QVPObjectAssetUnit::hasPropertyOperation() const {
    // A mode that applyTo() does not know still counts as an operation here, so the body is then
    // set to the node's current values.
    return mPositionX.mode != "kNone" || mPositionY.mode != "kNone" || mRotation.mode != "kNone";
}

// The operations are used up; the body goes to the result.
void QVPObjectAssetUnit::applyPropertyOperations(b2Body* body) {
    const float x = mPositionX.applyTo(getPositionX());
    const float y = mPositionY.applyTo(getPositionY());
    const float rotation = mRotation.applyTo(getRotation());
    mPositionX = mPositionY = mRotation = PropertyOperation();
    // Cocos2d turns clockwise in degrees and Box2D counter-clockwise in radians, hence the minus
    // sign: a rotation of 90 becomes an angle of about -1.57.
    if (body) setBodyTransform(*body, b2Vec2(x * kPhysicsScale, y * kPhysicsScale), -(rotation * kDegreesToRadians));
}

// Only stored here: the next update() applies it, and a second call before then replaces the
// first. The same goes for the other two setters.
void QVPObjectAssetUnit::setPositionXOperation(float value, const std::string& mode) { mPositionX = {value, mode}; }

void QVPObjectAssetUnit::setPositionYOperation(float value, const std::string& mode) { mPositionY = {value, mode}; }

void QVPObjectAssetUnit::setRotationOperation(float value, const std::string& mode) { mRotation = {value, mode}; }

// Waking and sleeping.

void QVPObjectAssetUnit::activate() {
    b2Body* body = getBody();
    // A unit that is already awake returns here, so the wake-up sound and the movement do not
    // start twice.
    if (getState() == kStateDestroyed || isActivated() || !body) return;
    QVPObject::activate();
    if (mWakeUpSound && mWakeUpType != kNoWakeup) mWakeUpSound->play(false, false);
    const std::string& movement = getUnitModel()->getMovementType();
    const bool moves = movement == kMovementPhysics || movement == kMovementLinear;
    // A body that is no longer static has its movement already, and a spawner stays where it is
    // while its copies move. update() does the rest.
    if (moves && body->GetType() == b2_staticBody && !isSpawner()) mMovementPending = true;
}

float QVPObjectAssetUnit::getActivationDistance() {
    if (getState() == kStateDestroyed) return kDefaultActivationDistance;
    if (mWakeUpType == kTimeBasedWakeup) return getUnitModel()->getWakeupDistance();
    // No object can come within a negative distance, which leaves the waking to the character
    // check in beginContact().
    if (mWakeUpType == kCollisionBasedWakeup) return -kDefaultActivationDistance;
    return kDefaultActivationDistance;
}

float QVPObjectAssetUnit::getMoveDistanceLimit() {
    return getSleepType() == kDistanceBasedSleep ? getUnitModel()->getSleepDistance() : 0.0f;
}

// Appearance.

void QVPObjectAssetUnit::setTypeFlags(uint32_t flags) {
    QVPObject::setTypeFlags(flags);
    if (!(flags & kTypeSpawnedCopy) || !mIdleAnimation) return;
    // Units nested in the idle animation of a fired copy stop being spawners, so that a copy does
    // not start firing through its parts.
    for (int i = 0; i < mIdleAnimation->getChildModelCount(); ++i)
        if (auto* unit = dynamic_cast<QVPObjectAssetUnit*>(mIdleAnimation->getImageAt(i))) unit->setSpawner(false);
}

void QVPObjectAssetUnit::setOpacityFactor(float factor) {
    QVPObject::setOpacityFactor(factor);
    // Starts from the model's opacity on every call, so factors do not pile up: 0.8 with a factor
    // of 0.5 gives 0.4 however often it is set.
    const float opacity = getUnitModel()->getOpacity(0, 0) * factor;
    for (QVPAnimationObject* node : {mIdleAnimation, mDefeatedAnimation})
        if (node) node->setOpacityFactor(opacity);
}

bool QVPObjectAssetUnit::blocksLight() const { return getCollisionType() != kNoCollision; }

void QVPObjectAssetUnit::setVisible(bool visible) {
    QVPObjectAsset::setVisible(visible);
    // Hiding a spawned copy ends it. The state check keeps one that is already destroyed from
    // going through setState() again.
    if (!visible && hasTypeFlag(kTypeSpawnedCopy) && getState() != kStateDestroyed) setState(kStateDestroyed);
    // While another animation node is current, both of the unit's own animations stay hidden even
    // if the unit is visible.
    if (!visible || getCurrentAnimationNode()) {
        for (QVPAnimationObject* node : {mIdleAnimation, mDefeatedAnimation})
            if (node && node->isVisible()) node->setVisible(false);
        return;
    }
    // Picks the one animation that fits the state. A spawner that is not dying shows neither, and
    // a destroyed unit gets nothing switched on.
    if (getState() == kStateDying) {
        if (mIdleAnimation) mIdleAnimation->setVisible(false);
        if (mDefeatedAnimation) mDefeatedAnimation->setVisible(true);
    } else if (getState() != kStateDestroyed && !isSpawner() && mIdleAnimation) {
        mIdleAnimation->setVisible(true);
    }
}

// Death.

void QVPObjectAssetUnit::setState(int state) {
    QVPObjectAsset::setState(state);
    if (state == kStateDying) {
        // Removed without cleanup, so the node's actions survive; the reference taken at creation
        // keeps it alive.
        if (mIdleAnimation) mIdleAnimation->removeFromParentAndCleanup(false);
        // The parent check keeps a repeated change to dying from adding and starting the animation
        // a second time.
        if (mDefeatedAnimation && !mDefeatedAnimation->getParent()) {
            addChild(mDefeatedAnimation, getUnitModel()->getZDepth());
            mDefeatedAnimation->play();
        } else if (!mDefeatedAnimation) {
            // With nothing to play, the unit is destroyed at once. This inner call runs to its end
            // before the death sound below starts.
            setState(kStateDestroyed);
        }
        if (std::shared_ptr<QVModelSound> sound = getUnitModel()->getDeathSound())
            QVSound::playAndForget(std::move(sound), QVSound::kWorldGroup);
        // Visibility is unchanged, but setting it again makes setVisible() choose the animation
        // for the new state.
        setVisible(isVisible());
    } else if (state == kStateDestroyed) {
        // A destroyed spawner must not go on receiving input.
        if (isSpawner()) unsubscribe();
        if (mDefeatedAnimation) mDefeatedAnimation->removeFromParentAndCleanup(false);
        if (mWakeUpSound) mWakeUpSound->stop();
    }
}

// Contacts.

void QVPObjectAssetUnit::beginContact(QVPObject* other) {
    b2Body* body = getBody();
    // The world is locked while it steps, so a locked world means that the call comes from a Box2D
    // contact and not from game code. Solidity is judged for such calls alone.
    const bool fromPhysics = body && body->GetWorld()->IsLocked();
    beginContact(other, fromPhysics && other ? touchingContactWith(*other) : nullptr, fromPhysics);
}

b2Contact* QVPObjectAssetUnit::touchingContactWith(const QVPObject& other) const {
    // Needs a body, which the caller has checked. Box2D also lists contacts whose bounding boxes
    // merely overlap, hence the touching test.
    for (b2ContactEdge* edge = getBody()->GetContactList(); edge; edge = edge->next)
        if (physicsOwner(edge->other) == &other && edge->contact->IsTouching()) return edge->contact;
    return nullptr;
}

void QVPObjectAssetUnit::beginContact(QVPObject* other, b2Contact* contact, bool fromPhysics) {
    if (!other || !isVisible() || !other->isVisible()) return;
    if (other->getState() == kStateDying || other->getState() == kStateDestroyed) return;
    QVPObjectAsset::beginContact(other);
    const auto* otherAsset = dynamic_cast<const QVPObjectAsset*>(other);
    // It is enough that one of the two can be destroyed by a contact.
    if (getDestroyType() != kDestroyNo || (otherAsset && otherAsset->getDestroyType() != kDestroyNo))
        handleDamageContact(this, other);
    b2Body* body = getBody();
    // This is how a unit with collision-based wake-up comes awake: a character touches it while
    // its body is still static.
    if (other->hasTypeFlag(kTypeCharacter) && body && body->GetType() == b2_staticBody &&
        mWakeUpType == kCollisionBasedWakeup)
        activate();
    if (getCollisionType() != kCharacterCollision || !fromPhysics) return;
    mSolid = isSolidForContact(other, contactNormal(contact));
    // The id is remembered because the contact has to be disabled again in each preSolve(). It can
    // be stored more than once; endContact() removes one entry per call, and the object passes
    // through while an entry is left.
    if (!mSolid) mPassThrough.push_back(other->getModel()->id());
}

// From the unit towards the other object, in the unit's frame.
b2Vec2 QVPObjectAssetUnit::contactNormal(b2Contact* contact) const {
    b2Body* body = getBody();
    // A zero normal tells isSolidForContact() to judge by the other body's velocity instead.
    if (!contact || !body) return b2Vec2_zero;
    b2WorldManifold manifold;
    // Box2D writes no normal for a contact without manifold points, such as one with a sensor, so
    // zero has to be set beforehand.
    manifold.normal.SetZero();
    contact->GetWorldManifold(&manifold);
    b2Vec2 normal = manifold.normal;
    // Box2D's normal points from fixture A to fixture B, so it is turned around when the unit owns
    // B.
    if (physicsOwner(contact->GetFixtureB()) == this) normal = -normal;
    return b2MulT(body->GetTransform().q, normal);
}

// Angles are compared as they come, not wrapped around half a turn.
bool QVPObjectAssetUnit::isSolidForContact(QVPObject* other, b2Vec2 normal) const {
    const std::shared_ptr<QVModelPolygon> own = getAssetModel()->getCollisionShape();
    const auto* otherModel = other ? dynamic_cast<const QVModelObjectAsset*>(other->getModel().get()) : nullptr;
    // One-way passing needs a collision shape on both sides; without it the touch is solid.
    if (!own || !otherModel || !otherModel->getCollisionShape()) return true;
    CCPoint way = own->getOneWayCollisionVector();
    // A shape without a one-way vector is solid from all sides. Written as a negation, the test
    // also catches a length that is not a number.
    if (!(way.getLength() > 0)) return true;
    if (std::fabs(way.x) <= kVectorEpsilon) way.x = 0;
    // Keeps the sign of a tiny value from flipping the angle: for x = -1, a y of -0.00000001 would
    // give -π, while 0 gives π.
    if (std::fabs(way.y) <= kVectorEpsilon) way.y = 0;
    const float open = std::atan2(way.y, way.x);
    b2Body* body = getBody();
    if (normal.LengthSquared() == 0 && body && other->getBody()) {
        // The side is guessed from the way the other body moves. One falling with (0, -5) onto an
        // unturned unit gives (0, -1), reversed to (0, 1): it comes from above.
        normal = b2MulT(body->GetTransform().q, other->getBody()->GetLinearVelocity());
        if (normal.Length() >= kVectorEpsilon) normal.Normalize();
        normal = -normal;
    }
    const float angle = std::atan2(normal.y, normal.x);
    // Solid if the normal lies within a quarter turn of the one-way vector. For a vector of (0, 1)
    // the middle is π/2: a touch from above, at π/2, is solid, and one from below, at -π/2, passes
    // through.
    return open - kHalfPi < angle && angle < open + kHalfPi;
}

void QVPObjectAssetUnit::preSolve(QVPObject* other, b2Contact* contact) {
    if (!other || !contact) return;
    const uint32_t id = other->getModel()->id();
    if (std::find(mPassThrough.begin(), mPassThrough.end(), id) != mPassThrough.end()) contact->SetEnabled(false);
    // A unit that follows a node or moves linearly would otherwise be pushed by the very object it
    // is attached to.
    if ((isFollowingNode() || isLinearMovement()) && other == getParent()) contact->SetEnabled(false);
}

// Box2D enables every contact again before its next pre-solve.
void QVPObjectAssetUnit::endContact(QVPObject* other) {
    mSolid = true;
    if (!other) return;
    const auto found = std::find(mPassThrough.begin(), mPassThrough.end(), other->getModel()->id());
    if (found != mPassThrough.end()) mPassThrough.erase(found);
}

bool QVPObjectAssetUnit::isSolid() { return mSolid; }

// Spawning.

void QVPObjectAssetUnit::setSpawner(bool spawner) {
    QVPObject::setSpawner(spawner);
    // Comes first so that a repeated call does not register the unit twice, and so that one that
    // stops being a spawner no longer listens.
    unsubscribe();
    if (!spawner) {
        if (mIdleAnimation) mIdleAnimation->setVisible(true);
        if (mDefeatedAnimation) mDefeatedAnimation->setVisible(false);
        return;
    }
    showAnimations(false);
    const std::string action = getUnitModel()->getSpawnAction();
    if (action == kPermanentSpawning)
        QVPObjectAsset::setShootPressed(true);
    else
        subscribeSpawnAction(action);
}

void QVPObjectAssetUnit::showAnimations(bool shown) {
    for (QVPAnimationObject* node : {mIdleAnimation, mDefeatedAnimation})
        if (node) node->setVisible(shown);
}

void QVPObjectAssetUnit::subscribeSpawnAction(const std::string& action) {
    const auto found = std::find_if(std::begin(kSpawnActions), std::end(kSpawnActions),
                                    [&action](const SpawnAction& entry) { return action == entry.text; });
    // A text outside the table leaves the spawner without an input subscription.
    if (found == std::end(kSpawnActions)) return;
    // "kNonResetShootingSpawning" turns the rule off and so fires one copy per press, while
    // "kJumpingSpawning" leaves both the member and the base's setting as they are.
    if (found->resetOnPress >= 0) {
        mResetsTimerOnPress = found->resetOnPress != 0;
        setResetShotTimerOnPress(mResetsTimerOnPress);
    }
    mSubscribedInput = getInputController();
    // Retained so that unsubscribe() reaches the same controller that was registered with, even if
    // the object is given another one later.
    mSubscribedInput->retain();
    mSubscribedInput->addActionObject(this, found->action);
}

void QVPObjectAssetUnit::cleanup() {
    // Ends the subscription as soon as the node is cleaned up, without waiting for the destructor.
    unsubscribe();
    QVPObjectAsset::cleanup();
}

void QVPObjectAssetUnit::unsubscribe() {
    // Several paths of the unit's end call this, so a second call has to do nothing.
    if (!mSubscribedInput) return;
    mSubscribedInput->removeActionObject(this);
    mSubscribedInput->release();
    mSubscribedInput = nullptr;
}

void QVPObjectAssetUnit::setShootPressed(bool pressed) { QVPObjectAsset::setShootPressed(pressed); }

QVPScreenScene* QVPObjectAssetUnit::spawnScene() const {
    if (getShotTimer() > 0) return nullptr;
    auto* scene = getWorldLayer() ? dynamic_cast<QVPScreenScene*>(getWorldLayer()->getParent()) : nullptr;
    // Box2D cannot create bodies while the world steps, so a locked world means no shot for now.
    return scene && scene->getWorld() && !scene->getWorld()->IsLocked() ? scene : nullptr;
}

// The world scene places the copy at the spawner and gives it its body.
void QVPObjectAssetUnit::spawn() {
    QVPScreenScene* scene = spawnScene();
    if (!scene) return;
    // At the limit neither the press nor the timer is touched, so firing resumes in a later update
    // once a copy is gone.
    if (mLiveCopies.size() >= kMaxLiveCopies) {
        if (!mLoggedCopyLimit)
            debugLog("[QVPObjectAssetUnit] - spawner %u keeps %zu live copies: no more are fired", getModel()->id(),
                     kMaxLiveCopies);
        mLoggedCopyLimit = true;
        return;
    }
    if (QVPObject* copy = createCopy()) {
        // The order matters: the destroy callback is in place before the scene takes the copy, and
        // activate() needs the body that the scene gives it.
        keepCopy(copy);
        scene->addSpawnedObject(copy, this);
        copy->activate();
    }
    // With the reset rule the press stays on and the spawn rate spaces the shots. Without it the
    // press is used up, and the next copy needs a new one. This also runs when no copy could be
    // made.
    if (mResetsTimerOnPress)
        setShotTimer(getUnitModel()->getSpawnRate());
    else
        QVPObjectAsset::setShootPressed(false);
}

QVPObject* QVPObjectAssetUnit::createCopy() {
    QVPObject* copy = createRuntimeObject(getModel(), getInputController());
    if (!copy) return nullptr;
    // The flag makes setVisible(false) destroy the copy and, if it is a unit, switches off the
    // spawners nested in it.
    copy->setTypeFlags(copy->getTypeFlags() | kTypeSpawnedCopy);
    // A copy shares the spawner's model, so without this it could fire copies in turn.
    copy->setSpawner(false);
    copy->setZOrder(isFollowingNode() ? getZOrder() : getUnitModel()->getZDepth());
    return copy;
}

void QVPObjectAssetUnit::keepCopy(QVPObject* copy) {
    auto* asset = dynamic_cast<QVPObjectAsset*>(copy);
    // A copy that is not an asset object is still placed and activated, but it does not count
    // towards the limit.
    if (!asset) return;
    asset->addCallback(kDestroyCallback, this, static_cast<SEL_ObjectCallback>(&QVPObjectAssetUnit::copyDestroyed));
    mLiveCopies.push_back(asset);
}

void QVPObjectAssetUnit::copyDestroyed(QVPObject* copy, QVPObject*) {
    const auto found = std::find(mLiveCopies.begin(), mLiveCopies.end(), copy);
    // Frees a place under the limit; a copy that is not in the list is ignored.
    if (found != mLiveCopies.end()) mLiveCopies.erase(found);
}
