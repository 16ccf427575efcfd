#pragma once

#include <box2d/box2d.h>

// The same body in a bare world of its own, for the raw-step baselines:
// type, place, velocities, flags and every fixture, sleeping forbidden.
inline void copyBody(b2World& raw, const b2Body& body) {
    b2BodyDef definition;
    definition.type = body.GetType();
    definition.position = body.GetPosition();
    definition.angle = body.GetAngle();
    definition.linearVelocity = body.GetLinearVelocity();
    definition.angularVelocity = body.GetAngularVelocity();
    definition.bullet = body.IsBullet();
    definition.fixedRotation = body.IsFixedRotation();
    definition.gravityScale = body.GetGravityScale();
    definition.enabled = body.IsEnabled();
    definition.allowSleep = false;
    b2Body* copy = raw.CreateBody(&definition);
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2FixtureDef shape;
        shape.shape = fixture->GetShape();
        shape.density = fixture->GetDensity();
        shape.friction = fixture->GetFriction();
        shape.restitution = fixture->GetRestitution();
        shape.isSensor = fixture->IsSensor();
        shape.filter = fixture->GetFilterData();
        copy->CreateFixture(&shape);
    }
}
