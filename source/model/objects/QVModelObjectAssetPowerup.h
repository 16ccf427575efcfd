/*
 * Presents a placed powerup through getters that store nothing and ask the linked asset each time.
 * Each value goes through readAsset(), so an asset of another class counts the same as no asset,
 * and the result is then an empty pointer, an empty text, 0 or false.
 */
#pragma once

#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelObjectAsset.h"

#include <memory>
#include <string>

// A placed powerup: it reads everything from its powerup asset. Without a
// powerup asset the getters answer what a fresh powerup asset holds.
class QVModelObjectAssetPowerup : public QVModelClass<QVModelObjectAssetPowerup, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectAssetPowerup";
    static constexpr const char* kDefaultName = "";
    // The asset class that the getters read.
    using Asset = QVModelAssetPowerup;

    using QVModelClass::QVModelClass;

    // The asset when it is exactly a powerup asset.
    std::shared_ptr<QVModelAssetPowerup> getAssetPowerup() const { return castModel<QVModelAssetPowerup>(getAsset()); }

    // Replaces the base version, which has no sound, so code that knows only QVModelObjectAsset
    // also gets the powerup's sound.
    std::shared_ptr<QVModelSound> getIdleSound() const override { return readAsset<Asset>(&Asset::getIdleSound); }
    std::shared_ptr<QVModelAnimation> getIdleAnimation() const { return readAsset<Asset>(&Asset::getIdleAnimation); }
    std::shared_ptr<QVModelAnimation> getStartAnimation() const { return readAsset<Asset>(&Asset::getStartAnimation); }
    std::shared_ptr<QVModelSound> getStartSound() const { return readAsset<Asset>(&Asset::getStartSound); }
    std::shared_ptr<QVModelSound> getEndSound() const { return readAsset<Asset>(&Asset::getEndSound); }
    // Returned by value: readAsset() strips any reference from the result type, so the text
    // outlives the local asset pointer and the fallback.
    std::string getPowerupType() const { return readAsset<Asset>(&Asset::getPowerupType); }
    std::string getAnimationPlacement() const { return readAsset<Asset>(&Asset::getAnimationPlacement); }
    std::string getAnimationBehaviour() const { return readAsset<Asset>(&Asset::getAnimationBehaviour); }
    // A 0 can be the asset's own value or the fallback; getAssetPowerup() tells the two apart.
    int getRewardCoins() const { return readAsset<Asset>(&Asset::getRewardCoins); }
    int getRewardPoints() const { return readAsset<Asset>(&Asset::getRewardPoints); }
    // Read separately from the amount; this class does not combine the two.
    bool isShowCoinReward() const { return readAsset<Asset>(&Asset::isShowCoinReward); }
    bool isShowPointsReward() const { return readAsset<Asset>(&Asset::isShowPointsReward); }
    int getAppearanceChance() const { return readAsset<Asset>(&Asset::getAppearanceChance); }
    float getDuration() const { return readAsset<Asset>(&Asset::getDuration); }
    float getCameraShake() const { return readAsset<Asset>(&Asset::getCameraShake); }
    float getCameraFlash() const { return readAsset<Asset>(&Asset::getCameraFlash); }
};
