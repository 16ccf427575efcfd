/*
 * Describes a teleport through attribute slots that register under their display names, and
 * through getters that read the slot's value at each call. The box and the fixed size of 60 x 60
 * come from the parent template.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/game/QVModelAsset.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVOwnBoxObject.h"

// A sensor area in a world that moves an entering object to another teleport
// of its group within the search radius. Copies share the source's box.
class QVModelObjectTeleport
    : public QVModelClass<QVModelObjectTeleport, QVOwnBoxObject<QVModelObjectAsset, 60, 60>> {
public:
    static constexpr const char* kClassName = "QVModelObjectTeleport";
    static constexpr const char* kDefaultName = "Portal";

    using QVModelClass::QVModelClass;
    // Hands the source's shape to the parent constructor that shares it. Both objects then hold
    // the same polygon, so a change made to it through one shows in the other, and it lives until
    // its last holder is gone. The parent's plain copy constructor would make a new box instead.
    QVModelObjectTeleport(const QVModelObjectTeleport& source)
        : QVModelClass(source, source.getCollisionShape()) {}

    // A float holds whole ids exactly up to 16777216; beyond that, neighbouring ids can become
    // equal.
    float getGroupId() const { return mGroupId->value(); }
    bool isDeleteInputObject() const { return mDeleteInputObject->value(); }
    bool isSingleUse() const { return mSingleUse->value(); }
    bool isExitOnly() const { return mExitOnly->value(); }
    float getSearchRadius() const { return mSearchRadius->value(); }

private:
    QVAttributeSlot<QVAttributeFloat> mGroupId{this, "Group ID"};
    QVAttributeSlot<QVAttributeBool> mDeleteInputObject{this, "Delete Input Object", qvDefault(true)};
    QVAttributeSlot<QVAttributeBool> mSingleUse{this, "Single Use", qvDefault(true)};
    QVAttributeSlot<QVAttributeBool> mExitOnly{this, "Exit Only"};
    QVAttributeSlot<QVAttributeFloat> mSearchRadius{this, "Search Radius", qvDefault(600.0f)};
};
