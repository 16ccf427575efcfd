/*
 * Keeps a unit's dependent settings and component pointers in step with changes. A new object type
 * arrives in attributeChanged(), which fills in other attributes from a table. The child hooks
 * record the wakeup and spawner children in mWakeup and mSpawner, and the spawner setters work
 * through that record.
 */
#include "model/objects/QVModelObjectAssetUnit.h"

#include "model/store/QVModelController.h"

#include <array>
#include <utility>

namespace {

// The settings that an object type fills in, in the order they are applied:
// three texts, then for bullets a velocity along x and no spin.
struct ObjectTypeDefaults {
    // The values index the texts array in applyObjectTypeDefaults(), so both must keep the same
    // order.
    enum Text { Collision, Destroy, Movement };

    const char* objectType;
    std::array<std::pair<Text, const char*>, 3> texts;
    bool isBullet;
    // Read only when isBullet is set; the 0 in the other rows is not applied, and their velocity
    // stays as it was.
    float bulletVelocityX;
};

const ObjectTypeDefaults kObjectTypeDefaults[] = {
    {"kDecorationObjectType",
     {{{ObjectTypeDefaults::Collision, "kNoCollision"},
       {ObjectTypeDefaults::Destroy, "kDestroyNo"},
       {ObjectTypeDefaults::Movement, "kMovementLinear"}}},
     false, 0},
    {"kPlatformObjectType",
     {{{ObjectTypeDefaults::Collision, "kCharacterCollision"},
       {ObjectTypeDefaults::Destroy, "kDestroyNo"},
       {ObjectTypeDefaults::Movement, "kMovementLinear"}}},
     false, 0},
    {"kPhysicsObjectType",
     {{{ObjectTypeDefaults::Movement, "kMovementPhysics"},
       {ObjectTypeDefaults::Collision, "kCharacterCollision"},
       {ObjectTypeDefaults::Destroy, "kDestroyNo"}}},
     false, 0},
    {"kEnemyObjectType",
     {{{ObjectTypeDefaults::Collision, "kCharacterCollision"},
       {ObjectTypeDefaults::Destroy, "kDestroyCollision"},
       {ObjectTypeDefaults::Movement, "kMovementLinear"}}},
     false, 0},
    {"kBulletObjectType",
     {{{ObjectTypeDefaults::Collision, "kNoCollision"},
       {ObjectTypeDefaults::Destroy, "kDestroyCollision"},
       {ObjectTypeDefaults::Movement, "kMovementLinear"}}},
     true, -20},
    {"kBulletCharacterObjectType",
     {{{ObjectTypeDefaults::Collision, "kNoCollision"},
       {ObjectTypeDefaults::Destroy, "kDestroyEnemyCollision"},
       {ObjectTypeDefaults::Movement, "kMovementLinear"}}},
     true, 20},
    {"kWheelObjectType",
     {{{ObjectTypeDefaults::Collision, "kCharacterCollision"},
       {ObjectTypeDefaults::Destroy, "kDestroyNo"},
       {ObjectTypeDefaults::Movement, "kMovementPhysics"}}},
     false, 0},
};

} // namespace

void QVBaseModelObjectAssetUnit::attributeChanged(QVBaseAttribute* attribute, int kind) {
    QVModelObjectAsset::attributeChanged(attribute, kind);
    // Only the object type passes this test, so a change to one of the attributes filled in below
    // does not apply the defaults again.
    if (attribute == mObjectType.get()) {
        applyObjectTypeDefaults();
    }
}

// Overwrites earlier choices. "kBulletObjectType" sets "kNoCollision", "kDestroyCollision" and
// "kMovementLinear", then the velocity (-20, 0) and a spin of 0. A type without a row changes
// nothing.
void QVBaseModelObjectAssetUnit::applyObjectTypeDefaults() {
    for (const ObjectTypeDefaults& defaults : kObjectTypeDefaults) {
        if (getObjectType() != defaults.objectType) {
            continue;
        }
        QVAttributeStringList* const texts[] = {mCollisionType.get(), mDestroyType.get(), mMovementType.get()};
        for (const auto& [text, value] : defaults.texts) {
            texts[text]->setValue(value);
        }
        if (defaults.isBullet) {
            mLinearVelocity->setValue(cocos2d::CCPoint(defaults.bulletVelocityX, 0));
            mAngularVelocity->setValue(0);
        }
        return;
    }
}

void QVBaseModelObjectAssetUnit::childAdded(const Pointer& child) {
    QVModelObjectAsset::childAdded(child);
    // The component added last is the one recorded; other children pass through untouched.
    if (std::shared_ptr<QVModelComponentWakeup> wakeup = castModel<QVModelComponentWakeup>(child)) {
        mWakeup = std::move(wakeup);
    } else if (std::shared_ptr<QVModelComponentSpawner> spawner = castModel<QVModelComponentSpawner>(child)) {
        mSpawner = std::move(spawner);
    }
}

void QVBaseModelObjectAssetUnit::childRemoved(const Pointer& child) {
    QVModelObjectAsset::childRemoved(child);
    // Compares pointers, so removing some other child leaves the record alone.
    if (child == mWakeup) {
        mWakeup.reset();
    } else if (child == mSpawner) {
        mSpawner.reset();
    }
}

void QVBaseModelObjectAssetUnit::childrenCleared() {
    QVModelObjectAsset::childrenCleared();
    // Drops both pointers so that they do not keep detached components alive.
    mWakeup.reset();
    mSpawner.reset();
}

void QVBaseModelObjectAssetUnit::setSpawnerEnabled(bool enabled) {
    // Both branches look at the current state first, so repeating a call adds or removes nothing.
    if (enabled && !hasSpawner()) {
        // mSpawner is not set here; childAdded() records the new child.
        addChild(QVModelController::shared().createModel<QVModelComponentSpawner>());
    } else if (!enabled && hasSpawner()) {
        // The separate pointer keeps its hold on the spawner while childRemoved() resets mSpawner.
        removeChild(std::shared_ptr<QVModelComponentSpawner>(mSpawner));
    }
}

void QVBaseModelObjectAssetUnit::setSpawnAction(const std::string& action) {
    // Without a spawner the action is dropped, not kept for later, so setSpawnerEnabled(true) has
    // to come first.
    if (mSpawner) {
        mSpawner->setSpawnAction(action);
    }
}

void QVBaseModelObjectAssetUnit::setSpawnRate(float rate) {
    // The rate is dropped in the same way when there is no spawner.
    if (mSpawner) {
        mSpawner->setSpawnRate(rate);
    }
}
