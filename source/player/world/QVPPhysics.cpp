/*
 * Puts checks in front of the Box2D calls that change a world. Definitions are tested for finite
 * numbers first and positions and velocities are clamped afterwards, because the clamp lets
 * non-finite values through. While a world is locked most changes are refused, but destroyBody
 * puts the body in a queue shared by all worlds, and stepWorld empties that world's part of it
 * once the step has returned. Changes to fixtures or to the body type end in keepMass, since they
 * can alter the mass.
 */
#include "player/world/QVPPhysics.h"

#include "DebugLog.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Bodies whose objects went during a step, with their world; main thread only.
std::vector<std::pair<b2World*, b2Body*>>& deferredBodies() {
    // One list serves every world, so each entry carries its world and stepWorld can leave the
    // bodies of other worlds alone.
    static std::vector<std::pair<b2World*, b2Body*>> bodies;
    return bodies;
}

// True, with a log line naming what was refused, inside the step.
bool refusedInStep(const b2World& world, const char* what) {
    if (!world.IsLocked()) return false;
    debugLog("[QVPPhysics] - %s refused inside the world step", what);
    return true;
}

bool refusedNotFinite(bool finite, const char* what) {
    if (finite) return false;
    debugLog("[QVPPhysics] - %s refused: a value is not finite", what);
    return true;
}

bool refusedWithoutShape(const b2FixtureDef& definition, const char* what) {
    if (definition.shape) return false;
    debugLog("[QVPPhysics] - %s refused: no shape", what);
    return true;
}

// Validity is tested as well as the sign, because positive infinity would pass the sign test
// alone.
bool isDamping(float value) { return b2IsValid(value) && value >= 0.0f; }

bool isFinite(const b2BodyDef& definition) {
    return definition.position.IsValid() && b2IsValid(definition.angle) && definition.linearVelocity.IsValid() &&
           b2IsValid(definition.angularVelocity) && isDamping(definition.linearDamping) &&
           isDamping(definition.angularDamping) && b2IsValid(definition.gravityScale);
}

bool isFinite(const b2FixtureDef& definition) {
    return b2IsValid(definition.friction) && b2IsValid(definition.restitution) && b2IsValid(definition.density) &&
           b2IsValid(definition.restitutionThreshold);
}

// The position within the coordinate bound, with a log line when it was beyond.
b2Vec2 boundedPosition(const b2Vec2& position, const char* what) {
    const b2Vec2 bounded = boundedVector(position, kPhysicsCoordinateBound);
    // A NaN differs even from itself, so without the IsValid test a non-finite position would be
    // logged as held although it was not changed. For (2e6, 5) the result is (1e6, 5), with a log
    // line.
    if (!(bounded == position) && position.IsValid())
        debugLog("[QVPPhysics] - %s: (%g, %g) is held at the coordinate bound", what, double(position.x),
                 double(position.y));
    return bounded;
}

float finiteOr(float value, float fallback) { return b2IsValid(value) ? value : fallback; }

// Box2D 2.4 leaves a dynamic body whose fixtures have no density without
// mass, and then neither gravity nor a force moves it: such a body weighs
// 1 kg, without rotational inertia.
void keepMass(b2Body& body) {
    // Box2D can discard a mass set by hand when it recalculates the body, so callers run this
    // after each fixture or type change. A body that already has mass keeps it.
    if (body.GetType() != b2_dynamicBody || body.GetMass() > 0) return;
    b2MassData data;
    data.mass = 1;
    data.center.SetZero();
    // Box2D gives a body with zero inertia no angular response, so torques do not turn it.
    data.I = 0;
    body.SetMassData(&data);
}

} // namespace

b2Vec2 boundedVector(const b2Vec2& vector, float bound) {
    // Each axis is clamped by itself, so a vector may change direction: with a bound of 10, (-30,
    // 2) becomes (-10, 2). Infinity is passed on unclamped, otherwise it would turn into a valid
    // number and escape the later checks. The bound must not be negative, as std::clamp needs its
    // limits in order.
    const auto held = [bound](float value) { return b2IsValid(value) ? std::clamp(value, -bound, bound) : value; };
    return b2Vec2(held(vector.x), held(vector.y));
}

void forgetPhysicsOwner(b2Body& body) {
    // Body and fixtures each hold their own copy of the pointer, and physicsOwner reads it from
    // whichever part it is given, so all of them are cleared.
    body.GetUserData().pointer = 0;
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixture->GetUserData().pointer = 0;
}

void stepWorld(b2World& world, float timeStep, int velocityIterations, int positionIterations) {
    world.Step(timeStep, velocityIterations, positionIterations);
    std::vector<std::pair<b2World*, b2Body*>>& deferred = deferredBodies();
    // Moves this world's entries to the tail and keeps the order within both groups. Stepping A
    // with the queue (A,1), (B,2), (A,3) destroys bodies 1 and 3 in that order and leaves (B,2)
    // queued.
    const auto mine = std::stable_partition(deferred.begin(), deferred.end(),
                                            [&world](const auto& entry) { return entry.first != &world; });
    for (auto entry = mine; entry != deferred.end(); ++entry) world.DestroyBody(entry->second);
    deferred.erase(mine, deferred.end());
}

b2Body* createBody(b2World& world, const b2BodyDef& definition) {
    if (refusedInStep(world, "body creation") || refusedNotFinite(isFinite(definition), "body creation"))
        return nullptr;
    // The caller's definition is const, so the clamped values go into a copy. Box2D reads it only
    // during CreateBody, so a local is enough.
    b2BodyDef bounded = definition;
    bounded.position = boundedPosition(definition.position, "body creation");
    bounded.linearVelocity = boundedVector(definition.linearVelocity, kPhysicsVelocityBound);
    return world.CreateBody(&bounded);
}

void destroyBody(b2Body* body) {
    if (!body) return;
    b2World* world = body->GetWorld();
    if (!world->IsLocked()) {
        world->DestroyBody(body);
        return;
    }
    // Contact callbacks may still come for this body before the step ends, so its owner is cleared
    // now and not when the body is destroyed.
    forgetPhysicsOwner(*body);
    std::vector<std::pair<b2World*, b2Body*>>& deferred = deferredBodies();
    const std::pair<b2World*, b2Body*> entry(world, body);
    // Asking twice within one step must leave one entry, or stepWorld would pass the same body to
    // DestroyBody twice.
    if (std::find(deferred.begin(), deferred.end(), entry) == deferred.end()) deferred.push_back(entry);
}

b2Fixture* createFixture(b2Body& body, const b2FixtureDef& definition) {
    if (refusedInStep(*body.GetWorld(), "fixture creation") ||
        refusedNotFinite(isFinite(definition), "fixture creation") ||
        refusedWithoutShape(definition, "fixture creation"))
        return nullptr;
    // Box2D clones the shape, so the one in the definition remains the caller's.
    b2Fixture* fixture = body.CreateFixture(&definition);
    keepMass(body);
    return fixture;
}

bool destroyFixture(b2Body& body, b2Fixture* fixture) {
    if (!fixture || refusedInStep(*body.GetWorld(), "fixture destruction")) return false;
    // The given pointer is only compared with the body's own fixtures and not read until a match
    // is found; without a match the result is false and nothing changes.
    for (b2Fixture* own = body.GetFixtureList(); own; own = own->GetNext()) {
        if (own != fixture) continue;
        body.DestroyFixture(fixture);
        keepMass(body);
        return true;
    }
    return false;
}

bool replaceFixture(b2Body& body, const b2FixtureDef& definition) {
    if (body.GetWorld()->IsLocked() || refusedNotFinite(isFinite(definition), "fixture replacement") ||
        refusedWithoutShape(definition, "fixture replacement"))
        return false;
    // All checks come before this line, so a refused definition leaves the old fixture in place.
    // Only the head of the list goes, which in Box2D is the fixture created last; others stay.
    if (b2Fixture* first = body.GetFixtureList()) body.DestroyFixture(first);
    const bool created = body.CreateFixture(&definition) != nullptr;
    keepMass(body);
    return created;
}

bool setBodyEnabled(b2Body& body, bool enabled) {
    if (refusedInStep(*body.GetWorld(), "enabling a body")) return false;
    body.SetEnabled(enabled);
    return true;
}

bool setBodyType(b2Body& body, b2BodyType type) {
    if (refusedInStep(*body.GetWorld(), "changing a body's type")) return false;
    body.SetType(type);
    // A body that turns dynamic without any density gets its 1 kg here; for other types the call
    // does nothing.
    keepMass(body);
    return true;
}

bool setBodyTransform(b2Body& body, const b2Vec2& position, float angle) {
    if (refusedInStep(*body.GetWorld(), "moving a body") ||
        refusedNotFinite(position.IsValid() && b2IsValid(angle), "moving a body"))
        return false;
    body.SetTransform(boundedPosition(position, "moving a body"), angle);
    return true;
}

void setBodyVelocity(b2Body& body, const b2Vec2& velocity) {
    const b2Vec2& own = body.GetLinearVelocity();
    // Bad axes are replaced before the clamp. A request of (NaN, 3) for a body moving at (4, 0)
    // gives (4, 3). There is no lock check, because Box2D lets velocities be set during a step.
    const b2Vec2 finite(finiteOr(velocity.x, own.x), finiteOr(velocity.y, own.y));
    body.SetLinearVelocity(boundedVector(finite, kPhysicsVelocityBound));
}

b2Joint* createJoint(b2World& world, const b2JointDef& definition) {
    if (refusedInStep(world, "joint creation")) return nullptr;
    if (!definition.bodyA || !definition.bodyB || definition.bodyA == definition.bodyB) {
        debugLog("[QVPPhysics] - joint creation refused: it needs two different bodies");
        return nullptr;
    }
    // Passed by address and not copied: Box2D casts the definition to the joint type it names, and
    // a plain b2JointDef copy would lose the derived fields.
    return world.CreateJoint(&definition);
}

QVPDestructionListener::QVPDestructionListener(std::function<void(b2Joint*)> onJointGone)
    : m_onJointGone(std::move(onJointGone)) {}

void QVPDestructionListener::SayGoodbye(b2Joint* joint) {
    // Calling an empty std::function throws, hence the test. Box2D frees the joint after this
    // returns, so the receiver must drop its pointer and not keep it.
    if (m_onJointGone) m_onJointGone(joint);
}

// A fixture going with its body needs nothing: its owner is the body's.
void QVPDestructionListener::SayGoodbye(b2Fixture*) {}
