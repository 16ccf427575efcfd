#pragma once

#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/game/QVModelAsset.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVOwnBoxObject.h"

// A sensor area in a world that lets a number of objects through and acts on
// each one that enters after them.
class QVModelObjectGatekeeper
    : public QVModelClass<QVModelObjectGatekeeper, QVOwnBoxObject<QVModelObjectAsset, 60, 60>> {
public:
    static constexpr const char* kClassName = "QVModelObjectGatekeeper";
    static constexpr const char* kDefaultName = "Gatekeeper";

    using QVModelClass::QVModelClass;
    QVModelObjectGatekeeper(const QVModelObjectGatekeeper& source) : QVModelClass(source) {}

    float getPassedAmount() const { return mPassedAmount->value(); }

private:
    QVAttributeSlot<QVAttributeFloat> mPassedAmount{this, "Passed Amount", qvDefault(1.0f)};
};
