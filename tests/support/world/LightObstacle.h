#pragma once

#include "player/world/QVPObject.h"

#include <box2d/box2d.h>

#include <cstdint>

// An object whose fixtures block light (or not), for the light's rays.
class LightObstacle : public QVPObject {
public:
    explicit LightObstacle(bool blocks = true) : QVPObject(nullptr), mBlocks(blocks) {}
    bool blocksLight() const override { return mBlocks; }

    // A static body at the centre (physics units) with one fixture of the shape owned by this object.
    b2Body* addBody(b2World& world, const b2Vec2& centre, const b2Shape& shape, bool sensor = false) {
        b2BodyDef definition;
        definition.position = centre;
        definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        b2Body* body = world.CreateBody(&definition);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = sensor;
        fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        body->CreateFixture(&fixture);
        return body;
    }
    b2Body* addBox(b2World& world, const b2Vec2& centre, const b2Vec2& half, bool sensor = false) {
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y);
        return addBody(world, centre, shape, sensor);
    }

private:
    bool mBlocks;
};
