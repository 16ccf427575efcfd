/*
 * Runs a world inside the harness and asks it to leave through named ports: to an interface
 * screen, to a second world and to a port that does not exist. The fixture links the extra screens
 * in its constructor, so the graph is complete before a test calls harness.enter(). The jumps that
 * lead somewhere are first requested, then checked to have changed nothing yet, and carried out by
 * ticking the harness. The outcome is read from the world, the screen controller and the
 * director's running scene.
 */
#include "player/world/QVPScreenScene.h"

#include "CCDirector.h"
#include "CCScene.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/RunFixture.h"
#include "support/ScreenGraph.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Key of the second world's scene. The same string finds its checkpoint in the store and is the
// name the screen controller reports once the jump is done.
constexpr const char* kOtherWorld = "World 2";

// A run whose world node leads to a shop screen and to a second world, and
// whose interface node's "End" leads to that world too.
class QVPScreenSceneJumpsTest : public RunFixture {
protected:
    QVPScreenSceneJumpsTest() {
        ScreenGraph::link(*harness.worldNode(), "Shop", *ScreenGraph::node<QVNodeUI>("Shop"));
        ScreenGraph::link(*harness.worldNode(), "Other Shop", *ScreenGraph::node<QVNodeUI>("Other Shop"));
        const auto node = QVNodeScene::create();
        const auto scene = QVModelScreenScene::create();
        scene->setKey(kOtherWorld, true);
        node->addChild(scene, true);
        controller.addModel(scene, QVModelController::kAppend);
        controller.addModel(node, QVModelController::kAppend);
        ScreenGraph::link(*harness.worldNode(), "Next", *node);
        ScreenGraph::link(*harness.hudNode(), "End", *node);
    }

    static QVPScreenController& screens() { return QVPScreenController::shared(); }
    static cocos2d::CCScene* running() { return cocos2d::CCDirector::sharedDirector()->getRunningScene(); }
};

class QVPScreenScenePauseJumpTest : public QVPScreenSceneJumpsTest, public testing::WithParamInterface<bool> {};

// Asked for inside the step, the jump changes nothing in that frame.
TEST_P(QVPScreenScenePauseJumpTest, AJumpToAnInterfaceScreenWaitsForTheNextUpdateAndPausesByItsFlag) {
    ASSERT_TRUE(harness.enter());
    const unsigned children = harness.camera()->getChildrenCount();
    // The two requests carry opposite pause flags, so isPaused() at the end also tells which of
    // them was carried out. With true as the parameter, the second request would have left the
    // world running.
    world()->screenJump("Shop", GetParam(), 0, 1);
    world()->screenJump("Other Shop", !GetParam(), 0, 1);
    EXPECT_TRUE(world()->hasPendingJump());
    EXPECT_EQ(screens().getCurrentUiScreenName(), WorldHarness::kHudKey);
    EXPECT_EQ(harness.camera()->getChildrenCount(), children);
    harness.tick();
    EXPECT_FALSE(world()->hasPendingJump());
    EXPECT_EQ(screens().getCurrentUiScreenName(), "Shop") << "the second jump was ignored";
    EXPECT_EQ(world()->getUiLayer()->screenModel()->getKey(), "Shop");
    EXPECT_EQ(world()->isPaused(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(, QVPScreenScenePauseJumpTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) { return row.param ? "Paused" : "Running"; });

class QVPScreenSceneWorldJumpTest : public QVPScreenSceneJumpsTest, public testing::WithParamInterface<int32_t> {};

TEST_P(QVPScreenSceneWorldJumpTest, AJumpToAnotherWorldHandsItTheRequestFlags) {
    // A position away from zero stands for a stored checkpoint. Its length is 0 at the end just
    // when the jump has cleared it.
    QVPCheckpointStore::getCheckpoint(kOtherWorld).position = cocos2d::CCPoint(10, 10);
    ASSERT_TRUE(harness.enter());
    cocos2d::CCScene* first = running();
    world()->screenJump("Next", false, GetParam(), 1);
    EXPECT_EQ(screens().getCurrentWorldName(), WorldHarness::kWorldKey);
    harness.tick(2);
    EXPECT_EQ(screens().getCurrentWorldName(), kOtherWorld);
    EXPECT_NE(running(), first);
    const bool cleared = QVPCheckpointStore::getCheckpoint(kOtherWorld).position.getLength() == 0;
    // The new-attempt flag is one bit of the request. Flags 0 must keep the checkpoint at (10,
    // 10), while 2 and 6 both contain the bit, 6 being 2 + 4, and must clear it.
    EXPECT_EQ(cleared, (GetParam() & QVPScreenScene::kRequestNewAttempt) != 0);
}

INSTANTIATE_TEST_SUITE_P(, QVPScreenSceneWorldJumpTest, testing::Values(0, 2, 6),
                         [](const testing::TestParamInfo<int32_t>& row) { return "Flags" + std::to_string(row.param); });

TEST_F(QVPScreenSceneJumpsTest, TheEndPortIsFollowedAtTheNextUpdateOnce) {
    ASSERT_TRUE(harness.enter());
    cocos2d::CCScene* first = running();
    // Both calls come before the update, so the second one meets a jump that is already waiting
    // and must not disturb it.
    world()->followEndPort();
    world()->followEndPort();
    EXPECT_EQ(screens().getCurrentWorldName(), WorldHarness::kWorldKey);
    harness.tick(2);
    EXPECT_EQ(screens().getCurrentWorldName(), kOtherWorld);
    EXPECT_NE(running(), first);
}

TEST_F(QVPScreenSceneJumpsTest, APortThatLeadsNowhereLeavesTheRunAsItWas) {
    ASSERT_TRUE(harness.enter());
    // The pause flag is true here, so a world that still runs afterwards shows that a jump without
    // a target does not apply its flag either.
    world()->screenJump("Nowhere", true, 2, 1);
    harness.tick();
    EXPECT_FALSE(world()->hasPendingJump());
    EXPECT_FALSE(world()->isPaused());
    EXPECT_EQ(screens().getCurrentWorldName(), WorldHarness::kWorldKey);
    EXPECT_EQ(screens().getCurrentUiScreenName(), WorldHarness::kHudKey);
}

}  // namespace
