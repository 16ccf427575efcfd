#pragma once

#include "model/QVAnimationCurve.h"
#include "model/QVBaseAttribute.h"

// The attribute runs from 0 to value over one second in that state, then
// holds the value.
inline void animateAttribute(QVBaseAttribute* attribute, int state, float value) {
    auto* curve = new QVAnimationCurve;
    curve->addPoint(0, 0);
    curve->addPoint(value, 1);
    attribute->setAnimations({curve}, state);
}
