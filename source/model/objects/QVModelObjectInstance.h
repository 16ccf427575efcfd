/*
 * Stands in for another model by holding a reference to it and passing questions about sprite and
 * spawning on to it. Nothing is cached here, so a change of the reference or of the referenced
 * model shows at the next call.
 */
#pragma once

#include "model/QVAttributeObjectAsset.h"
#include "model/QVAttributeSlot.h"
#include "model/objects/QVModelObjectAsset.h"

#include <memory>
#include <string>

// Another object-asset model placed a second time, with the instance's own
// position, rotation and scale; it shows and spawns as that model does.
class QVBaseModelObjectInstance : public QVModelObject {
public:
    explicit QVBaseModelObjectInstance(const std::string& name) : QVModelObject(name) {}
    QVBaseModelObjectInstance(const QVBaseModelObjectInstance& source) : QVModelObject(source) {}

    std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const override {
        // Null without a reference, so callers need the same null check as for a model that shows
        // nothing.
        return getReference() ? getReference()->getSpriteContainer() : nullptr;
    }
    bool hasSpawner() const override { return getReference() && getReference()->hasSpawner(); }
    // Without a reference the rate is 0, in step with hasSpawner() being false.
    float getSpawnRate() const override { return getReference() ? getReference()->getSpawnRate() : 0.0f; }

    std::shared_ptr<QVModelObjectAsset> getReference() const { return mReference->value(); }

private:
    QVAttributeSlot<QVAttributeObjectAsset> mReference{this, "Reference"};
};

class QVModelObjectInstance : public QVModelClass<QVModelObjectInstance, QVBaseModelObjectInstance> {
public:
    static constexpr const char* kClassName = "QVModelObjectInstance";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
