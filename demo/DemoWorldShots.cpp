/*
 * Gives the character's asset a bullet picture and stands one target in the world's first section.
 * The target is a unit whose asset carries two child components, one for the damage it does and
 * one for the health that shots take away. The character asset must exist beforehand, and a world
 * without sections gets the bullet but no target.
 */
#include "DemoWorldShots.h"

#include "DemoArt.h"
#include "DemoContent.h"
#include "DemoWorldParts.h"

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeAsset.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelComponentDamage.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelObjectAssetUnit.h"

namespace {

constexpr float kTargetHealth = 3;
constexpr float kTargetDamageDelay = 1;
// Ahead of the runner's start, clear of the light's shelf and the flag.
constexpr float kTargetX = 620;
constexpr int kTargetWidth = 40;
constexpr int kTargetHeight = 56;
constexpr int kBulletSide = 10;
constexpr std::uint32_t kTargetPurple = 0xFF8030B0;
constexpr std::uint32_t kHitWhite = 0xFFF0F0F0;
constexpr std::uint32_t kBulletYellow = 0xFFFFF060;

// Flashes white and clicks at every hit that leaves it alive.
void addTargetHealth(DemoContent& content, QVModelAssetObstacle& asset) {
    auto health = content.add(QVModelComponentHealth::createNamed("Target Health"));
    set<QVAttributeFloat>(*health, "Health", kTargetHealth);
    // The white flash has the same 40 by 56 size as the target's normal picture, so the target
    // does not change size when hit.
    health->attribute<QVAttributeAnimation>("Taking Damage Anim.")
        ->setValue(addAnimation(content, "Target Hit", blockImage(kTargetWidth, kTargetHeight, kHitWhite)), true);
    health->attribute<QVAttributeSound>("Taking Damage Sound")->setValue(content.clickSound(), true);
    asset.addChild(health, true);
}

// Makes a new asset with new components at each call, so it is meant to be called once per world;
// further targets could share the asset it returns.
std::shared_ptr<QVModelAssetObstacle> targetAsset(DemoContent& content) {
    auto asset = addObstacle(content, kShootingTargetName, blockImage(kTargetWidth, kTargetHeight, kTargetPurple));
    auto damage = content.add(QVModelComponentDamage::createNamed("Target Damage"));
    set<QVAttributeFloat>(*damage, "Damage delay", kTargetDamageDelay);
    asset->addChild(damage, true);
    addTargetHealth(content, *asset);
    return asset;
}

// Standing on the ground; the runner goes through it and is hurt.
void addTarget(DemoContent& content, QVModelLevelSection& section) {
    auto unit = content.add(QVModelObjectAssetUnit::createNamed(kShootingTargetName));
    unit->attribute<QVAttributeAsset>("Asset")->setValue(targetAsset(content), true);
    // Not silent: the object type fills in its collision, destroy and movement types.
    unit->attribute<QVAttributeStringList>("Object Type")->setValue("kEnemyObjectType");
    // These two must follow the object type, which fills in the same attributes: set earlier, they
    // would be replaced by the enemy defaults and the runner could no longer pass through.
    set<QVAttributeStringList>(*unit, "Collision Type", std::string("kNoCollision"));
    set<QVAttributeStringList>(*unit, "Destroy Type", std::string("kDestroyCollision"));
    // Half of the 56-point height puts the centre 28 above the ground and the foot on it.
    set<QVAttributePoint>(*unit, "Position", cocos2d::CCPoint(kTargetX, kGroundTop + kTargetHeight / 2.0f));
    section.addChild(unit, true);
}

} // namespace

void addShootingTarget(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets) {
    assets.character->attribute<QVAttributeAnimation>("Bullet Animation")
        ->setValue(addAnimation(content, "Bullet", blockImage(kBulletSide, kBulletSide, kBulletYellow)), true);
    const auto& sections = world.levelSections();
    // front() on an empty list is undefined, hence the check.
    if (!sections.empty()) addTarget(content, *sections.front());
}
