/*
 * Makes four shared assets (walker, coin, star and magnet) once, then goes through the world's
 * sections and places objects that refer to them. Each section that is not an init section gets
 * one walker, three coins per platform and one badge, the star or the magnet by turns. The coins
 * take their places from platforms already in the section, so the platforms must be there before
 * addPickups runs.
 */
#include "DemoWorldPickups.h"

#include "DemoArt.h"
#include "DemoContent.h"
#include "DemoWorldParts.h"

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeAsset.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"

#include <string>

namespace {

constexpr std::uint32_t kEnemyRed = 0xFFD03030;
constexpr std::uint32_t kMagnetGrey = 0xFFB0B0B8;
constexpr int kEnemySide = 40;
constexpr int kCoinSide = 24;
constexpr int kBadgeSide = 36;
// Coins float this far above a platform's top, this far apart.
constexpr float kCoinLift = 40;
constexpr float kCoinSpacing = 40;
// Also the base for the star or magnet, which is placed 200 points to the left, at x 500.
constexpr float kEnemyX = 700;
// The enemy walks towards the character, in points per 1/32 s.
constexpr float kEnemyWalk = -0.5f;

struct Pickup {
    const char* name;
    const char* type;
    float duration;
    PixelImage image;
};

// The picture is used twice, for the idle animation and for the asset's box, so the two agree in
// size. The animation is added under the pickup's own name.
std::shared_ptr<QVModelAssetPowerup> addPowerupAsset(DemoContent& content, const Pickup& pickup) {
    auto asset = content.add(QVModelAssetPowerup::createNamed(pickup.name));
    asset->attribute<QVAttributeAnimation>("Idle Animation")
        ->setValue(addAnimation(content, pickup.name, pickup.image), true);
    addBox(content, *asset, pickup.image);
    asset->attribute<QVAttributeStringList>("Powerup Type")->setValue(pickup.type);
    set<QVAttributeFloat>(*asset, "Duration", pickup.duration);
    set<QVAttributeFloat>(*asset, "Appearance Chance", 100.0f);
    return asset;
}

void place(DemoContent& content, QVModelLevelSection& section, const std::shared_ptr<QVModelAssetPowerup>& asset,
           cocos2d::CCPoint position) {
    auto powerup = content.add(QVModelObjectAssetPowerup::createNamed(asset->name()));
    powerup->attribute<QVAttributeAsset>("Asset")->setValue(asset, true);
    set<QVAttributePoint>(*powerup, "Position", position);
    section.addChild(powerup, true);
}

void addEnemy(DemoContent& content, QVModelLevelSection& section, const std::shared_ptr<QVModelAssetObstacle>& asset) {
    auto enemy = content.add(QVModelObjectAssetUnit::createNamed("Walker"));
    enemy->attribute<QVAttributeAsset>("Asset")->setValue(asset, true);
    // Not silent: the object type fills in its collision, destroy and movement types.
    enemy->attribute<QVAttributeStringList>("Object Type")->setValue("kEnemyObjectType");
    // Half the 40-point side lifts the centre 20 above the ground, so the square's lower edge
    // rests on it.
    set<QVAttributePoint>(*enemy, "Position", cocos2d::CCPoint(kEnemyX, kGroundTop + kEnemySide / 2.0f));
    // At -0.5 points per 1/32 s the walker covers 16 points a second to the left.
    set<QVAttributePoint>(*enemy, "Linear Velocity", cocos2d::CCPoint(kEnemyWalk, 0));
    section.addChild(enemy, true);
}

// Three coins over each platform of the section; the objects are read
// before any coin joins them.
void addCoins(DemoContent& content, QVModelLevelSection& section, const std::shared_ptr<QVModelAssetPowerup>& coin) {
    // Held by value, because place() adds children to this same section while the loop runs.
    const QVModelLevelSection::Objects objects = section.objects();
    for (const auto& object : objects) {
        const auto unit = castModel<QVModelObjectAssetUnit>(object);
        // The cast gives null for objects that are not units. The asset's name then sorts out the
        // rest: the walker, added just before, is a unit too and is skipped here. Renaming the
        // platform asset would leave the sections without coins.
        if (!unit || unit->getAsset()->name() != "Platform") continue;
        const cocos2d::CCPoint top = unit->getPosition(0, 0) + cocos2d::CCPoint(0, kPlatformHeight / 2.0f + kCoinLift);
        // The offsets are -40, 0 and 40 points, which leaves 16 points between coins 24 wide.
        for (int i = -1; i <= 1; ++i) place(content, section, coin, top + cocos2d::CCPoint(i * kCoinSpacing, 0));
    }
}

} // namespace

void addPickups(DemoContent& content, QVModelScreenScene& world) {
    const auto walker = addObstacle(content, "Walker", blockImage(kEnemySide, kEnemySide, kEnemyRed));
    const auto coin = addPowerupAsset(content, {"Coin", "kPowerupCoin", 0, emblem(kCoinSide, kEmblemGold, kEmblemGold)});
    set<QVAttributeFloat>(*coin, "Reward Coins", 1.0f);
    set<QVAttributeBool>(*coin, "Show coin reward", true);
    const auto star =
        addPowerupAsset(content, {"Star", "kPowerupInvincibility", 5, emblem(kBadgeSide, kEmblemGold, kEmblemBlue)});
    const auto magnet =
        addPowerupAsset(content, {"Magnet", "kPowerupMagnet", 8, emblem(kBadgeSide, kEnemyRed, kMagnetGrey)});
    // Counts only the sections that are filled, so skipped ones do not disturb the turns: the
    // first filled section gets the star, the second the magnet, the third the star again.
    int index = 0;
    for (const auto& section : world.levelSections()) {
        if (section->isInitSection()) continue;
        addEnemy(content, *section, walker);
        addCoins(content, *section, coin);
        const auto& special = index++ % 2 == 0 ? star : magnet;
        place(content, *section, special, cocos2d::CCPoint(kEnemyX - 200, kGroundTop + kBadgeSide));
    }
}
