#include "DemoWorld.h"

#include "DemoArt.h"
#include "DemoContent.h"
#include "ScreenParts.h"

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeAsset.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeFrameEdgeState.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeRect.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectImage.h"

namespace {

const char kWorldKey[] = "Demo World";
const char kHudKey[] = "World HUD";
constexpr float kGameSpeed = 1.5f;
constexpr float kInitWidth = 2400;
constexpr float kSectionWidth = 1200;
// Ground tiles are scaled along the section; its top lies at kGroundTop.
constexpr int kTileWidth = 200;
constexpr int kGroundHeight = 60;
constexpr float kGroundTop = 100;
constexpr int kPlatformWidth = 200;
constexpr int kPlatformHeight = 24;
constexpr int kCharacterWidth = 48;
constexpr int kCharacterHeight = 64;
constexpr float kDropHeight = 200;

struct Assets {
    std::shared_ptr<QVModelAssetObstacle> ground;
    std::shared_ptr<QVModelAssetObstacle> platform;
    std::shared_ptr<QVModelAssetCharacter> character;
};

// An animation of one image frame.
std::shared_ptr<QVModelAnimation> addAnimation(DemoContent& content, const std::string& name,
                                               const PixelImage& frame) {
    auto image = content.add(QVModelObjectImage::createNamed(name));
    image->attribute<QVAttributeSprite>("Image")->setModel(content.addImage(name, {frame}), true);
    auto animation = content.add(QVModelAnimation::createNamed(name));
    animation->addChild(image, true);
    return animation;
}

// A collision box of the image's size, centred on the asset.
void addBox(DemoContent& content, QVModelAsset& asset, const PixelImage& image) {
    auto box = content.add(QVModelPolygon::createNamed(asset.name() + " Shape"));
    box->makeBox(cocos2d::CCSize(float(image.width()), float(image.height())), cocos2d::CCPoint(0, 0), true);
    asset.attribute<QVAttributeShape>("Collision Shape")->setValue(box, true);
}

std::shared_ptr<QVModelAssetObstacle> addObstacle(DemoContent& content, const std::string& name,
                                                  const PixelImage& image) {
    auto asset = content.add(QVModelAssetObstacle::createNamed(name));
    asset->attribute<QVAttributeAnimation>("Idle Animation")->setValue(addAnimation(content, name, image), true);
    addBox(content, *asset, image);
    return asset;
}

Assets addAssets(DemoContent& content) {
    const PixelImage character = characterImage(kCharacterWidth, kCharacterHeight);
    auto hero = content.add(QVModelAssetCharacter::createNamed("Runner"));
    hero->attribute<QVAttributeAnimation>("Default Animation")->setValue(addAnimation(content, "Runner", character),
                                                                         true);
    addBox(content, *hero, character);
    return {addObstacle(content, "Ground", blockImage(kTileWidth, kGroundHeight, kGroundGreen)),
            addObstacle(content, "Platform", blockImage(kPlatformWidth, kPlatformHeight, kPlatformBrown)), hero};
}

// A static platform of the asset at that place of the section, stretched along it.
void addUnit(DemoContent& content, QVModelLevelSection& section, const std::shared_ptr<QVModelAsset>& asset,
             cocos2d::CCPoint position, float stretch = 1) {
    auto unit = content.add(QVModelObjectAssetUnit::createNamed(asset->name()));
    unit->attribute<QVAttributeAsset>("Asset")->setValue(asset, true);
    // Not silent: the object type fills in its collision, destroy and movement types.
    unit->attribute<QVAttributeStringList>("Object Type")->setValue("kPlatformObjectType");
    set<QVAttributePoint>(*unit, "Position", position);
    set<QVAttributePoint>(*unit, "Scale", cocos2d::CCPoint(stretch, 1));
    section.addChild(unit, true);
}

void addGround(DemoContent& content, QVModelLevelSection& section, const Assets& assets, float width) {
    addUnit(content, section, assets.ground, cocos2d::CCPoint(width / 2, kGroundTop - kGroundHeight / 2.0f),
            width / kTileWidth);
}

std::shared_ptr<QVModelLevelSection> addSection(DemoContent& content, QVModelScreenScene& world,
                                                const std::string& name, float width) {
    auto section = content.add(QVModelLevelSection::createNamed(name));
    set<QVAttributeFloat>(*section, "Width", width);
    world.addChild(section, true);
    return section;
}

// The start: a long ground and the character above it.
void addInitSection(DemoContent& content, QVModelScreenScene& world, const Assets& assets) {
    auto section = addSection(content, world, "Start", kInitWidth);
    set<QVAttributeBool>(*section, "Init Section", true);
    addGround(content, *section, assets, kInitWidth);
    auto runner = content.add(QVModelObjectAssetCharacter::createNamed("Runner"));
    runner->attribute<QVAttributeAsset>("Asset")->setValue(assets.character, true);
    set<QVAttributePoint>(*runner, "Position",
                          cocos2d::CCPoint(300, kGroundTop + kDropHeight + kCharacterHeight / 2.0f));
    section->addChild(runner, true);
}

// Sections picked at random as the world scrolls on: ground and floating platforms.
void addPlatformSections(DemoContent& content, QVModelScreenScene& world, const Assets& assets) {
    const struct {
        const char* name;
        std::vector<cocos2d::CCPoint> platforms;
    } sections[] = {
        {"Steps", {{300, 220}, {600, 320}, {900, 420}}},
        {"Bridge", {{400, 260}, {800, 260}}},
        {"Heights", {{250, 380}, {650, 240}, {1000, 360}}},
    };
    for (const auto& made : sections) {
        auto section = addSection(content, world, made.name, kSectionWidth);
        // Allowed from the start on, with no end.
        set<QVAttributeFloat>(*section, "End Distance", -1.0f);
        addGround(content, *section, assets, kSectionWidth);
        for (const cocos2d::CCPoint& platform : made.platforms)
            addUnit(content, *section, assets.platform, platform);
    }
}

} // namespace

std::shared_ptr<QVModelScreenScene> makeDemoWorld(DemoContent& content) {
    auto world = content.add(QVModelScreenScene::createNamed(kWorldKey));
    world->setKey(kWorldKey, true);
    set<QVAttributeFloat>(*world, "Game Direction", 0.0f);
    set<QVAttributeFloat>(*world, "Game Speed Min", kGameSpeed);
    set<QVAttributeFloat>(*world, "Game Speed Max", kGameSpeed);
    set<QVAttributeFloat>(*world, "Camera Smooth", 0.2f);
    set<QVAttributeRect>(*world, "Object Frame Rect", cocos2d::CCRect(0.15f, 0.1f, 0.5f, 0.8f));
    // Edges 1 to 4: top, right, bottom, left. Only the left one holds the character back.
    setEnum(*world, "Object Frame State 4", QVObjectFrameEdgeStateBlocking);
    const Assets assets = addAssets(content);
    addInitSection(content, *world, assets);
    addPlatformSections(content, *world, assets);
    return world;
}

std::shared_ptr<QVModelScreen> makeWorldHud(DemoContent& content) {
    auto hud = addScreen(content, kHudKey);
    addCoinsText(content, *hud, cocos2d::CCPoint(1040, 600));
    auto menu = addButton(content, *hud, "Menu", "kBackToButton", cocos2d::CCPoint(180, 600));
    set<QVAttributeStringList>(*menu, "Back To", std::string("QVPScreenMainMenu"));
    return hud;
}
