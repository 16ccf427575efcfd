#pragma once

#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/objects/QVModelComponentSpawner.h"
#include "model/objects/QVModelComponentWakeup.h"
#include "model/objects/QVModelObjectAsset.h"

#include "CCPoint.h"

#include <memory>
#include <string>

// A placed gameplay unit (platform, enemy, decoration, physics object, wheel,
// bullet): what it collides with, how it moves and when it is destroyed.
// Choosing an object type fills in that type's settings. Its wake-up and
// spawner components are kept at hand, with fixed answers without them.
class QVBaseModelObjectAssetUnit : public QVModelObjectAsset {
public:
    // The asset class that the getters read.
    using Asset = QVModelAssetObstacle;

    explicit QVBaseModelObjectAssetUnit(const std::string& name) : QVModelObjectAsset(name) {}
    QVBaseModelObjectAssetUnit(const QVBaseModelObjectAssetUnit& source) : QVModelObjectAsset(source) {}

    void attributeChanged(QVBaseAttribute* attribute, int kind) override;
    void childAdded(const Pointer& child) override;
    void childRemoved(const Pointer& child) override;
    void childrenCleared() override;
    bool hasSpawner() const override { return mSpawner != nullptr; }
    // The spawner's rate spread by its variable value; 1 without a spawner.
    float getSpawnRate() const override { return mSpawner ? mSpawner->getSpawnRate() : 1.0f; }
    std::shared_ptr<QVModelSound> getIdleSound() const override {
        return readAsset<Asset>(&Asset::getIdleSound);
    }

    const std::string& getObjectType() const { return mObjectType->value(); }
    const std::string& getMovementType() const { return mMovementType->value(); }
    const std::string& getCollisionType() const { return mCollisionType->value(); }
    const std::string& getDestroyType() const { return mDestroyType->value(); }
    const cocos2d::CCPoint& getLinearVelocity() const { return mLinearVelocity->value(); }
    const cocos2d::CCPoint& getLinearVelocityVariableValue() const { return mLinearVelocity->variableValue(); }
    float getAngularVelocity() const { return mAngularVelocity->value(); }
    float getAngularVelocityVariableValue() const { return mAngularVelocity->variableValue(); }

    // The asset when it is exactly an obstacle asset; the obstacle getters
    // answer what a fresh obstacle asset holds without one.
    std::shared_ptr<QVModelAssetObstacle> getAssetObstacle() const { return castModel<QVModelAssetObstacle>(getAsset()); }
    std::shared_ptr<QVModelAnimation> getIdleAnimation() const {
        return readAsset<Asset>(&Asset::getIdleAnimation);
    }
    std::shared_ptr<QVModelAnimation> getDefeatedAnimation() const {
        return readAsset<Asset>(&Asset::getDefeatedAnimation);
    }
    std::shared_ptr<QVModelSound> getDeathSound() const {
        return readAsset<Asset>(&Asset::getDeathSound);
    }
    std::shared_ptr<QVModelSound> getWakeUpSound() const {
        return readAsset<Asset>(&Asset::getWakeUpSound);
    }

    std::string getWakeUp() const { return mWakeup ? mWakeup->getWakeUp() : "kNoWakeup"; }
    float getWakeupDistance() const { return mWakeup ? mWakeup->getWakeupDistance() : 0.0f; }
    std::string getSleep() const { return mWakeup ? mWakeup->getSleep() : "kNoSleep"; }
    float getSleepDistance() const { return mWakeup ? mWakeup->getSleepDistance() : 0.0f; }
    std::string getSpawnAction() const { return mSpawner ? mSpawner->getSpawnAction() : ""; }

    // Notify only when the value changes.
    void setCollisionType(const std::string& type) { mCollisionType->setValue(type); }
    void setDestroyType(const std::string& type) { mDestroyType->setValue(type); }
    void setMovementType(const std::string& type) { mMovementType->setValue(type); }
    void setLinearVelocity(const cocos2d::CCPoint& velocity) { mLinearVelocity->setValue(velocity); }
    // On: a stored spawner named "Spawner" becomes the last child, unless
    // there is one. Off: the spawner leaves the children.
    void setSpawnerEnabled(bool enabled);
    // Nothing without a spawner.
    void setSpawnAction(const std::string& action);
    void setSpawnRate(float rate);

private:
    void applyObjectTypeDefaults();

    QVAttributeSlot<QVAttributeStringList> mObjectType{this, "Object Type", qvAtIndex(0)};
    QVAttributeSlot<QVAttributeStringList> mMovementType{this, "Movement Type", qvAtIndex(1)};
    QVAttributeSlot<QVAttributePoint> mLinearVelocity{this, "Linear Velocity", QVAttributeFlags{1}};
    QVAttributeSlot<QVAttributeFloat> mAngularVelocity{this, "Angular Velocity", QVAttributeFlags{1}};
    QVAttributeSlot<QVAttributeStringList> mCollisionType{this, "Collision Type"};
    QVAttributeSlot<QVAttributeStringList> mDestroyType{this, "Destroy Type"};
    std::shared_ptr<QVModelComponentWakeup> mWakeup;
    std::shared_ptr<QVModelComponentSpawner> mSpawner;
};

class QVModelObjectAssetUnit : public QVModelClass<QVModelObjectAssetUnit, QVBaseModelObjectAssetUnit> {
public:
    static constexpr const char* kClassName = "QVModelObjectAssetUnit";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
