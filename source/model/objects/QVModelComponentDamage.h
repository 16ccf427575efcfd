#pragma once

#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/objects/QVModelComponent.h"

// How much damage an object deals on contact.
class QVModelComponentDamage : public QVModelClass<QVModelComponentDamage, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentDamage";
    static constexpr const char* kDefaultName = "Damage";

    using QVModelClass::QVModelClass;
    QVModelComponentDamage(const QVModelComponentDamage& source) : QVModelClass(source) {}

    // Whole damage per hit, truncated toward zero.
    int getDamage() const;
    // Notifies only when the damage changes.
    void setDamage(int damage) { mDamage->setValue(static_cast<float>(damage)); }
    // Seconds the target takes no further damage after a hit.
    float getDamageDelay() const { return mDamageDelay->value(); }

private:
    QVAttributeSlot<QVAttributeFloat> mDamage{this, "Damage", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeFloat> mDamageDelay{this, "Damage delay"};
};
