#pragma once

#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/objects/QVModelComponent.h"

// A world scene's own forced forward speed: from the minimum up to the maximum
// by the increase.
class QVModelComponentForcedMovement : public QVModelClass<QVModelComponentForcedMovement, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentForcedMovement";
    static constexpr const char* kDefaultName = "Forced Movement";

    using QVModelClass::QVModelClass;
    QVModelComponentForcedMovement(const QVModelComponentForcedMovement& source) : QVModelClass(source) {}

    float getForceMin() const { return mForceMin->value(); }
    float getForceMax() const { return mForceMax->value(); }
    float getForceIncrease() const { return mForceIncrease->value(); }

private:
    // The editor's records carry the name as spelt here.
    QVAttributeSlot<QVAttributeFloat> mForceMin{this, "Froce Min", qvDefault(3.0f)};
    QVAttributeSlot<QVAttributeFloat> mForceMax{this, "Force Max", qvDefault(10.0f)};
    QVAttributeSlot<QVAttributeFloat> mForceIncrease{this, "Force Increase", qvDefault(0.1f)};
};
