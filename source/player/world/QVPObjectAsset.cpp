/*
 * Drives an object placed from an asset through its life: the constructor sets transform, idle
 * sound and components from the model, and createPhysicsBody later adds a body. Each update makes
 * a fixture change held back by the physics step, runs the base update, fades the sound, then lets
 * either the body move the node or the node move the body. Contact handlers run while the Box2D
 * world is locked, so deaths and fixture swaps are only noted there and carried out in update.
 * State animations compete by key, and the shown one can replace the body's fixture. The body is
 * given up in cleanup or, failing that, in the destructor.
 */
#include "player/world/QVPObjectAsset.h"

#include "DebugLog.h"
#include "player/QVPInputController.h"
#include "player/QVSound.h"
#include "player/objects/QVComponentHealth.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPPhysics.h"

#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelComponent.h"
#include "model/objects/QVModelComponentDamage.h"
#include "model/objects/QVModelObjectAsset.h"

#include "CCAffineTransform.h"
#include "CCDirector.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace cocos2d;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
// Self-moving objects give their velocity in points per 1/32 s.
constexpr float kVelocityTicks = 32.0f;
constexpr float kAngularVelocityScale = 0.03125f;
constexpr float kBaseActivationDistance = 1000.0f;
// The idle sound is heard up to this far beyond half the window's width.
constexpr float kIdleSoundMargin = 300.0f;
// A dealer's damage when it is a character with an active invincibility.
constexpr int kInvincibleDamage = 99;
constexpr uint16 kCharacterCategory = 0x0002;
constexpr uint16 kCharacterMask = 0x0001;
constexpr int16 kCharacterGroup = -1;
// After an entry is removed, the first of these keys with entries is shown.
constexpr int kFallbackKeys[] = {1, 2, 3, 4};

// A fixture definition whose shape the definition's maker handed over.
struct OwnedFixtureDef {
    b2FixtureDef definition;
    // A b2FixtureDef only borrows its shape, and Box2D clones it when the fixture is made, so the
    // original is freed here when the definition goes out of scope.
    std::unique_ptr<const b2Shape> shape;
};

// The result may hold no shape at the given scale, so callers test it before use. Returning the
// struct by value keeps the definition's pointer valid, since the shape itself stays on the heap.
OwnedFixtureDef ownFixtureDef(const QVModelPolygon& polygon, float scaleX, float scaleY) {
    OwnedFixtureDef owned;
    owned.definition = polygon.createFixtureDef(scaleX, scaleY);
    owned.shape.reset(owned.definition.shape);
    return owned;
}

// Box2D takes no number that is not finite: such a velocity counts as 0.
float finiteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

// One bad coordinate discards both: (3, NaN) becomes (0, 0), not (3, 0).
CCPoint finiteOrZero(const CCPoint& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) ? value : CCPointZero;
}

bool isUsableShape(const std::shared_ptr<QVModelPolygon>& shape) { return shape && !shape->isEmpty(); }

bool isUnitOfDestroyType(const QVPObject& object, int destroyType) {
    const QVPObjectAsset* asset = dynamic_cast<const QVPObjectAsset*>(&object);
    return asset && asset->hasTypeFlag(QVPObject::kTypeUnit) && asset->getDestroyType() == destroyType;
}

// Whether a dealer of that destroy type hits the victim.
bool hits(int destroyType, const QVPObject& victim) {
    // The rule is not symmetric for characters: a kDestroyCollision unit hits a character, a
    // kDestroyEnemyCollision unit does not. Units of these two types hit each other.
    const bool character = victim.hasTypeFlag(QVPObject::kTypeCharacter);
    switch (destroyType) {
    case QVPObjectAsset::kDestroyCollision:
        return character || isUnitOfDestroyType(victim, QVPObjectAsset::kDestroyEnemyCollision);
    case QVPObjectAsset::kDestroyEnemyCollision:
        return isUnitOfDestroyType(victim, QVPObjectAsset::kDestroyCollision);
    case QVPObjectAsset::kDestroyAllCollision:
        return character || victim.hasTypeFlag(QVPObject::kTypeUnit);
    // kDestroyNo ends here, so such a dealer hits nothing whatever damage its asset carries.
    default:
        return false;
    }
}

struct Damage {
    // Below 1 the contact does nothing at all; see handleDamageContact.
    int amount;
    // Seconds the victim takes no further damage.
    float delay;
};

// The damage the dealer's asset deals per hit.
Damage damageOf(const QVPObjectAsset& dealer, const QVModelAsset& asset) {
    // A damage component decides first, even for a character, whose invincibility then does not
    // change the amount.
    if (const std::shared_ptr<QVModelComponentDamage> damage = asset.childOfType<QVModelComponentDamage>())
        return {damage->getDamage(), damage->getDamageDelay()};
    // A character without a damage component deals 0, or 99 while invincible. Any other asset
    // without one deals 1 with no delay.
    if (asset.typeId() == QVModelAssetCharacter::staticTypeId())
        return {dealer.isInvincible() ? kInvincibleDamage : 0, 0};
    return {1, 0};
}

} // namespace

// The model must not be null. mCurrentAnimation starts as the table's end iterator, which stands
// for "none shown", so mStateAnimations has to stay declared before it in the class.
QVPObjectAsset::QVPObjectAsset(std::shared_ptr<QVModelObjectAsset> model)
    : QVPObject(model), mSettings(&QVPGameplaySettings::shared()), mCurrentAnimation(mStateAnimations.end()) {
    setPosition(model->getPosition(0, 0));
    setRotation(model->getRotation(0, 0));
    const CCPoint scale = model->getScale(0, 0);
    setScaleX(scale.x);
    setScaleY(scale.y);
    if (std::shared_ptr<QVModelSound> sound = model->getIdleSound())
        mIdleSound = std::make_unique<QVSound>(std::move(sound), QVSound::kWorldGroup);
    const std::shared_ptr<QVModelAsset> asset = model->getAsset();
    // Without an asset the object still has its transform and sound, but no components.
    if (!asset) return;
    for (const std::shared_ptr<QVModelComponent>& child : asset->childrenKindOf<QVModelComponent>()) {
        QVComponent* component = QVComponent::create(child);
        if (!component) continue;
        // The owner is set before the component joins the list, so addComponent receives one that
        // already knows its object.
        component->setOwner(this);
        addComponent(component);
    }
}

// Inside a destructor setState resolves to this class's version, so a subclass override does not
// run. It comes first, so that destroy callbacks find the body, sound and animations still there.
// The body's owner is forgotten because contacts ending now would reach a partly destroyed object.
QVPObjectAsset::~QVPObjectAsset() {
    setState(kStateDestroyed);
    releaseBody(true);
    mIdleSound.reset();
    mCallbacks.clear();
    // These releases balance the retains of attachObject and addStateAnimation; the children's own
    // references belong to CCNode. Table entries may hold a shape without a node.
    for (QVPAnimationObject* node : mAttached) node->release();
    for (const auto& entry : mStateAnimations)
        if (entry.second.node) entry.second.node->release();
}

void QVPObjectAsset::cleanup() {
    // The destructor then finds no body and skips this work. Removal from a parent without cleanup
    // does not come through here, so the body survives it.
    releaseBody(false);
    QVPObject::cleanup();
}

// Unless forgotten first, Box2D's end-of-contact calls inside the
// destruction still reach this object.
void QVPObjectAsset::releaseBody(bool forget) {
    b2Body* body = getBody();
    if (!body) return;
    // Cleared before the destruction, so that code reached from the ending contacts sees no body
    // instead of one being destroyed.
    setBody(nullptr);
    if (forget) forgetPhysicsOwner(*body);
    destroyBody(body);
}

bool QVPObjectAsset::mayOmitBody() const {
    // Every condition must hold. An object at zero velocity still keeps its body when
    // mLinearMovement is false, which is the default.
    return mCollisionType == kNoCollision && mDestroyType == kDestroyNo && mLinearVelocity.getLength() == 0 &&
           mAngularVelocity == 0 && mLinearMovement && !isSpawner();
}

void QVPObjectAsset::createPhysicsBody(b2World& world, bool mayOmit) {
    if (getBody() || getScaleX() == 0 || getScaleY() == 0 || (mayOmit && mayOmitBody())) return;
    const std::shared_ptr<QVModelPolygon> shape = getAssetModel()->getCollisionShape();
    if (!isUsableShape(shape)) return;
    OwnedFixtureDef fixture = ownFixtureDef(*shape, getScaleX(), getScaleY());
    if (!fixture.shape) {
        debugLog("[QVPObjectAsset] - no body for object %u: its shape makes no fixture at scale %g x %g",
                 getModel()->id(), double(getScaleX()), double(getScaleY()));
        return;
    }
    applyModelFixtureSettings(fixture.definition);
    b2BodyDef definition;
    definition.type = b2_staticBody;
    // Uses the node's origin in its parent's space: an origin at (100, 40) points puts the body at
    // (5, 2) metres. Node rotation is clockwise in degrees and Box2D's is counter-clockwise in
    // radians, hence the minus: 90 becomes about -1.57.
    const CCAffineTransform transform = nodeToParentTransform();
    definition.position.Set(transform.tx * kPhysicsScale, transform.ty * kPhysicsScale);
    definition.angle = -(getRotation() * kDegreesToRadians);
    setPhysicsOwner(definition, this);
    b2Body* body = createBody(world, definition);
    if (!body) {
        debugLog("[QVPObjectAsset] - no body for object %u", getModel()->id());
        return;
    }
    // The body is stored only once it has its fixture, so a failure here leaves the object without
    // a body and a later call may try again.
    if (!createFixture(*body, fixture.definition)) {
        destroyBody(body);
        return;
    }
    // A sleeping body would drop out of the simulation while at rest, so sleep is ruled out for
    // good.
    body->SetSleepingAllowed(false);
    body->SetAwake(true);
    setBody(body);
}

void QVPObjectAsset::applyModelFixtureSettings(b2FixtureDef& definition) {
    definition.density = kFixtureDensity;
    definition.friction = mSettings->getFriction();
    definition.restitution = mSettings->getRestitution();
    // A sensor reports contacts but pushes nothing. The owner settings must follow, because for a
    // character they turn the sensor flag off again.
    if (mCollisionType == kNoCollision) definition.isSensor = true;
    applyOwnerFixtureSettings(definition);
}

// For a shape that is not the model's own, density, friction, restitution and the sensor flag stay
// as the polygon's definition gave them.
void QVPObjectAsset::applyFixtureSettings(b2FixtureDef& definition, bool modelShape) {
    if (modelShape)
        applyModelFixtureSettings(definition);
    else
        applyOwnerFixtureSettings(definition);
}

void QVPObjectAsset::applyOwnerFixtureSettings(b2FixtureDef& definition) {
    setPhysicsOwner(definition, this);
    if (hasTypeFlag(kTypeCharacter)) applyCharacterFilter(definition);
}

void QVPObjectAsset::applyCharacterFilter(b2FixtureDef& definition) {
    // Two characters share group -1, and Box2D never lets equal negative groups collide. Against a
    // fixture with Box2D's default filter (category 1, mask 0xFFFF, group 0) both mask tests pass,
    // 1 & 1 and 2 & 0xFFFF, so they collide.
    definition.isSensor = false;
    definition.filter.categoryBits = kCharacterCategory;
    definition.filter.maskBits = kCharacterMask;
    definition.filter.groupIndex = kCharacterGroup;
}

// Inside the world step the replacement waits for the next update.
void QVPObjectAsset::replaceFixture(std::shared_ptr<QVModelPolygon> shape, bool modelShape) {
    b2Body* body = getBody();
    if (!body || !isUsableShape(shape)) return;
    // A usable new request displaces one still waiting, so the last of several made during one
    // step wins.
    mFixturePending = false;
    OwnedFixtureDef fixture = ownFixtureDef(*shape, getScaleX(), getScaleY());
    if (!fixture.shape) return;
    applyFixtureSettings(fixture.definition, modelShape);
    // Box2D refuses fixture changes while the world is locked. Only the shape and its kind are
    // kept; the definition is built anew at the update, with the scale the object has then.
    if (body->GetWorld()->IsLocked()) {
        mFixturePending = true;
        mPendingShape = std::move(shape);
        mPendingModelShape = modelShape;
        return;
    }
    ::replaceFixture(*body, fixture.definition);
}

void QVPObjectAsset::update(float dt) {
    if (mFixturePending) replaceFixture(std::move(mPendingShape), mPendingModelShape);
    QVPObject::update(dt);
    updateIdleSound(dt);
    // Read after the base update, which may change the state and run components. Without a body,
    // activation, sleep, movement and a pending death are all skipped.
    b2Body* body = getBody();
    if (!body) return;
    // The distance is negative for objects behind the characters, so those activate too.
    if (!isActivated() && getActivationDistance() > getPlayDirectionDistance()) activate();
    // Nothing in this class clears mAsleep again, so the sleep is permanent.
    if (!mAsleep && mSleepType == kDistanceBasedSleep && mDistanceTravelled > getMoveDistanceLimit()) mAsleep = true;
    if (mAsleep && body->GetType() != b2_staticBody) {
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
    }
    if (!mFollowsNode)
        moveWithBody(*body, dt);
    else if (getWorldLayer())
        moveBodyToNode(*body);
    // A self-moving object gets its velocity afresh in moveWithBody, so the scale applies once.
    // Otherwise it compounds: with a scale of 0.5, a quarter of the speed is left after two
    // updates.
    body->SetLinearVelocity(mSettings->getVelocityScale() * body->GetLinearVelocity());
    if (mPendingDeath) {
        // Cleared before setState, so that a death requested during the state change is kept for
        // the next update.
        mPendingDeath = false;
        setState(kStateDying);
    }
}

void QVPObjectAsset::moveWithBody(b2Body& body, float dt) {
    // The velocity is given in the object's own frame. With (2, 0) and a rotation of 90 degrees it
    // becomes (0, -2): 64 points per second, or (0, -3.2) metres per second for the body. The
    // distance travelled grows by this intended speed, even if something blocks the body.
    if (mLinearMovement && isActivated() && !mAsleep && isActive()) {
        const CCPoint velocity =
            finiteOrZero(mLinearVelocity.rotateByAngle(CCPointZero, -(getRotation() * kDegreesToRadians)));
        mDistanceTravelled += velocity.getLength() * dt * kVelocityTicks;
        const CCPoint physics = velocity * (kPhysicsScale * kVelocityTicks);
        setBodyVelocity(body, b2Vec2(physics.x, physics.y));
        body.SetAngularVelocity(finiteOrZero(mAngularVelocity) * kAngularVelocityScale);
    } else {
        // The object is not driving itself, so the distance comes from the body's real speed,
        // converted to points.
        mDistanceTravelled += (body.GetLinearVelocity().Length() / kPhysicsScale) * dt;
    }
    const b2Vec2& position = body.GetPosition();
    setPosition(CCPoint(position.x / kPhysicsScale, position.y / kPhysicsScale));
    setRotation(-(body.GetAngle() * kRadiansToDegrees));
}

void QVPObjectAsset::moveBodyToNode(b2Body& body) {
    // Goes through world space into the world layer's space, so a node nested under other moving
    // nodes still puts its body in the right place.
    const CCAffineTransform transform =
        CCAffineTransformConcat(nodeToWorldTransform(), CCAffineTransformInvert(getWorldLayer()->nodeToWorldTransform()));
    setBodyTransform(body, b2Vec2(transform.tx * kPhysicsScale, transform.ty * kPhysicsScale),
                     std::atan2(transform.b, transform.a));
}

void QVPObjectAsset::updateIdleSound(float dt) {
    CCNode* layer = getWorldLayer();
    if (!mIdleSound || !layer) return;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // With a window 960 points wide the range is 780, so an object 390 points from the centre
    // along the play direction plays at volume 0.5.
    const float range = window.width * 0.5f + kIdleSoundMargin;
    const CCPoint centre(window.width / 2 - layer->getPositionX(), window.height / 2 - layer->getPositionY());
    const float away = std::fabs(playDirectionDistance(centre, getPosition()));
    // A distance that is not a number counts as out of range.
    float volume = away <= range ? 1.0f - away / range : 0.0f;
    // The fade starts from the sound's current volume and loses 1 per second, so a sound at 0.5 is
    // silent after half a second.
    if (!getInputController()->isAnyCharacterAlive()) volume = std::max(0.0f, mIdleSound->getVolume() - dt);
    // Only an idle object may start its sound, which fits setState stopping it on leaving that
    // state.
    const bool mayStart = volume > 0 && getState() == kStateIdle;
    if (mIdleSound->getState() == QVSound::kStopped) {
        if (mayStart) mIdleSound->play(true, false);
    } else if (volume == 0) {
        mIdleSound->stop();
    } else if (mIdleSound->getState() != QVSound::kPlaying && mayStart) {
        mIdleSound->play(true, false);
    }
    if (mIdleSound->getState() == QVSound::kPlaying) mIdleSound->setVolume(volume);
}

void QVPObjectAsset::setVisible(bool visible) {
    QVPObject::setVisible(visible);
    // Only the shown animation follows the object; the others in the table stay hidden. The add
    // and remove methods call this with the current visibility to bring a newly shown node into
    // line.
    QVPAnimationObject* shown = getCurrentAnimationNode();
    if (shown && shown->isVisible() != visible) shown->setVisible(visible);
}

void QVPObjectAsset::setState(int state) {
    QVPObject::setState(state);
    if (state != kStateIdle && mIdleSound) mIdleSound->stop();
    if (state == kStateDying) {
        CCObject* child = nullptr;
        CCARRAY_FOREACH(getChildren(), child) {
            if (QVPObject* object = dynamic_cast<QVPObject*>(child)) object->setState(kStateDying);
        }
    } else if (state == kStateDestroyed) {
        // The list is emptied afterwards, so the destructor's second pass through this state does
        // not call the same callbacks again.
        runCallbacks(kDestroyCallback, nullptr);
        mCallbacks.clear();
    }
}

// The world is locked during these callbacks, so they must not create or destroy bodies or
// fixtures directly.
void QVPObjectAsset::beginContact(QVPObject* other) { runCallbacks(kBeginContactCallback, other); }

void QVPObjectAsset::endContact(QVPObject*) {}

void QVPObjectAsset::preSolve(QVPObject*, b2Contact*) {}

void QVPObjectAsset::setMoveDirection(float x, float y) {
    const float length = mLinearVelocity.getLength();
    // Expects a unit vector: velocity (3, 4) with direction (0, 1) becomes (0, 5), while (0, 2)
    // would double the speed. A zero velocity stays zero.
    mLinearVelocity = CCPoint(x * length, y * length);
}

void QVPObjectAsset::spawn() {}

float QVPObjectAsset::getActivationDistance() { return kBaseActivationDistance; }

// With this limit a distance-based sleeper falls asleep at the first update that finds it has
// moved at all.
float QVPObjectAsset::getMoveDistanceLimit() { return 0.0f; }

void QVPObjectAsset::updateBoundingRect() {}

bool QVPObjectAsset::isSolid() { return true; }

bool QVPObjectAsset::isInvincible() const { return false; }

void QVPObjectAsset::setShootPressed(bool pressed) {
    mShootPressed = pressed;
    if (mResetShotTimerOnPress) mShotTimer = 0;
}

std::shared_ptr<QVModelObjectAsset> QVPObjectAsset::getAssetModel() const {
    // The static cast holds because the constructor accepts only this model type. The result is
    // null once dropModel has run.
    return std::static_pointer_cast<QVModelObjectAsset>(getModel());
}

// State animations.

void QVPObjectAsset::addStateAnimation(int key, QVPAnimationObject* node, std::shared_ptr<QVModelPolygon> shape) {
    if (!node && !shape) return;
    if (node) {
        // Retained before leaving its old parent, whose reference may be the last one. This
        // reference belongs to the table.
        node->retain();
        node->removeFromParentAndCleanup(false);
        addChild(node);
    }
    // A multimap inserts after existing equal keys, so the newest entry is the last of its range.
    // Iterators to other entries stay valid, which lets mCurrentAnimation survive insertions.
    const StateAnimations::iterator added = mStateAnimations.insert({key, StateAnimation{node, std::move(shape)}});
    // With key 2 shown, a new entry with key 1 or 2 takes over, while one with key 4 is added
    // hidden.
    if (mCurrentAnimation == mStateAnimations.end() || mCurrentAnimation->first >= key) {
        if (QVPAnimationObject* shown = getCurrentAnimationNode()) shown->setVisible(false);
        showAnimation(added);
    } else if (node) {
        node->setVisible(false);
    }
    setVisible(isVisible());
}

void QVPObjectAsset::removeStateAnimation(int key, QVPAnimationObject* node, std::shared_ptr<QVModelPolygon> shape) {
    if (!node && !shape) return;
    const auto range = mStateAnimations.equal_range(key);
    const auto found = std::find_if(range.first, range.second, [&](const StateAnimations::value_type& entry) {
        // Both node and shape must match what was added; otherwise nothing is removed.
        return entry.second.node == node && entry.second.shape == shape;
    });
    if (found == range.second) return;
    if (node && node->getParent() == this) removeChild(node, false);
    // Compared before the erase, which invalidates the iterator.
    const bool wasCurrent = found == mCurrentAnimation;
    mStateAnimations.erase(found);
    if (node) node->release();
    if (wasCurrent) showFallbackAnimation();
    setVisible(isVisible());
}

// Key 0 has no fallback of its own: with only key-0 entries left, none is shown.
void QVPObjectAsset::showFallbackAnimation() {
    mCurrentAnimation = mStateAnimations.end();
    if (mStateAnimations.empty()) {
        // With no entries left, the body returns to the model's own collision shape.
        replaceFixture(getAssetModel()->getCollisionShape(), true);
        return;
    }
    for (int key : kFallbackKeys) {
        const auto range = mStateAnimations.equal_range(key);
        if (range.first == range.second) continue;
        // The last entry of the range is the newest with that key.
        showAnimation(std::prev(range.second));
        return;
    }
}

void QVPObjectAsset::showAnimation(StateAnimations::iterator entry) {
    mCurrentAnimation = entry;
    // A rotation mapper's node becomes the shown one without being started here.
    if (entry->second.node && entry->first != kRotationMapperAnimation) entry->second.node->play();
    // An entry without a shape leaves the body's present fixture alone.
    if (entry->second.shape) replaceFixture(entry->second.shape, isModelShape(entry->second.shape));
}

bool QVPObjectAsset::isModelShape(const std::shared_ptr<QVModelPolygon>& shape) const {
    // Compares identity, not geometry: an equal polygon held in another object does not count.
    return shape == getAssetModel()->getCollisionShape();
}

// Adds a fixture beside those the body has, with the settings replaceFixture would use, but does
// not wait for a running step. Returns null when there is no body or usable shape.
b2Fixture* QVPObjectAsset::createShapeFixture(const std::shared_ptr<QVModelPolygon>& shape) {
    b2Body* body = getBody();
    if (!body || !isUsableShape(shape)) return nullptr;
    OwnedFixtureDef fixture = ownFixtureDef(*shape, getScaleX(), getScaleY());
    if (!fixture.shape) return nullptr;
    applyFixtureSettings(fixture.definition, isModelShape(shape));
    return createFixture(*body, fixture.definition);
}

QVPAnimationObject* QVPObjectAsset::getCurrentAnimationNode() const {
    return mCurrentAnimation == mStateAnimations.end() ? nullptr : mCurrentAnimation->second.node;
}

int QVPObjectAsset::getCurrentAnimationKey() const {
    // Tells "none shown" (-1) from an entry that has only a shape, for which
    // getCurrentAnimationNode also returns null.
    return mCurrentAnimation == mStateAnimations.end() ? -1 : mCurrentAnimation->first;
}

void QVPObjectAsset::attachObject(QVPAnimationObject* object) {
    // A second attach of the same object is ignored, which keeps one retain for the one release in
    // detachObject.
    if (!object || mAttached.count(object)) return;
    object->retain();
    object->removeFromParentAndCleanup(false);
    addChild(object);
    object->play();
    object->setVisible(true);
    mAttached.insert(object);
}

void QVPObjectAsset::detachObject(QVPAnimationObject* object) {
    // An object that was not attached, null included, ends here, so nothing is released twice.
    if (!mAttached.erase(object)) return;
    // The object may have moved to another parent since, which then keeps it.
    if (object->getParent() == this) removeChild(object, false);
    object->release();
}

// Callbacks.

void QVPObjectAsset::addCallback(int kind, CCObject* target, SEL_ObjectCallback operation) {
    // The target is not retained, so it has to remove its callbacks before it dies. Adding the
    // same callback twice makes it run twice.
    mCallbacks.push_back(Callback{kind, target, operation});
}

void QVPObjectAsset::removeCallback(CCObject* target) {
    // A target registered for two callbacks needs two calls to be gone.
    const auto found = std::find_if(mCallbacks.begin(), mCallbacks.end(),
                                    [target](const Callback& callback) { return callback.target == target; });
    if (found != mCallbacks.end()) mCallbacks.erase(found);
}

// Over a copy, so that a callback may add or remove callbacks; one removed
// meanwhile is not called.
void QVPObjectAsset::runCallbacks(int kind, QVPObject* other) {
    const std::vector<Callback> callbacks = mCallbacks;
    for (const Callback& callback : callbacks) {
        if (callback.kind != kind || !callback.target || !callback.operation) continue;
        if (std::find(mCallbacks.begin(), mCallbacks.end(), callback) == mCallbacks.end()) continue;
        (callback.target->*callback.operation)(this, other);
    }
}

bool QVPObjectAsset::Callback::operator==(const Callback& other) const {
    return kind == other.kind && target == other.target && operation == other.operation;
}

// Damage.

// A victim that is hit loses health; one without health dies.
void QVPObjectAsset::handleDamageContact(QVPObjectAsset* dealer, QVPObject* victim) {
    // A dealer that has only requested its death is not yet in the dying state and still deals
    // damage. Two units destroying each other are therefore both hit, whichever direction is
    // handled first.
    if (!dealer || !victim || dealer->isSpawner() || victim->isSpawner() || dealer->getState() == kStateDying) return;
    const std::shared_ptr<QVModelAsset> asset = dealer->getAssetModel()->getAsset();
    if (!asset) return;
    const Damage damage = damageOf(*dealer, *asset);
    if (damage.amount < 1) return;
    QVPObjectAsset* target = dynamic_cast<QVPObjectAsset*>(victim);
    if (!target || (target->hasTypeFlag(kTypeCharacter) && target->isInvincible())) return;
    // The dealer's destroy type decides, and only this victim is affected; damage the other way
    // needs a call with the roles swapped.
    if (!hits(dealer->mDestroyType, *target)) return;
    if (QVComponentHealth* health = target->getHealthComponent())
        health->applyDamage(damage.amount, damage.delay);
    else
        target->requestDeath();
}
