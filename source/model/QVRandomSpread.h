#pragma once

#include "CCRandom.h"

// One draw of the process-wide generator: uniform over
// [value - variableValue, value + variableValue] in 32768 steps.
inline float randomSpread(float value, float variableValue) {
    const float r = static_cast<float>(cocos2d::random15());
    return (r / cocos2d::RANDOM15_MAX * 2.0f - 1.0f) * variableValue + value;
}
