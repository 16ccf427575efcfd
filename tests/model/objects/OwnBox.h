#pragma once

#include "model/game/QVModelPolygon.h"
#include "model/objects/QVModelObject.h"

#include "CCGeometry.h"

#include <vector>

// The corners of an object's collision shape in their order; none without one.
inline std::vector<cocos2d::CCPoint> cornersOf(const QVBaseModelObject& object) {
    std::vector<cocos2d::CCPoint> corners;
    if (const auto shape = object.getCollisionShape()) {
        for (int i = 0; i < shape->pointCount(); ++i) {
            corners.push_back(shape->pointAt(i));
        }
    }
    return corners;
}

// A square box of that side around (0, 0), as makeBox gives it.
inline std::vector<cocos2d::CCPoint> boxOf(float side) {
    const float half = side / 2;
    return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}
