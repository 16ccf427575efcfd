/*
 * Lets a world scene carry two deletion distances, one for behind the view and one for the sides,
 * read as plain floats.
 */
#pragma once

#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/objects/QVModelComponent.h"

// A world scene's own distances behind and beside the view past which objects go.
class QVModelComponentDeletionThreshold : public QVModelClass<QVModelComponentDeletionThreshold, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentDeletionThreshold";
    static constexpr const char* kDefaultName = "Object Deletion Threshold";

    using QVModelClass::QVModelClass;
    // Leaves the slots to their initializers, which bind them to the new component.
    QVModelComponentDeletionThreshold(const QVModelComponentDeletionThreshold& source) : QVModelClass(source) {}

    float getBackDeletionThreshold() const { return mBackDeletionThreshold->value(); }
    float getSidesDeletionThreshold() const { return mSidesDeletionThreshold->value(); }

private:
    // Without a value of its own, a component answers 300 behind and 550 beside, so objects may
    // stray further sideways.
    QVAttributeSlot<QVAttributeFloat> mBackDeletionThreshold{this, "Back Deletion Threshold", qvDefault(300.0f)};
    QVAttributeSlot<QVAttributeFloat> mSidesDeletionThreshold{this, "Sides Deletion Threshold", qvDefault(550.0f)};
};
