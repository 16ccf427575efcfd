#pragma once

#include "../world/WorldObjectFixture.h"
#include "support/engine/RecordingDrawingBackend.h"
#include "support/world/LightObstacle.h"

#include "player/QVPSettingsController.h"
#include "player/world/QVPObject.h"

#include "CCTexture2D.h"

#include <box2d/box2d.h>

#include <vector>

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
    b2Body* addBox(const b2Vec2& centre, const b2Vec2& half, LightObstacle& owner, bool sensor = false) {
        return owner.addBox(world, centre, half, sensor);
    }
    b2Body* addCircle(const b2Vec2& centre, float radius, LightObstacle& owner) {
        b2CircleShape shape;
        shape.m_radius = radius;
        return owner.addBody(world, centre, shape);
    }

    RecordingDrawingBackend backend;
    LightObstacle obstacle;
};
