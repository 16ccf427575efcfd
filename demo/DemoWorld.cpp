/*
 * Assembles the scrolling world and its overlay. makeDemoWorld creates the scene, then the shared
 * assets, and hands both to a series of builders that add sections, objects and behaviour. The
 * start section is made early because addWorldBehaviours later searches the world for it.
 * makeWorldHud builds a separate screen, which the screen graph attaches to the world through a
 * port.
 */
#include "DemoWorld.h"

#include "DemoArt.h"
#include "DemoContent.h"
#include "DemoWorldBehaviours.h"
#include "DemoWorldFlow.h"
#include "DemoWorldLights.h"
#include "DemoWorldLogic.h"
#include "DemoWorldParts.h"
#include "DemoWorldPassages.h"
#include "DemoWorldPickups.h"
#include "DemoWorldScenery.h"
#include "DemoWorldShots.h"
#include "ScreenParts.h"

#include "model/QVAttributeAsset.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeFrameEdgeState.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeRect.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectButton.h"

namespace {

const char kWorldKey[] = "Demo World";
const char kHudKey[] = "World HUD";
constexpr float kGameSpeed = 1.5f;
constexpr float kInitWidth = 2400;
constexpr float kSectionWidth = 1200;
constexpr float kDropHeight = 200;

// The start: a long ground and the character above it.
void addInitSection(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets) {
    auto section = addSection(content, world, "Start", kInitWidth);
    // This flag is how addWorldBehaviours finds the section again; without it the spinner and the
    // ball would be left out with no error.
    set<QVAttributeBool>(*section, "Init Section", true);
    addGround(content, *section, assets, kInitWidth);
    auto runner = content.add(QVModelObjectAssetCharacter::createNamed("Runner"));
    runner->attribute<QVAttributeAsset>("Asset")->setValue(assets.character, true);
    // The position is the character's centre, so half its height is added to keep its lower edge,
    // not its middle, 200 points above the ground.
    set<QVAttributePoint>(*runner, "Position",
                          cocos2d::CCPoint(300, kGroundTop + kDropHeight + kCharacterHeight / 2.0f));
    section->addChild(runner, true);
}

// Sections picked at random as the world scrolls on: ground and floating platforms.
void addPlatformSections(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets) {
    // One row makes one section, with its ground and the platforms listed. The x values run from
    // 250 to 1000 and must stay within the section's width of 1200.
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
    // Equal limits hold the speed at 1.5 for the whole run.
    set<QVAttributeFloat>(*world, "Game Speed Min", kGameSpeed);
    set<QVAttributeFloat>(*world, "Game Speed Max", kGameSpeed);
    set<QVAttributeFloat>(*world, "Camera Smooth", 0.2f);
    // Origin and size, not two corners: it reaches from 0.15 to 0.65 across and from 0.1 to 0.9 in
    // height.
    set<QVAttributeRect>(*world, "Object Frame Rect", cocos2d::CCRect(0.15f, 0.1f, 0.5f, 0.8f));
    // Edges 1 to 4: top, right, bottom, left. Only the left one holds the character back.
    setEnum(*world, "Object Frame State 4", QVObjectFrameEdgeStateBlocking);
    // Made once and passed on, so the sections share the same ground, platform and character
    // assets instead of making their own.
    const WorldAssets assets = addWorldAssets(content);
    addInitSection(content, *world, assets);
    addPlatformSections(content, *world, assets);
    addPickups(content, *world);
    addPassageSections(content, *world, assets);
    addLogicSection(content, *world, assets);
    // Needs the start section from above, and gives the character its components through the
    // asset, so the runner already placed there has them too.
    addWorldBehaviours(content, *world, assets);
    addDemoLights(content, *world, assets);
    addScenery(content, *world, assets);
    addRunControl(content, *world, assets);
    addShootingTarget(content, *world, assets);
    return world;
}

std::shared_ptr<QVModelScreen> makeWorldHud(DemoContent& content) {
    auto hud = addScreen(content, kHudKey);
    addCoinsText(content, *hud, cocos2d::CCPoint(1040, 600));
    auto menu = addButton(content, *hud, "Menu", "kBackToButton", cocos2d::CCPoint(180, 600));
    // The action needs a target: this is the key of the main menu's screen, not the name "Menu"
    // that its node has in the graph.
    set<QVAttributeStringList>(*menu, "Back To", std::string("QVPScreenMainMenu"));
    // Adds the button whose name the character's boost listens for, so the boost depends on this
    // call as well as on addWorldBehaviours.
    addBehaviourControls(content, *hud);
    return hud;
}
