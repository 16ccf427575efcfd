#pragma once

#include "player/world/GLESDebugDraw.h"

#include <box2d/box2d.h>

// A world without gravity holding one static 2 × 2 box, whose shapes and
// joints its debug draw draws.
struct DebugDrawnWorld {
    explicit DebugDrawnWorld(const b2Vec2& boxCentre) {
        debugDraw.SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
        world.SetDebugDraw(&debugDraw);
        b2BodyDef definition;
        definition.position = boxCentre;
        b2PolygonShape shape;
        shape.SetAsBox(1, 1);
        world.CreateBody(&definition)->CreateFixture(&shape, 1);
    }

    b2World world{b2Vec2(0, 0)};
    GLESDebugDraw debugDraw;
};
