/*
 * Builds animation nodes from hand-made models and checks their clock, their children and the
 * units nested inside them. The clock tests call update() themselves, with steps a float holds
 * exactly, so a time can land right on the duration. The tree tests fill a model first and then
 * create the node, whose getImageAt(i) answers for the model's i-th child. The last fixture enters
 * a running world scene, where the same construction also gives an object child a world layer and
 * a body.
 */
#include "WorldObjectFixture.h"

#include "player/objects/QVPObjectAssetUnit.h"
#include "player/screens/QVPObjectImage.h"
#include "player/screens/QVPObjectText.h"
#include "player/world/QVPAnimationObject.h"
#include "support/world/WorldHarness.h"
#include "player/world/QVPScreenScene.h"

#include "model/game/QVModelAssetObstacle.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectMeter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The tests pass animation() a duration in seconds, a speed and, where it matters, whether it
// loops, so animation(1, 2) plays out in half a second.
class QVPAnimationObjectTest : public WorldObjectFixture {
protected:
    static std::shared_ptr<QVModelObjectImage> image(const CCPoint& position, int depth = 0) {
        const auto model = QVModelObjectImage::create();
        model->setPosition(position);
        model->setZDepth(depth);
        return model;
    }

    // A unit model of an obstacle asset whose idle animation is given.
    static std::shared_ptr<QVModelObjectAssetUnit> unit(const std::shared_ptr<QVModelAssetObstacle>& asset) {
        const auto model = QVModelObjectAssetUnit::create();
        model->setAsset(asset);
        return model;
    }

    static std::shared_ptr<QVModelAssetObstacle> obstacle(const std::shared_ptr<QVModelAnimation>& idle) {
        const auto asset = QVModelAssetObstacle::create();
        asset->setIdleAnimation(idle);
        asset->setCollisionShapeBox(CCSize(20, 20), CCPointZero);
        return asset;
    }
};

TEST_F(QVPAnimationObjectTest, TheEndCallbackFiresOnTheFirstUpdatePastTheDurationAtTheAnimationsSpeed) {
    QVPAnimationObject* node = QVPAnimationObject::create(animation(1, 2), nullptr, false);
    int ends = 0;
    node->setEndCallback([&ends] { ++ends; });
    // Each call adds 0.125 × 2 = 0.25 to the clock, so four calls make 1.0. Reaching the duration
    // is not enough to end; the time has to go beyond it.
    for (int i = 0; i < 4; ++i) node->update(0.125f);
    EXPECT_EQ(ends, 0) << "0.5 s makes exactly the duration";
    node->update(0.125f);
    EXPECT_EQ(ends, 1);
    // The fifth call reaches 1.25, and the clock goes back to 0 rather than to the 0.25 left over.
    EXPECT_FLOAT_EQ(node->getTime(), 0.0f);
}

TEST_F(QVPAnimationObjectTest, AHiddenAnimationKeepsItsClock) {
    QVPAnimationObject* node = QVPAnimationObject::create(animation(1, 2), nullptr, false);
    node->update(0.25f);
    node->setVisible(false);
    // The visible update brought the clock to 0.25 × 2 = 0.5; hidden, even 10 s add nothing and
    // cause no restart.
    node->update(10);
    EXPECT_FLOAT_EQ(node->getTime(), 0.5f);
}

TEST_F(QVPAnimationObjectTest, ANonLoopingAnimationStillRestartsItsClockAndEndsAgain) {
    QVPAnimationObject* node = QVPAnimationObject::create(animation(1, 1, false), nullptr, false);
    int ends = 0;
    node->setEndCallback([&ends] { ++ends; });
    // Eight calls bring the clock to exactly 1.0; the ninth passes it, fires the callback and sets
    // the clock to 0. Eighteen calls are two such rounds.
    for (int i = 0; i < 18; ++i) node->update(0.125f);
    EXPECT_EQ(ends, 2);
    EXPECT_FLOAT_EQ(node->getTime(), 0.0f);
}

TEST_F(QVPAnimationObjectTest, ASpeedThatIsNotFiniteCountsAsZero) {
    for (float speed : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const auto model = animation(1, 1);
        // A NaN let into the clock would stay there: no comparison with the duration is true for
        // it, so nothing would reset the time.
        model->attribute<QVAttributeFloat>("Speed")->setValue(speed);
        QVPAnimationObject* node = QVPAnimationObject::create(model, nullptr, false);
        node->update(0.5f);
        EXPECT_FLOAT_EQ(node->getTime(), 0.0f) << speed;
    }
}

TEST_F(QVPAnimationObjectTest, AChildOfAnUnknownKindOnlyWritesTheWarning) {
    const auto model = animation(1, 1);
    model->addChild(image(CCPoint(1, 2)));
    model->addChild(QVModelObjectMeter::create());
    model->addChild(image(CCPoint(3, 4)));
    testing::internal::CaptureStderr();
    QVPAnimationObject* node = QVPAnimationObject::create(model, nullptr, false);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Warning uknown object type"), std::string::npos);
    EXPECT_EQ(node->getChildModelCount(), 3);
    EXPECT_NE(dynamic_cast<QVPObjectImage*>(node->getImageAt(0)), nullptr);
    // The meter keeps its place as a null entry, so the image after it is still found at index 2
    // and indices match the model's children. An index past the end gives null too, so null alone
    // does not tell a skipped child from a missing one.
    EXPECT_EQ(node->getImageAt(1), nullptr);
    EXPECT_NE(dynamic_cast<QVPObjectImage*>(node->getImageAt(2)), nullptr);
    EXPECT_EQ(node->getImageAt(3), nullptr);
}

TEST_F(QVPAnimationObjectTest, NodesArriveInChildOrderAtTheirDepthAndPlace) {
    const auto model = animation(1, 1);
    std::vector<std::shared_ptr<QVModelObjectImage>> images;
    // Depths run 0, 1, 2, 0, 1, 2 and so on, so sorting by depth would put child 3 ahead of child
    // 1. cocos2d-x sorts children when their parent is visited, which does not happen here, so the
    // array still shows the order of adding.
    for (int i = 0; i < 12; ++i) {
        images.push_back(image(CCPoint(float(i), float(2 * i)), i % 3));
        model->addChild(images.back());
    }
    QVPAnimationObject* node = QVPAnimationObject::create(model, nullptr, false);
    ASSERT_EQ(node->getChildrenCount(), 12u);
    for (unsigned i = 0; i < 12; ++i) {
        CCNode* child = static_cast<CCNode*>(node->getChildren()->objectAtIndex(i));
        EXPECT_EQ(child, node->getImageAt(int(i)));
        EXPECT_EQ(child->CCNode::getZOrder(), int(i) % 3);
        EXPECT_TRUE(child->getPosition().equals(CCPoint(float(i), float(2 * i))));
    }
}

TEST_F(QVPAnimationObjectTest, AChildWhoseObjectParentMadeANodeHangsUnderThatNode) {
    const auto model = animation(1, 1);
    const auto outer = image(CCPoint(5, 5));
    const auto inner = image(CCPoint(1, 0));
    const auto orphan = image(CCPoint(2, 0));
    model->addChild(outer);
    model->addChild(inner);
    model->addChild(orphan);
    // inner is now a child of both the animation and outer, and the link to outer decides where
    // its node hangs. orphan's object parent is not in the animation and has no node, so the
    // animation node takes orphan itself.
    outer->addChild(inner);
    QVModelObject::create()->addChild(orphan);
    QVPAnimationObject* node = QVPAnimationObject::create(model, nullptr, false);
    EXPECT_EQ(node->getImageAt(1)->getParent(), node->getImageAt(0));
    EXPECT_EQ(node->getImageAt(2)->getParent(), node);
}

TEST_F(QVPAnimationObjectTest, ALabelChildIsATextTaggedWithItsModelsId) {
    const auto model = animation(1, 1);
    const auto label = QVModelObjectLabel::create();
    label->setZDepth(4);
    model->addChild(label);
    QVPAnimationObject* node = QVPAnimationObject::create(model, nullptr, false);
    auto* text = dynamic_cast<QVPObjectText*>(node->getImageAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getTag(), int(label->id()));
    EXPECT_EQ(text->CCNode::getZOrder(), 4);
    EXPECT_EQ(text->getWorldLayer(), nullptr);
}

TEST_F(QVPAnimationObjectTest, TheParentsTagGoesToTheAnimationAndItsNodes) {
    const auto model = animation(1.5f, 1);
    model->addChild(image(CCPointZero));
    QVPAnimationObject* node = QVPAnimationObject::create(model, nullptr, false);
    // 1.5 s give 45 frames, which is 30 for each second.
    EXPECT_EQ(node->getFrameCount(), 45);
    CCNode* parent = CCNode::create();
    parent->setTag(42);
    parent->setZOrder(6);
    // addChild() is given neither a tag nor a z order, so the 42 and the 6 read below come from
    // the parent.
    parent->addChild(node);
    EXPECT_EQ(node->getTag(), 42);
    EXPECT_EQ(node->getImageAt(0)->getTag(), 42);
    EXPECT_EQ(node->getZOrder(), 6);
}

TEST_F(QVPAnimationObjectTest, AUnitWhoseIdleAnimationHoldsItselfGetsOneInnerUnitWithoutNodes) {
    const auto idle = animation(1, 1);
    const auto asset = obstacle(idle);
    // This closes a ring: the animation holds a unit of the very asset it is the idle animation
    // of. Building goes round once, from the outer unit through its idle node to the inner unit,
    // whose own idle node stays empty because that animation is still being built further up.
    idle->addChild(unit(asset));
    testing::internal::CaptureStderr();
    QVPObjectAssetUnit* outer = QVPObjectAssetUnit::create(unit(asset));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("is already being built"), std::string::npos) << log;
    QVPAnimationObject* outerIdle = dynamic_cast<QVPAnimationObject*>(outer->getChildren()->objectAtIndex(0));
    ASSERT_NE(outerIdle, nullptr);
    QVPObjectAssetUnit* inner = dynamic_cast<QVPObjectAssetUnit*>(outerIdle->getImageAt(0));
    ASSERT_NE(inner, nullptr);
    QVPAnimationObject* innerIdle = dynamic_cast<QVPAnimationObject*>(inner->getChildren()->objectAtIndex(0));
    ASSERT_NE(innerIdle, nullptr);
    EXPECT_EQ(innerIdle->getImageAt(0), nullptr);
    // The models hold one another in a ring, which the store would free.
    idle->clearChildren();
}

TEST_F(QVPAnimationObjectTest, AnimationsNestedDeeperThanEightAreLeftEmpty) {
    // Unit i's idle animation holds unit i + 1, twelve deep.
    std::vector<std::shared_ptr<QVModelAnimation>> idles;
    std::vector<std::shared_ptr<QVModelAssetObstacle>> assets;
    for (int i = 0; i < 12; ++i) {
        idles.push_back(animation(1, 1));
        assets.push_back(obstacle(idles.back()));
    }
    // Twelve levels are more than the limit allows, so the limit and not the end of the data cuts
    // the chain.
    for (int i = 0; i + 1 < 12; ++i) idles[i]->addChild(unit(assets[i + 1]));
    testing::internal::CaptureStderr();
    CCNode* object = QVPObjectAssetUnit::create(unit(assets[0]));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nested too deeply"), std::string::npos);
    int depth = 0;
    while (object && object->getChildrenCount() > 0) {
        auto* idle = dynamic_cast<QVPAnimationObject*>(object->getChildren()->objectAtIndex(0));
        ASSERT_NE(idle, nullptr);
        object = idle->getImageAt(0);
        // Unit 0 is the start and is not counted. The idle nodes of units 0 to 7 are filled and
        // lead to units 1 to 8; unit 8's idle node is empty, so object becomes null, nothing is
        // added and the loop ends at 8.
        depth += object ? 1 : 0;
    }
    EXPECT_EQ(depth, QVPAnimationObject::kMaxNesting);
}

TEST_F(QVPAnimationObjectTest, UnitChildrenBecomeSpawnersOnlyWhenAsked) {
    const auto model = animation(1, 1);
    const auto spawning = unit(obstacle(nullptr));
    spawning->setSpawnerEnabled(true);
    const auto plain = unit(obstacle(nullptr));
    model->addChild(spawning);
    model->addChild(plain);
    QVPAnimationObject* unmarked = QVPAnimationObject::create(model, nullptr, false);
    EXPECT_FALSE(static_cast<QVPObject*>(unmarked->getImageAt(0))->isSpawner());
    EXPECT_EQ(spawning->getZDepth(), 0);
    // Marking a spawner writes to the model, whose depth goes from 0 to -1, and the node takes
    // that depth. The unmarked node has to be built and checked first, since both are made from
    // the same model.
    QVPAnimationObject* marked = QVPAnimationObject::create(model, nullptr, true);
    EXPECT_TRUE(static_cast<QVPObject*>(marked->getImageAt(0))->isSpawner());
    EXPECT_FALSE(static_cast<QVPObject*>(marked->getImageAt(1))->isSpawner());
    EXPECT_EQ(spawning->getZDepth(), -1);
    EXPECT_EQ(marked->getImageAt(0)->CCNode::getZOrder(), -1);
}

TEST_F(QVPAnimationObjectTest, OutsideAWorldSceneObjectChildrenGetNoWorldLayerAndNoBody) {
    const auto model = animation(1, 1);
    model->addChild(unit(obstacle(nullptr)));
    QVPAnimationObject* node = QVPAnimationObject::create(model, nullptr, false);
    const auto* object = static_cast<QVPObject*>(node->getImageAt(0));
    EXPECT_EQ(object->getWorldLayer(), nullptr);
    EXPECT_EQ(object->getBody(), nullptr);
}

// A running world scene, as a unit's idle animation meets it while its section is built.
class QVPAnimationObjectInWorldTest : public testing::Test {
protected:
    RecordingController& controller = *RecordingController::install();
    ~QVPAnimationObjectInWorldTest() override { delete &controller; }
};

TEST_F(QVPAnimationObjectInWorldTest, ObjectChildrenJoinTheRunningWorldsLayerWithABody) {
    WorldHarness harness;
    ASSERT_TRUE(harness.enter());
    const auto asset = QVModelAssetObstacle::create();
    asset->setCollisionShapeBox(CCSize(20, 20), CCPointZero);
    const auto idle = QVModelAnimation::create();
    idle->addChild(QVModelObjectImage::create());
    asset->setIdleAnimation(idle);
    const auto child = QVModelObjectAssetUnit::create();
    child->setAsset(asset);
    child->setCollisionType("kCharacterCollision");
    const auto model = QVModelAnimation::create();
    model->addChild(child);
    QVPAnimationObject* node = QVPAnimationObject::create(model, nullptr, false);
    // create() returns an autoreleased node, so the test takes its own hold. The matching release
    // comes before the harness leaves scope, so that hold ends while the world still exists.
    node->retain();
    const auto* object = static_cast<QVPObject*>(node->getImageAt(0));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getWorldLayer(), harness.world()->getWorldLayer());
    ASSERT_NE(object->getBody(), nullptr);
    EXPECT_EQ(object->getBody()->GetWorld(), harness.world()->getWorld());
    node->release();
}

} // namespace
