/*
 * Stores a link to one animation as model data and hands it out; no frame is worked out here.
 */
#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeSlot.h"
#include "model/objects/QVModelComponent.h"

#include <memory>

// An animation whose frame follows the rotation of the owner's body.
class QVModelComponentRotationMapper : public QVModelClass<QVModelComponentRotationMapper, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentRotationMapper";
    static constexpr const char* kDefaultName = "Rotation Mapper";

    using QVModelClass::QVModelClass;
    // Names only the base, so the slot is built by its own initialiser, with the copy as owner.
    QVModelComponentRotationMapper(const QVModelComponentRotationMapper& source) : QVModelClass(source) {}

    std::shared_ptr<QVModelAnimation> getAnimation() const;

private:
    QVAttributeSlot<QVAttributeAnimation> mAnimation{this, "Animation"};
};
