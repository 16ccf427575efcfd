/*
 * Defines the flag as a wave object with its own set of default values; the wave template supplies
 * the rest.
 */
#pragma once

#include "model/objects/QVBaseModelObjectWave.h"

// Passed to the wave template as a type, so these values stay apart from those of other wave
// objects.
struct QVFlagDefaults {
    static constexpr float kStartWidth = 50;
    static constexpr float kEndWidth = 50;
    static constexpr float kSpeed = 100;
    static constexpr float kLength = 200;
    static constexpr float kWaveHeight = 100;
    static constexpr float kWaveLength = 100;
};

// A waving flag placed in a world.
class QVModelObjectFlag : public QVModelClass<QVModelObjectFlag, QVBaseModelObjectWave<QVFlagDefaults>> {
public:
    static constexpr const char* kClassName = "QVModelObjectFlag";
    static constexpr const char* kDefaultName = "Flag";

    using QVModelClass::QVModelClass;
};
