#pragma once

#include "CCNode.h"

#include <memory>
#include <vector>

class QVModelAsset;
class QVModelObjectAssetCharacter;
class QVModelObjectAssetUnit;

// The models of the hidden bullet spawners of one world scene's
// characters: per character asset an obstacle asset showing the bullet
// animation, with the asset's damage, and a spawning unit of it. Kept as a
// child node of the scene, so that they are built once for the scene's
// life and what they put in the model store leaves with the scene.
class QVPBulletSpawnerModels : public cocos2d::CCNode {
public:
    // Takes what the models put in the model store out of it again.
    ~QVPBulletSpawnerModels() override;

    // The spawner unit model for the character's asset, built at the first
    // call; null when its bullet animation is missing or has no frames.
    // zDepth is the spawner's drawing depth.
    static std::shared_ptr<QVModelObjectAssetUnit> unitFor(cocos2d::CCNode& scene,
                                                           const QVModelObjectAssetCharacter& character, int zDepth);

private:
    struct Entry {
        std::weak_ptr<QVModelAsset> asset;
        std::shared_ptr<QVModelObjectAssetUnit> unit;
    };

    static QVPBulletSpawnerModels& of(cocos2d::CCNode& scene);
    static std::shared_ptr<QVModelObjectAssetUnit> build(const QVModelObjectAssetCharacter& character, int zDepth);

    std::vector<Entry> mEntries;
};
