#pragma once

#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelComponent.h"

#include <string>

// When and how often a unit spawns.
class QVModelComponentSpawner : public QVModelClass<QVModelComponentSpawner, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSpawner";
    static constexpr const char* kDefaultName = "Spawner";

    using QVModelClass::QVModelClass;
    QVModelComponentSpawner(const QVModelComponentSpawner& source) : QVModelClass(source) {}

    // The rate spread by its variable value, drawn anew at each call.
    float getSpawnRate() const { return mSpawnRate->randomValue(); }
    // Notifies only when the rate changes.
    void setSpawnRate(float rate) { mSpawnRate->setValue(rate); }
    // "kPermanentSpawning", "kShootingSpawning", "kJumpingSpawning" or "kNonResetShootingSpawning".
    const std::string& getSpawnAction() const { return mSpawnAction->value(); }
    void setSpawnAction(const std::string& action) { mSpawnAction->setValue(action); }

private:
    QVAttributeSlot<QVAttributeFloat> mSpawnRate{this, "Spawn Rate", QVAttributeFlags{1}, qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeStringList> mSpawnAction{this, "Spawn Action"};
};
