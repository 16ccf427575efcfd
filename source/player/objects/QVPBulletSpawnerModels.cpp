/*
 * Builds the models that characters' bullets spawn from and caches them per scene. unitFor gets
 * the cache node through of, drops entries whose character asset is gone, and then returns the
 * stored unit or has build make one. When the node is destroyed, it takes the spawner component
 * and the obstacle's collision shape of each entry it holds out of the model store.
 */
#include "player/objects/QVPBulletSpawnerModels.h"

#include "model/QVAttributeFloat.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelPolygon.h"
#include "model/objects/QVModelComponentDamage.h"
#include "model/objects/QVModelComponentSpawner.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/store/QVModelController.h"

#include "CCArray.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// The node's tag among the scene's children.
constexpr int kNodeTag = 0x42554c4c;
constexpr float kBulletSpeed = 60.0f;
constexpr float kShotInterval = 0.25f;

} // namespace

QVPBulletSpawnerModels::~QVPBulletSpawnerModels() {
    QVModelController& store = QVModelController::shared();
    for (const Entry& entry : mEntries) {
        store.removeModel(entry.unit->childOfType<QVModelComponentSpawner>());
        if (const auto obstacle = std::dynamic_pointer_cast<QVModelAsset>(entry.unit->getAsset()))
            store.removeModel(obstacle->getCollisionShape());
    }
}

QVPBulletSpawnerModels& QVPBulletSpawnerModels::of(CCNode& scene) {
    if (auto* models = dynamic_cast<QVPBulletSpawnerModels*>(scene.getChildByTag(kNodeTag))) return *models;
    auto* models = new QVPBulletSpawnerModels();
    models->autorelease();
    models->setVisible(false);
    // addChild retains the node, so the scene keeps it alive once the autorelease has been carried
    // out. The tag is what lets the next call find it again.
    scene.addChild(models, 0, kNodeTag);
    return *models;
}

std::shared_ptr<QVModelObjectAssetUnit> QVPBulletSpawnerModels::unitFor(CCNode& scene, const QVModelObjectAssetCharacter& character,
                                                                       int zDepth) {
    const std::shared_ptr<QVModelAsset> asset = character.getAsset();
    if (!asset) return nullptr;
    QVPBulletSpawnerModels& models = of(scene);
    std::vector<Entry>& entries = models.mEntries;
    // Entries refer to the character asset weakly, so the cache does not keep it alive; the
    // expired ones are cleared here so that they do not pile up.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& entry) { return entry.asset.expired(); }),
                  entries.end());
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&asset](const Entry& entry) { return entry.asset.lock() == asset; });
    // Characters that share an asset share one unit, and zDepth has no effect on a hit: the unit
    // keeps the depth it was built with.
    if (found != entries.end()) return found->unit;
    std::shared_ptr<QVModelObjectAssetUnit> unit = build(character, zDepth);
    // A failed build is not cached, so the next call for that asset tries again.
    if (unit) entries.push_back(Entry{asset, unit});
    return unit;
}

std::shared_ptr<QVModelObjectAssetUnit> QVPBulletSpawnerModels::build(const QVModelObjectAssetCharacter& character, int zDepth) {
    const std::shared_ptr<QVModelAnimation> animation = character.getBulletAnimation();
    // The emptiness check must come before front(), which needs at least one child.
    if (!animation || animation->children().empty()) return nullptr;
    const auto frame = std::dynamic_pointer_cast<QVModelObject>(animation->children().front());
    const auto obstacle = QVModelAssetObstacle::create();
    obstacle->setName(animation->name());
    // The first frame alone decides the collision shape. If the first child is not a
    // QVModelObject, the cast gives null and null is passed on as the sprite container.
    obstacle->fitCollisionShapeToSprite(frame ? frame->getSpriteContainer() : nullptr);
    obstacle->setIdleAnimation(animation);
    const std::shared_ptr<QVModelAsset> asset = character.getAsset();
    // The obstacle gets a new component with the same damage and delay, so the character's asset
    // keeps its own. Without a damage component on the asset, the obstacle has none either.
    if (const auto damage = asset ? asset->childOfType<QVModelComponentDamage>() : nullptr) {
        const auto copy = QVModelComponentDamage::create();
        copy->setName("Damage");
        copy->setDamage(damage->getDamage());
        copy->attribute<QVAttributeFloat>("Damage delay")->setValue(damage->getDamageDelay());
        obstacle->addChild(copy);
    }
    const auto unit = QVModelObjectAssetUnit::create();
    unit->setPosition(CCPointZero);
    unit->setAsset(obstacle);
    unit->setZDepth(zDepth);
    unit->setLinearVelocity(CCPoint(kBulletSpeed, 0));
    unit->setCollisionType("kNoCollision");
    unit->setDestroyType("kDestroyEnemyCollision");
    unit->setSpawnerEnabled(true);
    unit->setSpawnAction("kShootingSpawning");
    unit->setSpawnRate(kShotInterval);
    unit->setMovementType("kMovementLinear");
    return unit;
}
