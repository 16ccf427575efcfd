#pragma once

#include "../world/WorldObjectFixture.h"
#include "support/engine/RecordingDrawingBackend.h"

#include "player/QVPSettingsController.h"
#include "player/world/QVPObject.h"

#include "CCTexture2D.h"

#include <box2d/box2d.h>

#include <vector>

// An object whose fixtures block light (or not), for the light's rays.
class LightObstacle : public QVPObject {
public:
    explicit LightObstacle(bool blocks = true) : QVPObject(nullptr), mBlocks(blocks) {}
    bool blocksLight() const override { return mBlocks; }

private:
    bool mBlocks;
};

// The world fixture with a recording drawing backend, the "/fx/" media of
// the effects (white) in the data folder and a device that is not slow.
class EffectFixture : public WorldObjectFixture {
protected:
    void SetUp() override {
        WorldObjectFixture::SetUp();
        for (const char* file : {"data/fx/lightMap.png", "data/fx/trailMap.png", "data/fx/flagMap.png"})
            folder.writePng(file, 4, 4, cocos2d::ccc4(255, 255, 255, 255));
        QVPSettingsController::shared()->setSlowDevice(false);
    }

    // The array draws of one visit of the node.
    const std::vector<RecordingDrawingBackend::ArrayDraw>& drawsOf(cocos2d::CCNode& node) {
        backend.clear();
        node.visit();
        return backend.arrayDraws();
    }

    // A static body at the centre (physics units) with one box or circle fixture of the owner.
    b2Body* addBox(const b2Vec2& centre, const b2Vec2& half, QVPObject& owner, bool sensor = false) {
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y);
        return addBody(centre, shape, owner, sensor);
    }
    b2Body* addCircle(const b2Vec2& centre, float radius, QVPObject& owner) {
        b2CircleShape shape;
        shape.m_radius = radius;
        return addBody(centre, shape, owner, false);
    }

    RecordingDrawingBackend backend;
    LightObstacle obstacle;

private:
    b2Body* addBody(const b2Vec2& centre, const b2Shape& shape, QVPObject& owner, bool sensor) {
        b2BodyDef definition;
        definition.position = centre;
        definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
        b2Body* body = world.CreateBody(&definition);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = sensor;
        fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
        body->CreateFixture(&fixture);
        return body;
    }
};
