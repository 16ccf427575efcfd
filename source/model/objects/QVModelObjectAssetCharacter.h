/*
 * Presents a placed character as read-only values fetched from its linked asset at each call. The
 * value getters hand a pointer to the matching asset getter to readAsset(), which checks the
 * asset's class and either calls it or returns a fallback. The gameplay settings are different:
 * they are a child of the object itself, not part of the asset.
 */
#pragma once

#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelObjectAsset.h"

#include <memory>

// A placed character: it reads everything from its character asset. Without
// a character asset the getters answer what a fresh character asset holds.
class QVModelObjectAssetCharacter : public QVModelClass<QVModelObjectAssetCharacter, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectAssetCharacter";
    static constexpr const char* kDefaultName = "";
    // The asset class that the getters read.
    using Asset = QVModelAssetCharacter;

    using QVModelClass::QVModelClass;

    // The asset when it is exactly a character asset.
    std::shared_ptr<QVModelAssetCharacter> getAssetCharacter() const {
        // Empty when an asset of another class is linked, although getAsset() still returns that
        // asset and the inherited image and shape getters still use it.
        return castModel<QVModelAssetCharacter>(getAsset());
    }
    // The first child that is exactly a gameplay-settings component.
    std::shared_ptr<QVModelComponentCharacterGameplaySettings> getGameplaySettings() const {
        return childOfType<QVModelComponentCharacterGameplaySettings>();
    }

    // Without an explicit fallback readAsset() returns an empty value: no animation or sound, 0
    // for a number, false for a flag.
    std::shared_ptr<QVModelAnimation> getDefaultAnimation() const { return readAsset<Asset>(&Asset::getDefaultAnimation); }
    std::shared_ptr<QVModelAnimation> getShootingAnimation() const { return readAsset<Asset>(&Asset::getShootingAnimation); }
    std::shared_ptr<QVModelAnimation> getBulletAnimation() const { return readAsset<Asset>(&Asset::getBulletAnimation); }
    std::shared_ptr<QVModelAnimation> getJumpAnimation() const { return readAsset<Asset>(&Asset::getJumpAnimation); }
    std::shared_ptr<QVModelAnimation> getMoveAnimation() const { return readAsset<Asset>(&Asset::getMoveAnimation); }
    std::shared_ptr<QVModelAnimation> getDefeatedAnimation() const { return readAsset<Asset>(&Asset::getDefeatedAnimation); }
    std::shared_ptr<QVModelSound> getJumpSound() const { return readAsset<Asset>(&Asset::getJumpSound); }
    // The result is a sound, like its neighbours.
    std::shared_ptr<QVModelSound> getGroundCollision() const { return readAsset<Asset>(&Asset::getGroundCollision); }
    std::shared_ptr<QVModelSound> getShootSound() const { return readAsset<Asset>(&Asset::getShootSound); }
    std::shared_ptr<QVModelSound> getDefeatedSound() const { return readAsset<Asset>(&Asset::getDefeatedSound); }
    float getCameraShake() const { return readAsset<Asset>(&Asset::getCameraShake); }
    float getCameraFlash() const { return readAsset<Asset>(&Asset::getCameraFlash); }
    float getFallAttribute() const { return readAsset<Asset>(&Asset::getFallAttribute); }
    // Needs its fallback spelled out, because the default one for a bool is false. A new getter
    // whose fresh value is not empty, 0 or false needs the same.
    bool isCastShadow() const { return readAsset<Asset>(&Asset::isCastShadow, true); }
    bool isAutoTilt() const { return readAsset<Asset>(&Asset::isAutoTilt); }
};
