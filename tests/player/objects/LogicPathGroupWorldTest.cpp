// Logic objects, paths and groups placed in level sections of a running world.
#include "CCDictionary.h"
#include "CCString.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectGroup.h"
#include "model/objects/QVModelObjectLogic.h"
#include "model/objects/QVModelObjectPath.h"
#include "model/store/QVModelController.h"
#include "player/objects/QVPObjectAssetLogic.h"
#include "player/objects/QVPObjectAssetPath.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/objects/QVPObjectGroup.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPScreenScene.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

// The model gets its position, is registered with the shared model controller and then joins the
// section. The tests call this before harness.enter(), so the world is built from a section that
// already holds the model.
template <class Model> std::shared_ptr<Model> placed(QVModelLevelSection& section, const CCPoint& at) {
    const auto model = Model::create();
    model->setPosition(at);
    QVModelController::shared().addModel(model, QVModelController::kAppend);
    section.addChild(model, true);
    return model;
}

// A start section of 2000 points with a floor.
class LogicPathGroupWorldTest : public ModelTest {
protected:
    LogicPathGroupWorldTest() {
        harness.worldModel()->attribute<QVAttributeFloat>("Game Speed Min")->setValue(0, true);
        harness.addPlatform(start, CCPoint(1000, 20), CCSize(2000, 40));
    }

    // A unit of that type moving by itself along x at that speed, in points per 1/32 s.
    std::shared_ptr<QVModelObjectAssetUnit> addWalker(const CCPoint& at, float speed,
                                                      const char* type = "kPlatformObjectType") {
        // The harness makes an ordinary platform, which becomes a walker by its object type,
        // linear movement and velocity. With speed 0 it has linear movement but no velocity of its
        // own, so in the path test only something else can carry it along x.
        const auto walker = harness.addPlatform(start, at, CCSize(40, 40));
        walker->attribute<QVAttributeStringList>("Object Type")->setValue(type);
        walker->setMovementType("kMovementLinear");
        walker->attribute<QVAttributePoint>("Linear Velocity")->setValue(CCPoint(speed, 0), true);
        return walker;
    }
    // Turns the walkers of that unit's asset round.
    void addTurn(const CCPoint& at, const QVModelObjectAssetUnit& walker) {
        // The logic object finds its targets by the id of the walker's asset, written as text, and
        // multiplies their velocity. A modifier of -1 on x turns a speed of 3 into -3 at one
        // object and back into 3 at the other.
        const auto logic = placed<QVModelObjectLogic>(*start, at);
        logic->attribute<QVAttributeStringList>("Affect operation")->setValue("kMultiply", true);
        logic->attribute<QVAttributeStringList>("Affected asset")->setValue(std::to_string(walker.getAsset()->id()), true);
        auto* velocity = logic->attribute<QVAttributePoint>("Linear Velocity Modifier");
        // The dictionary carries only the mark that y is left out, without coordinates. The value
        // is therefore set after the load, so that the -1 does not depend on what the load leaves
        // in the attribute.
        CCDictionary* yEmpty = CCDictionary::create();
        yEmpty->setObject(CCString::create("1"), "isYEmpty");
        velocity->loadFromDictionary(yEmpty);
        velocity->setValue(CCPoint(-1, 0), true);
    }
    // Null when the world has no runtime object for the model or one of another class. The tests
    // ask again in each frame instead of keeping the pointer, so a reset of the world cannot leave
    // them with an old one.
    QVPObjectAssetUnit* unitFor(const std::shared_ptr<QVModelObject>& model) const {
        return dynamic_cast<QVPObjectAssetUnit*>(harness.objectFor(model));
    }

    // Must stay declared before start, whose initializer already calls addSection() on it: members
    // are built in the order of their declaration.
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
};

// The walker starts at x 400 towards the right at 3 points per 1/32 s, which is 96 points per
// second. It meets the turn at 600 first and the one at 250 after that, so the test needs both
// objects to work.
TEST_F(LogicPathGroupWorldTest, AnEnemyPatrolsBetweenTwoLogicObjects) {
    const auto walker = addWalker(CCPoint(400, 200), 3, "kEnemyObjectType");
    addTurn(CCPoint(250, 200), *walker);
    addTurn(CCPoint(600, 200), *walker);
    ASSERT_TRUE(harness.enter());
    ASSERT_EQ(harness.objectsOfType(QVPObject::kTypeLogic).size(), 2u);
    float lowest = 400, highest = 400;
    bool turnedBack = false;
    for (int frame = 0; frame < 600; ++frame) {
        harness.tick();
        // An assertion, because the next lines use the unit and a walker lost on the way must end
        // the test.
        ASSERT_NE(unitFor(walker), nullptr) << frame;
        const float x = unitFor(walker)->getPositionX();
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        turnedBack = turnedBack || unitFor(walker)->getLinearVelocity().x < 0;
    }
    EXPECT_TRUE(turnedBack) << lowest << " " << highest;
    // The outer bounds, 150 and 700, lie 100 points beyond the turns and catch a walker that ran
    // through one. The inner bounds, 350 and 500, catch one that hardly left its start at 400.
    EXPECT_GT(lowest, 150);
    EXPECT_LT(highest, 700);
    EXPECT_LT(lowest, 350);
    EXPECT_GT(highest, 500);
}

// The platform has speed 0, so its way along x comes from the path. Path and platform share the
// position (500, 300), and the path picks its platform by the asset id.
TEST_F(LogicPathGroupWorldTest, APathCarriesAPlatformThereAndBackAndGivesItBackWithTheWorld) {
    const auto platform = addWalker(CCPoint(500, 300), 0);
    const auto path = placed<QVModelObjectPath>(*start, CCPoint(500, 300));
    path->attribute<QVAttributeStringList>("Play Mode")->setValue("kPlayModePingPong", true);
    path->attribute<QVAttributeStringList>("Affected Asset")->setValue("kAssets", true);
    path->attribute<QVAttributeStringList>("Object Asset")->setValue(std::to_string(platform->getAsset()->id()), true);
    path->attribute<QVAttributeFloat>("Attraction Force")->setValue(100, true);
    CCDictionary* points = CCDictionary::create();
    CCArray* texts = CCArray::create();
    // The point counts from the path's own position: 500 + 300 puts the far end at x 800, just
    // beyond the 780 that the platform has to pass.
    texts->addObject(CCString::create("{300,0}"));
    points->setObject(texts, "points");
    path->loadFromDictionary(points);
    ASSERT_TRUE(harness.enter());
    float highest = 500;
    bool cameBack = false;
    for (int frame = 0; frame < 600; ++frame) {
        harness.tick();
        const float x = unitFor(platform)->getPositionX();
        highest = std::max(highest, x);
        // Being near the start counts only once the platform has passed 780; otherwise its first
        // frames at 500 would already look like a return.
        cameBack = cameBack || (highest > 780 && x < 530);
    }
    EXPECT_GT(highest, 780);
    EXPECT_TRUE(cameBack);
    EXPECT_TRUE(unitFor(platform)->hasTypeFlag(QVPObject::kTypeOnPath));

    // Ten resets leave the same bodies and store.
    const int bodies = harness.bodyCount();
    // Both counts are taken from a world that has been running, and each reset is compared with
    // them after 30 more ticks. A body or model left over by a single reset would show in that
    // round, and the streamed number tells which.
    const size_t stored = QVModelController::shared().getModelsKindOf<QVModel>().size();
    for (int reset = 0; reset < 10; ++reset) {
        harness.world()->resetWorld();
        harness.tick(30);
        EXPECT_EQ(harness.bodyCount(), bodies) << reset;
        EXPECT_EQ(QVModelController::shared().getModelsKindOf<QVModel>().size(), stored) << reset;
        ASSERT_NE(unitFor(platform), nullptr);
        EXPECT_TRUE(unitFor(platform)->hasTypeFlag(QVPObject::kTypeOnPath)) << reset;
    }
}

TEST_F(LogicPathGroupWorldTest, AGroupOfASectionDrawsItsTreesByDepth) {
    const auto group = placed<QVModelObjectGroup>(*start, CCPointZero);
    group->attribute<QVAttributeBool>("Auto Depth Sorting")->setValue(true, true);
    group->attribute<QVAttributeStringList>("Sort Direction")->setValue("gAxisX", true);
    std::vector<std::shared_ptr<QVModelObjectAssetUnit>> trees;
    // The trees are made in the order y 100, 300, 200, so the order of creation differs from the
    // expected drawing order: trees[0], then trees[2], then trees[1]. With x at 300 + y they stand
    // at 400, 600 and 500 and do not overlap.
    for (const float y : {100.0f, 300.0f, 200.0f}) {
        trees.push_back(harness.addPlatform(start, CCPoint(300 + y, y), CCSize(20, 60)));
        group->addChild(trees.back(), true);
    }
    ASSERT_TRUE(harness.enter());
    harness.tick(2);
    ASSERT_EQ(harness.objectsOfType(QVPObject::kTypeGroup).size(), 1u);
    // By y, the smaller first: drawn behind.
    EXPECT_LT(unitFor(trees[0])->getZOrder(), unitFor(trees[2])->getZOrder());
    EXPECT_LT(unitFor(trees[2])->getZOrder(), unitFor(trees[1])->getZOrder());
}

}  // namespace
