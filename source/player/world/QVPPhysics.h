#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>

class QVPObject;

// The world's Box2D glue. Bodies and fixtures of a runtime object carry the
// object as their user data. Inside b2World::Step (contact callbacks
// included) nothing may create, destroy, enable, retype or move a body,
// fixture or joint: the functions below check the world's lock, refuse with
// a log line what cannot wait, and defer a body's destruction to the end of
// the step. They also keep values Box2D asserts on (non-finite numbers, a
// joint of a body with itself) away from it, with a log line. A dynamic
// body whose fixtures have no density weighs 1 kg, so that gravity moves it.

// How far from the origin (physics units) package values may place a body,
// and how fast (physics units per second) they may drive it: Box2D's time of
// impact crawls for bodies 10^10 units out, and no game goes this far.
constexpr float kPhysicsCoordinateBound = 1e6f;
constexpr float kPhysicsVelocityBound = 1e6f;

// Each finite axis held within the bound; others stay as they are, for the
// checks that refuse them.
b2Vec2 boundedVector(const b2Vec2& vector, float bound);

// The runtime object a body, fixture or joint belongs to; null for none.
template <class Part>
QVPObject* physicsOwner(Part* part) {
    return part ? reinterpret_cast<QVPObject*>(part->GetUserData().pointer) : nullptr;
}

template <class Definition>
void setPhysicsOwner(Definition& definition, QVPObject* owner) {
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(owner);
}

// Clears the user data of the body and of its fixtures: later callbacks of
// this body reach no object.
void forgetPhysicsOwner(b2Body& body);

// Steps the world and then destroys the bodies whose destruction was asked
// for during the step. Every world steps through here.
void stepWorld(b2World& world, float timeStep, int velocityIterations, int positionIterations);

// Null, with a log line, inside the step or when a number of the
// definition is not finite (or a damping is negative). The position and
// velocity are held within their bounds, a position with a log line.
b2Body* createBody(b2World& world, const b2BodyDef& definition);
// Inside the step the body loses its owner at once and goes right after the step.
void destroyBody(b2Body* body);

// Null, with a log line, inside the step, without a shape or for a
// non-finite friction, restitution or density.
b2Fixture* createFixture(b2Body& body, const b2FixtureDef& definition);
// Destroys the fixture when it is still one of the body's; false, with a log
// line, inside the step.
bool destroyFixture(b2Body& body, b2Fixture* fixture);
// Destroys the body's first fixture and creates the new one. False, with no
// change and no log line, inside the step: the owner retries at its next
// update. Also false when the new fixture is refused.
bool replaceFixture(b2Body& body, const b2FixtureDef& definition);

// False, with a log line, inside the step, for a non-finite position or
// angle, or (joints) for a joint of a body with itself.
bool setBodyEnabled(b2Body& body, bool enabled);
bool setBodyType(b2Body& body, b2BodyType type);
// The position is held within its bound, with a log line.
bool setBodyTransform(b2Body& body, const b2Vec2& position, float angle);
// The velocity held within its bound; an axis that is not finite keeps the
// body's own value.
void setBodyVelocity(b2Body& body, const b2Vec2& velocity);
b2Joint* createJoint(b2World& world, const b2JointDef& definition);

// Told by Box2D of the joints that go with their body, which then hand
// their joint to onJointGone (the input controller drops its motor).
class QVPDestructionListener : public b2DestructionListener {
public:
    explicit QVPDestructionListener(std::function<void(b2Joint*)> onJointGone);
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    std::function<void(b2Joint*)> m_onJointGone;
};
