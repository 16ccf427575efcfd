/*
 * Puts the pieces that end, save or threaten a run into an already built world. addRunControl
 * gives the lives to the shared character asset, then places a flag and an enemy in the first
 * level section. Each placed object follows one path: an image becomes an asset with an animation
 * and a box, and a unit that refers to the asset becomes a child of the section. The world must
 * have its sections before the call, or only the lives are set.
 */
#include "DemoWorldFlow.h"

#include "DemoArt.h"
#include "DemoContent.h"
#include "DemoWorldParts.h"

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeAsset.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"

namespace {

constexpr float kLives = 3;
constexpr float kCheckpointX = 1200;
// Near the start section's end, so that the sections after it come into view first.
constexpr float kEnemyX = 2300;
constexpr int kFlagWidth = 24;
constexpr int kFlagHeight = 80;
constexpr int kEnemySide = 48;
constexpr std::uint32_t kFlagYellow = 0xFFF0D020;
constexpr std::uint32_t kEnemyRed = 0xFFC02020;

// On the character's health when it has one already.
void addLives(DemoContent& content, QVModelAssetCharacter& character) {
    auto health = character.childOfType<QVModelComponentHealth>();
    // A health component made elsewhere is reused, so the character does not end up with two. Only
    // its "Lives" value is overwritten.
    if (!health) {
        health = content.add(QVModelComponentHealth::createNamed("Lives"));
        character.addChild(health, true);
    }
    set<QVAttributeFloat>(*health, "Lives", kLives);
}

void addCheckpointFlag(DemoContent& content, QVModelLevelSection& section) {
    const PixelImage image = blockImage(kFlagWidth, kFlagHeight, kFlagYellow);
    auto asset = content.add(QVModelAssetPowerup::createNamed("Checkpoint"));
    asset->attribute<QVAttributeAnimation>("Idle Animation")->setValue(addAnimation(content, "Checkpoint", image), true);
    addBox(content, *asset, image);
    asset->attribute<QVAttributeStringList>("Powerup Type")->setValue("kPowerupCheckpoint");
    set<QVAttributeFloat>(*asset, "Appearance Chance", 100.0f);
    auto flag = content.add(QVModelObjectAssetPowerup::createNamed("Checkpoint"));
    flag->attribute<QVAttributeAsset>("Asset")->setValue(asset, true);
    // Positions are centres, so half the height is added: 100 + 80 / 2 = 140 puts the foot of the
    // flag on the ground.
    set<QVAttributePoint>(*flag, "Position", cocos2d::CCPoint(kCheckpointX, kGroundTop + kFlagHeight / 2.0f));
    section.addChild(flag, true);
}

void addEnemy(DemoContent& content, QVModelLevelSection& section) {
    auto asset = addObstacle(content, "Enemy", blockImage(kEnemySide, kEnemySide, kEnemyRed));
    auto enemy = content.add(QVModelObjectAssetUnit::createNamed("Enemy"));
    enemy->attribute<QVAttributeAsset>("Asset")->setValue(asset, true);
    enemy->attribute<QVAttributeStringList>("Object Type")->setValue("kEnemyObjectType");
    // Set after the object type, which fills in a destroy type of its own when it changes. In the
    // other order this choice would be overwritten.
    enemy->attribute<QVAttributeStringList>("Destroy Type")->setValue("kDestroyCollision");
    set<QVAttributePoint>(*enemy, "Position", cocos2d::CCPoint(kEnemyX, kGroundTop + kEnemySide / 2.0f));
    section.addChild(enemy, true);
}

}  // namespace

void addRunControl(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets) {
    addLives(content, *assets.character);
    const auto& sections = world.levelSections();
    // The lives belong to the asset and need no section, so they are already set when an empty
    // world returns here.
    if (sections.empty()) {
        return;
    }
    addCheckpointFlag(content, *sections.front());
    addEnemy(content, *sections.front());
}
