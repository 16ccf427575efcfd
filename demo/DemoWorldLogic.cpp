/*
 * Builds one more level section, "Patrol", whose objects move or sort themselves through logic
 * objects, a path and a group. addLogicSection makes the section and its ground, then adds the
 * crawler, the lift and the trees. Each of these starts as a platform unit from addUnit and is
 * then changed through its attributes. The turns and the path find what they act on by the id of
 * an asset, so the asset has to be made before them.
 */
#include "DemoWorldLogic.h"

#include "DemoArt.h"
#include "DemoContent.h"
#include "DemoWorldParts.h"

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectGroup.h"
#include "model/objects/QVModelObjectLogic.h"
#include "model/objects/QVModelObjectPath.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <string>

namespace {

// Used for both the section and its ground, which have to match for the ground to reach both ends.
constexpr float kSectionWidth = 1600;
constexpr int kCrawlerSize = 40;
constexpr int kLiftWidth = 160;
constexpr int kTreeWidth = 60;
constexpr int kTreeHeight = 140;
constexpr std::uint32_t kCrawlerRed = 0xFFD03030;
constexpr std::uint32_t kLiftGrey = 0xFF808890;
constexpr std::uint32_t kTreeGreen = 0xFF207030;
// The crawler's speed in points per 1/32 s, to the left.
constexpr float kCrawlerSpeed = -2;
constexpr float kLiftRise = 220;

// The unit that addUnit placed last in the section.
std::shared_ptr<QVModelObjectAssetUnit> placedUnit(DemoContent& content, QVModelLevelSection& section,
                                                   const std::shared_ptr<QVModelAsset>& asset,
                                                   const cocos2d::CCPoint& position) {
    addUnit(content, section, asset, position);
    // addUnit returns nothing, but adding the unit to the section is its last step, so the new
    // unit is the last child. Nothing else may be added to the section between these two lines.
    return castModel<QVModelObjectAssetUnit>(section.children().back());
}

// The attributes that pick an asset by id take it as text.
std::string idText(const QVModel& model) { return std::to_string(model.id()); }

// A logic object that turns the crawlers' x velocity round.
void addTurn(DemoContent& content, QVModelLevelSection& section, const QVModelAsset& crawler, float x) {
    // At the height of the crawler's centre, 100 + 40 / 2 = 120, so that the crawler runs into it.
    auto turn = content.add(QVModelObjectLogic::createNamed("Turn"));
    set<QVAttributePoint>(*turn, "Position", cocos2d::CCPoint(x, kGroundTop + kCrawlerSize / 2.0f));
    // Together with the factor of -1 below, a speed of -2 becomes 2 at one turn and -2 again at
    // the other.
    set<QVAttributeStringList>(*turn, "Affect operation", std::string("kMultiply"));
    set<QVAttributeStringList>(*turn, "Affected asset", idText(crawler));
    auto* velocity = turn->attribute<QVAttributePoint>("Linear Velocity Modifier");
    cocos2d::CCDictionary* onlyX = cocos2d::CCDictionary::create();
    // Marks y as left out of the modifier. As a plain factor, the 0 in the value below would wipe
    // out the y velocity.
    onlyX->setObject(cocos2d::CCString::create("1"), "isYEmpty");
    velocity->loadFromDictionary(onlyX);
    // The dictionary above holds just the flag, so the factor itself is set here, after the load.
    velocity->setValue(cocos2d::CCPoint(-1, 0), true);
    section.addChild(turn, true);
}

void addPatrol(DemoContent& content, QVModelLevelSection& section) {
    // The crawler starts at 500, midway between the turns at 300 and 700. At 2 points per 1/32 s,
    // or 64 points a second, it covers the 400 points between them in about 6 seconds.
    auto crawler = addObstacle(content, "Crawler", blockImage(kCrawlerSize, kCrawlerSize, kCrawlerRed));
    auto unit = placedUnit(content, section, crawler, cocos2d::CCPoint(500, kGroundTop + kCrawlerSize / 2.0f));
    // Not silent: an enemy moves by itself and hurts the character.
    unit->attribute<QVAttributeStringList>("Object Type")->setValue("kEnemyObjectType");
    set<QVAttributePoint>(*unit, "Linear Velocity", cocos2d::CCPoint(kCrawlerSpeed, 0));
    addTurn(content, section, *crawler, 300);
    addTurn(content, section, *crawler, 700);
}

void addLift(DemoContent& content, QVModelLevelSection& section) {
    auto lift = addObstacle(content, "Lift", blockImage(kLiftWidth, kPlatformHeight, kLiftGrey));
    // Start of both the lift and its path, so the lift is on its route from the beginning. The
    // centre lies at 160, and with a height of 24 the underside is 48 points above the ground.
    const cocos2d::CCPoint bottom(1000, kGroundTop + 60);
    auto unit = placedUnit(content, section, lift, bottom);
    // Moving by itself at no speed: its body is kinematic, for the path to carry.
    unit->attribute<QVAttributeStringList>("Movement Type")->setValue("kMovementLinear");
    auto path = content.add(QVModelObjectPath::createNamed("Lift Path"));
    set<QVAttributePoint>(*path, "Position", bottom);
    set<QVAttributeStringList>(*path, "Play Mode", std::string("kPlayModePingPong"));
    set<QVAttributeStringList>(*path, "Affected Asset", std::string("kAssets"));
    // Ties the path to the lift's asset, not to the one unit placed above.
    set<QVAttributeStringList>(*path, "Object Asset", idText(*lift));
    set<QVAttributeFloat>(*path, "Speed", 4.0f);
    set<QVAttributeFloat>(*path, "Attraction Force", 100.0f);
    // cocos2d's create calls return autoreleased objects, and the dictionary retains the array, so
    // there is nothing to release here.
    cocos2d::CCArray* points = cocos2d::CCArray::create();
    // Builds the text "{0,220}", the form in which the path reads a point.
    points->addObject(cocos2d::CCString::createWithFormat("{0,%g}", double(kLiftRise)));
    cocos2d::CCDictionary* route = cocos2d::CCDictionary::create();
    route->setObject(points, "points");
    path->loadFromDictionary(route);
    section.addChild(path, true);
}

// Trees higher up stand further back.
void addGrove(DemoContent& content, QVModelLevelSection& section) {
    auto tree = addObstacle(content, "Tree", blockImage(kTreeWidth, kTreeHeight, kTreeGreen));
    auto grove = content.add(QVModelObjectGroup::createNamed("Grove"));
    set<QVAttributeBool>(*grove, "Auto Depth Sorting", true);
    set<QVAttributeStringList>(*grove, "Sort Direction", std::string("gAxisX"));
    set<QVAttributeStringList>(*grove, "Sort Order", std::string("gSortAsc"));
    section.addChild(grove, true);
    // The heights are not in order (190, 150, 210 and so on), so the order of adding is not the
    // depth order and the group has to sort them.
    const cocos2d::CCPoint places[] = {{1250, 190}, {1290, 150}, {1340, 210}, {1380, 165}, {1430, 180}};
    for (const cocos2d::CCPoint& place : places) {
        auto unit = placedUnit(content, section, tree, place);
        unit->attribute<QVAttributeStringList>("Object Type")->setValue("kDecorationObjectType");
        set<QVAttributePoint>(*unit, "Linear Velocity", cocos2d::CCPointZero);
        // The tree is already a child of the section, where placedUnit had to find it. Only then
        // is it handed to the group.
        grove->addChild(unit, true);
    }
}

}  // namespace

void addLogicSection(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets) {
    auto section = addSection(content, world, "Patrol", kSectionWidth);
    // Allowed from the start on, with no end.
    set<QVAttributeFloat>(*section, "End Distance", -1.0f);
    addGround(content, *section, assets, kSectionWidth);
    addPatrol(content, *section);
    addLift(content, *section);
    addGrove(content, *section);
}
