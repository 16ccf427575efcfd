/*
 * Walks a character along a floor into a gatekeeper, a teleport or a screen jump and checks what
 * the contact does to the character and to the world. Each test places its models first, then
 * enters the harness, and from there drives frames with a held key through walkUntil. The living
 * characters are looked up anew at each check, since a trigger may destroy one or put a copy in
 * its place. The screen jump tests add a second world and an interface screen, and check that a
 * jump asked for during a contact is carried out only by later frames.
 */
#include "player/objects/QVPObjectAssetGatekeeper.h"
#include "player/objects/QVPObjectAssetScreenJump.h"
#include "player/objects/QVPObjectAssetTeleport.h"

#include "CCDirector.h"
#include "CCScene.h"

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectGatekeeper.h"
#include "model/objects/QVModelObjectScreenJump.h"
#include "model/objects/QVModelObjectTeleport.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPInputController.h"
#include "player/QVPScoreStore.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "player/objects/TriggerModels.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPScreenScene.h"
#include "support/ScreenGraph.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// A character walking on a long floor (its top at 120) without forced run,
// in a world without game speed.
class QVPObjectAssetTriggerWorldTest : public ModelTest {
protected:
    QVPObjectAssetTriggerWorldTest() {
        for (const char* speed : {"Game Speed Min", "Game Speed Max"})
            harness.worldModel()->attribute<QVAttributeFloat>(speed)->setValue(0, true);
        // The floor spans x 0 to 2000, the whole length of the section, so a walk in either
        // direction has ground under it.
        harness.addPlatform(start, CCPoint(1000, 100), CCSize(2000, 40));
        harness.addCharacter(start, CCPoint(100, 140));
    }

    // The characters of the world layer that are not destroyed.
    std::vector<QVPObject*> characters() const {
        // A destroyed object can still be listed by the layer for a while, as the teleport test
        // relies on, so filtering by type alone would count it as living.
        std::vector<QVPObject*> living;
        for (QVPObject* object : harness.objectsOfType(QVPObject::kTypeCharacter))
            if (object->getState() != QVPObject::kStateDestroyed) living.push_back(object);
        return living;
    }
    // Holds the action until a frame ends with the test true or the frames run out.
    template <class Test> bool walkUntil(int action, Test test, int frames = 600) {
        // The test is asked before each tick, so a condition that already holds costs no frame,
        // and it is asked once more after the release with no frame in between. The key goes up on
        // success and on timeout alike, so a later walk the other way does not start with two keys
        // held.
        harness.press(action);
        for (int i = 0; i < frames && !test(); ++i) harness.tick();
        harness.release(action);
        return test();
    }

    // Must stay declared before start, because members are initialised in order of declaration and
    // addSection needs a constructed harness.
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
};

TEST_F(QVPObjectAssetTriggerWorldTest, AOnePassGatekeeperDestroysTheCharacterComingBack) {
    const auto model = placeTrigger<QVModelObjectGatekeeper>(start, CCPoint(300, 140));
    ASSERT_TRUE(harness.enter());
    auto* gatekeeper = dynamic_cast<QVPObjectAssetGatekeeper*>(harness.objectFor(model));
    ASSERT_NE(gatekeeper, nullptr);
    // Walking on to 420, well past the trigger at 300, ends the first contact, so the way back
    // counts as a second one instead of prolonging the first.
    ASSERT_TRUE(walkUntil(QVPInputController::kMoveRight, [this] { return characters().front()->getPositionX() > 420; }));
    EXPECT_EQ(gatekeeper->getContactCount(), 1);
    ASSERT_EQ(characters().size(), 1u) << "the first pass is let through";

    EXPECT_TRUE(walkUntil(QVPInputController::kMoveLeft, [this] { return characters().empty(); }));
    EXPECT_EQ(gatekeeper->getContactCount(), 2);
    EXPECT_FALSE(harness.world()->getInputController()->isAnyCharacterAlive());
}

// A wall at x = 500 stands between teleports at 400 and 700.
TEST_F(QVPObjectAssetTriggerWorldTest, ATeleportCarriesTheWalkingCharacterOverAWallWithItsVelocity) {
    // The wall covers x 480 to 520 and y 100 to 500. It begins below the floor's top at 120, so
    // there is no gap to walk through.
    harness.addPlatform(start, CCPoint(500, 300), CCSize(40, 400));
    const auto entrance = placeTrigger<QVModelObjectTeleport>(start, CCPoint(400, 140));
    entrance->attribute<QVAttributeBool>("Single Use")->setValue(false, true);
    placeTrigger<QVModelObjectTeleport>(start, CCPoint(700, 140));
    ASSERT_TRUE(harness.enter());
    harness.tick(30);

    // The frame of the transfer: the original, destroyed, still holds the
    // velocity the copy was given.
    ASSERT_TRUE(walkUntil(QVPInputController::kMoveRight,
                          [this] { return harness.objectsOfType(QVPObject::kTypeCharacter).size() == 2; }));
    // The list includes destroyed objects, so for this frame it holds both: the original first,
    // the copy last.
    const std::vector<QVPObject*> both = harness.objectsOfType(QVPObject::kTypeCharacter);
    QVPObject* original = both.front();
    QVPObject* copy = both.back();
    EXPECT_EQ(original->getState(), QVPObject::kStateDestroyed);
    EXPECT_EQ(copy->getPosition(), CCPoint(700, 140));
    const b2Vec2 velocity = copy->getBody()->GetLinearVelocity();
    EXPECT_EQ(velocity, original->getBody()->GetLinearVelocity());
    EXPECT_GT(velocity.x, 0);

    // walkUntil has already released the key, so moving past 700 rests on the velocity handed to
    // the copy. The living count is back to one because the original is destroyed.
    harness.tick(30);
    ASSERT_EQ(characters().size(), 1u);
    EXPECT_GT(characters().front()->getPositionX(), 700) << "it goes on beyond the wall";
    EXPECT_TRUE(harness.world()->getInputController()->isAnyCharacterAlive());
}

// A screen jump named "Exit" at x = 300, whose port leads to the world
// "Next" or to the interface screen "Level complete".
class QVPObjectAssetScreenJumpWorldTest : public QVPObjectAssetTriggerWorldTest {
protected:
    // The jump member is initialised before this body runs, so it can be named here. The name
    // selects the port: both "Exit" and "Finish" are linked, and a test changes the destination by
    // renaming the jump.
    QVPObjectAssetScreenJumpWorldTest() {
        jump->setName("Exit");
        const auto next = QVNodeScene::create();
        const auto screen = QVModelScreenScene::create();
        screen->setKey("Next", true);
        next->addChild(screen, true);
        for (const QVModel::Pointer& model : {QVModel::Pointer(screen), QVModel::Pointer(next)})
            QVModelController::shared().addModel(model, QVModelController::kAppend);
        ScreenGraph::link(*harness.worldNode(), "Exit", *next);
        ScreenGraph::link(*harness.worldNode(), "Finish", *ScreenGraph::node<QVNodeUI>("Level complete"));
    }

    // Walks right until a jump waits; whether one does.
    bool walkIntoTheJump() {
        // Stops in the frame of the contact, while the jump is still only pending, so a caller can
        // look at the world before it is left.
        return walkUntil(QVPInputController::kMoveRight, [this] { return harness.world()->hasPendingJump(); });
    }
    static std::string currentWorld() { return QVPScreenController::shared().getCurrentWorldName(); }

    std::shared_ptr<QVModelObjectScreenJump> jump = placeTrigger<QVModelObjectScreenJump>(start, CCPoint(300, 140));
};

// The next world gets the flags of the "Function": 2 clears its checkpoint,
// 4 takes its run's points back out of the game's.
TEST_F(QVPObjectAssetScreenJumpWorldTest, AJumpLeavesTheWorldAfterTheStepWithTheFlagsOfItsFunction) {
    struct Row {
        const char* function;
        bool checkpointKept;
        int32_t gamePoints;
    };
    // The game's points are set to 20 and the next world's run to 7, so taking the run back leaves
    // 20 - 7 = 13. "kStartOver" does both things, "kStartKeepScores" only clears the checkpoint,
    // and "kStartCheckpointJump" does neither.
    const Row rows[] = {{"kStartKeepScores", false, 20}, {"kStartCheckpointJump", true, 20}, {"kStartOver", false, 13}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.function);
        jump->attribute<QVAttributeStringList>("Function")->setValue(row.function);
        // The stores are static and outlast a row, so without this the points of one row would add
        // to those of the next. The section id 5 set below is a mark: finding it after the jump
        // means the checkpoint was kept.
        QVPScoreStore::clear();
        QVPWorldScores& next = QVPScoreStore::getWorldScores("Next");
        next.points.add(7);
        next.takeSnapshot();
        QVPCheckpointStore::getCheckpoint("Next").sectionId = 5;
        ASSERT_TRUE(harness.enter());
        QVPScoreStore::getWorldScores("").points.add(20);
        // Kept only to compare addresses. It must not be dereferenced after the jump, when the
        // scene may be gone.
        cocos2d::CCScene* scene = harness.scene();

        ASSERT_TRUE(walkIntoTheJump());
        EXPECT_EQ(currentWorld(), harness.kWorldKey) << "not inside the frame that asked";
        EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), scene);
        harness.tick(3);
        EXPECT_EQ(currentWorld(), "Next");
        EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), scene);
        EXPECT_EQ(QVPCheckpointStore::getCheckpoint("Next").sectionId == 5, row.checkpointKept);
        EXPECT_EQ(QVPScoreStore::getWorldScores("").points.current, row.gamePoints);
    }
}

TEST_F(QVPObjectAssetScreenJumpWorldTest, AJumpToAnInterfaceScreenShowsItOverTheWorldPausedByItsFlag) {
    jump->setName("Finish");
    // Each pass enters the world again, so the second does not start from the interface screen the
    // first one left open.
    for (const bool pauses : {false, true}) {
        SCOPED_TRACE(pauses ? "pausing" : "not pausing");
        jump->attribute<QVAttributeBool>("Pause Current World")->setValue(pauses, true);
        ASSERT_TRUE(harness.enter());
        // Counted before the walk, so the check after the contact frame shows that the screen is
        // not yet inserted while the physics step and its contacts are being handled.
        const unsigned children = harness.camera()->getChildrenCount();
        ASSERT_TRUE(walkIntoTheJump());
        EXPECT_EQ(harness.camera()->getChildrenCount(), children) << "the contact frame changes no child";
        harness.tick(3);
        EXPECT_EQ(QVPScreenController::shared().getCurrentUiScreenName(), "Level complete");
        ASSERT_NE(harness.world()->getUiLayer(), nullptr);
        EXPECT_EQ(harness.world()->getUiLayer()->screenModel()->getKey(), "Level complete");
        EXPECT_EQ(harness.world()->isPaused(), pauses);
        EXPECT_EQ(currentWorld(), harness.kWorldKey);
    }
}

} // namespace
