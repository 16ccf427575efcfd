/*
 * Adds two sections that come later in a run: one with a teleport over a wall and a gate, and one
 * that ends the level. addLateSection makes a section with its ground and the distance from which
 * it may appear. The triggers that act on the character are objects without a picture here, so
 * addMark puts a decoration at the same place to show where they are. Solid things such as the
 * wall go through addUnit instead.
 */
#include "DemoWorldPassages.h"

#include "DemoArt.h"
#include "DemoContent.h"

#include "model/QVAttributeAsset.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectGatekeeper.h"
#include "model/objects/QVModelObjectScreenJump.h"
#include "model/objects/QVModelObjectTeleport.h"

#include <cstdint>

namespace {

constexpr float kSectionWidth = 1200;
// The distances into a run from which the two sections are allowed.
constexpr float kPassagesFrom = 1200;
constexpr float kFinishFrom = 36000;
// The triggers' boxes are 60 points square; standing on the ground they
// hold the running character's centre.
constexpr int kTriggerSide = 60;
// 100 + 30 = 130, so a box spans 100 to 160. A character 64 points high has its centre at 132 when
// it stands on the ground, well inside.
constexpr float kTriggerY = kGroundTop + kTriggerSide / 2.0f;
constexpr int kWallWidth = 40;
// Standing on the ground, the wall reaches from 100 up to 460.
constexpr int kWallHeight = 360;
constexpr std::uint32_t kPortalViolet = 0xFFB040E0;
constexpr std::uint32_t kWallGrey = 0xFF707080;
constexpr std::uint32_t kGateGold = 0xFFE0B020;
constexpr std::uint32_t kFlagRed = 0xFFE03030;

// A square ring of the colour on a transparent ground.
PixelImage ringImage(int side, std::uint32_t colour) {
    PixelImage image(side, side);
    // Whole-number division: a side of 60 gives a rim of 7 and a hole of 46. A side below 8 would
    // give no rim at all.
    const int rim = side / 8;
    image.fillRect(0, 0, side, rim, colour);
    image.fillRect(0, side - rim, side, rim, colour);
    image.fillRect(0, 0, rim, side, colour);
    image.fillRect(side - rim, 0, rim, side, colour);
    return image;
}

// A pole with a flag at its top.
PixelImage flagImage(int width, int height) {
    PixelImage image(width, height);
    image.fillRect(0, 0, width / 8, height, kWallGrey);
    // The cloth takes what the pole leaves, so rounding opens no gap. For 60 by 120 the pole is 7
    // wide and the cloth 53 by 40.
    image.fillRect(width / 8, 0, width - width / 8, height / 3, kFlagRed);
    return image;
}

// A picture at that place that neither collides nor moves.
void addMark(DemoContent& content, QVModelLevelSection& section, const std::shared_ptr<QVModelAsset>& asset,
             cocos2d::CCPoint position) {
    // Much like addUnit, but with the decoration type and no scale. Using addUnit for a portal
    // would put a solid platform in the character's way.
    auto mark = content.add(QVModelObjectAssetUnit::createNamed(asset->name()));
    mark->attribute<QVAttributeAsset>("Asset")->setValue(asset, true);
    // Not silent: the object type fills in its collision, destroy and movement types.
    mark->attribute<QVAttributeStringList>("Object Type")->setValue("kDecorationObjectType");
    set<QVAttributePoint>(*mark, "Position", position);
    section.addChild(mark, true);
}

// Works for model types that have createNamed and a "Position" attribute. The type cannot be
// deduced from the arguments, so callers name it. The trigger is returned for the settings that
// only its own type has.
template <class Trigger>
std::shared_ptr<Trigger> addTrigger(DemoContent& content, QVModelLevelSection& section, const std::string& name,
                                    cocos2d::CCPoint position) {
    auto trigger = content.add(Trigger::createNamed(name));
    set<QVAttributePoint>(*trigger, "Position", position);
    section.addChild(trigger, true);
    return trigger;
}

std::shared_ptr<QVModelLevelSection> addLateSection(DemoContent& content, QVModelScreenScene& world,
                                                    const WorldAssets& assets, const std::string& name,
                                                    float from) {
    auto section = addSection(content, world, name, kSectionWidth);
    set<QVAttributeFloat>(*section, "Start Distance", from);
    // No upper limit: once allowed, the section stays allowed.
    set<QVAttributeFloat>(*section, "End Distance", -1.0f);
    addGround(content, *section, assets, kSectionWidth);
    return section;
}

// The entrance at 300 leads over the wall at 600 to the exit at 850; the gate
// at 1050 lets the first character through.
void addPassages(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets) {
    auto section = addLateSection(content, world, assets, "Passages", kPassagesFrom);
    auto portal = addObstacle(content, "Portal", ringImage(kTriggerSide, kPortalViolet));
    auto wall = addObstacle(content, "Wall", blockImage(kWallWidth, kWallHeight, kWallGrey));
    auto gate = addObstacle(content, "Gate", blockImage(kTriggerSide / 5, kTriggerSide, kGateGold));
    // Each place is used twice, for the trigger and for its picture, so the two cannot drift apart
    // when a number changes.
    const cocos2d::CCPoint entrance(300, kTriggerY);
    const cocos2d::CCPoint exit(850, kTriggerY);
    const cocos2d::CCPoint gatePlace(1050, kTriggerY);
    addTrigger<QVModelObjectTeleport>(content, *section, "Entrance", entrance);
    auto way = addTrigger<QVModelObjectTeleport>(content, *section, "Exit", exit);
    // The two teleports are otherwise made alike. This is what makes the second one a place to
    // arrive at and not another way in.
    set<QVAttributeBool>(*way, "Exit Only", true);
    // A platform unit and therefore solid. It covers x from 580 to 620, between the entrance and
    // the exit.
    addUnit(content, *section, wall, cocos2d::CCPoint(600, kGroundTop + kWallHeight / 2.0f));
    auto gatekeeper = addTrigger<QVModelObjectGatekeeper>(content, *section, "Gate", gatePlace);
    set<QVAttributeFloat>(*gatekeeper, "Passed Amount", 1.0f);
    // Both ends share the one portal asset.
    for (const cocos2d::CCPoint& place : {entrance, exit}) addMark(content, *section, portal, place);
    addMark(content, *section, gate, gatePlace);
}

void addFinish(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets) {
    auto section = addLateSection(content, world, assets, "Finish", kFinishFrom);
    const cocos2d::CCPoint place(600, kTriggerY);
    // The name is a shared constant and not free text as for the other triggers, so it has to stay
    // the same wherever that constant is used.
    auto jump = addTrigger<QVModelObjectScreenJump>(content, *section, kLevelCompletePort, place);
    jump->attribute<QVAttributeStringList>("Function")->setValue("kStartKeepScores");
    set<QVAttributeBool>(*jump, "Pause Current World", true);
    const int flagHeight = 2 * kTriggerSide;
    // The flag is twice as high as the trigger, so its centre lies at 100 + 60 = 160 and not at
    // kTriggerY. Both stand on the ground at x 600.
    addMark(content, *section, addObstacle(content, "Finish Flag", flagImage(kTriggerSide, flagHeight)),
            cocos2d::CCPoint(600, kGroundTop + flagHeight / 2.0f));
}

} // namespace

// Needs the ground asset from addWorldAssets, which both sections lay along their whole width.
void addPassageSections(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets) {
    addPassages(content, world, assets);
    addFinish(content, world, assets);
}
