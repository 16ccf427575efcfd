/*
 * Defines the trail as the shared wave object set up with its own table of defaults.
 */
#pragma once

#include "model/objects/QVBaseModelObjectWave.h"

// Handed to the wave base as a template argument, so the values are fixed at compile time and take
// no space in a trail object.
struct QVTrailDefaults {
    static constexpr float kStartWidth = 15;
    static constexpr float kEndWidth = 5;
    static constexpr float kSpeed = 50;
    static constexpr float kLength = 300;
    static constexpr float kWaveHeight = 0;
    static constexpr float kWaveLength = 50;
};

// A trail that follows its object through a world.
class QVModelObjectTrail : public QVModelClass<QVModelObjectTrail, QVBaseModelObjectWave<QVTrailDefaults>> {
public:
    static constexpr const char* kClassName = "QVModelObjectTrail";
    static constexpr const char* kDefaultName = "Trail";

    using QVModelClass::QVModelClass;
};
