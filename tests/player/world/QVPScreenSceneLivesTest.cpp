/*
 * Follows the lives counter of the first character through a run: filled on entering, lowered by
 * deaths, and refilled or kept by the different ways of restarting. Some tests cause real deaths
 * by walking the runner into an enemy and waiting, while the restart tests set the counter and
 * call handleGameOver() directly. The counter is read through the fixture's health object, which
 * stays the same one even after the character has left the field. The last test follows the end of
 * a run on into the interface, through an observer and its port.
 */
#include "player/world/QVPScreenScene.h"

#include "model/QVAttributeString.h"
#include "model/objects/QVModelObjectEventObserver.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "support/world/WorldHarness.h"
#include "player/world/RunFixture.h"

#include <gtest/gtest.h>

namespace {

class QVPScreenSceneLivesTest : public RunFixture {};

TEST_F(QVPScreenSceneLivesTest, EnteringTheWorldGivesTheFirstCharacterItsLives) {
    // Starting from 0 makes sure that the 3 read below comes from entering the world.
    health->setCurrentLives(0);
    ASSERT_TRUE(harness.enter());
    EXPECT_EQ(world()->getLivesHealth(), health);
    EXPECT_EQ(health->getCurrentLives(), 3);
}

struct DeathRow {
    const char* name;
    // Without the animation the character is gone from the field as soon as it dies, instead of
    // staying there as dying.
    bool defeatedAnimation;
};

class QVPScreenSceneLivesDeathTest : public RunFixture, public testing::WithParamInterface<DeathRow> {};

// The first two deaths restart the run, the third ends it, whether the
// character stays dying or is gone at once.
TEST_P(QVPScreenSceneLivesDeathTest, ThreeLivesGiveTwoRestartsAndThenTheEndOfTheRun) {
    if (!GetParam().defeatedAnimation) {
        withoutDefeatedAnimation();
    }
    ASSERT_TRUE(harness.enter());
    // The loop variable is the number of lives expected after each death: 2 after the first, 1
    // after the second. The third death is handled below the loop, because it ends the run instead
    // of restarting it.
    for (int lives = 2; lives >= 1; --lives) {
        ASSERT_TRUE(walkIntoEnemy());
        waitOutDeath();
        EXPECT_EQ(health->getCurrentLives(), lives);
        EXPECT_FALSE(world()->isGameOver());
        ASSERT_NE(runner(), nullptr);
        EXPECT_TRUE(input()->isAnyCharacterAlive());
        EXPECT_NEAR(runner()->getPositionX(), kStartX, 1);
        EXPECT_NE(harness.objectFor(enemy), nullptr) << "the enemy is back";
    }
    ASSERT_TRUE(walkIntoEnemy());
    waitOutDeath();
    EXPECT_EQ(health->getCurrentLives(), 0);
    EXPECT_TRUE(world()->isGameOver());
    EXPECT_FALSE(world()->getUiLayer()->areButtonsEnabled());
    // The hash is taken after the run has ended and compared with one from 30 frames later, so a
    // body that still moved would change it.
    const uint64_t frozen = harness.bodyHash();
    harness.tick(30);
    EXPECT_EQ(harness.bodyHash(), frozen) << "the world stands still";
}

INSTANTIATE_TEST_SUITE_P(, QVPScreenSceneLivesDeathTest,
                         testing::Values(DeathRow{"Dying", true}, DeathRow{"GoneAtOnce", false}),
                         [](const testing::TestParamInfo<DeathRow>& row) { return row.param.name; });

struct RestartRow {
    const char* name;
    // A plain function pointer that takes the world as an argument, because the rows are built
    // before a fixture, and with it a world, exists.
    void (*restart)(QVPScreenScene&);
    int lives;
};

class QVPScreenSceneLivesRestartTest : public RunFixture, public testing::WithParamInterface<RestartRow> {};

// After the last life the world's restart button and every request give the
// lives back; a restart at the checkpoint keeps the counter as it is.
TEST_P(QVPScreenSceneLivesRestartTest, AfterTheLastLifeEachWayBackGivesItsLives) {
    ASSERT_TRUE(harness.enter());
    // With one life left, handleGameOver(true) takes it and ends the run, from 1 to 0. The same
    // method called with false, in the last row, restarts without touching the counter, which
    // therefore stays at 0.
    health->setCurrentLives(1);
    world()->handleGameOver(true);
    ASSERT_TRUE(world()->isGameOver());
    ASSERT_EQ(health->getCurrentLives(), 0);
    GetParam().restart(*world());
    EXPECT_FALSE(world()->isGameOver());
    EXPECT_EQ(health->getCurrentLives(), GetParam().lives);
    EXPECT_TRUE(world()->getUiLayer()->areButtonsEnabled());
    EXPECT_TRUE(input()->isEnabled()) << "the new run takes input";
}

INSTANTIATE_TEST_SUITE_P(
    , QVPScreenSceneLivesRestartTest,
    testing::Values(RestartRow{"RestartButton", [](QVPScreenScene& w) { w.restartButtonPressed(nullptr); }, 3},
                    RestartRow{"Request", [](QVPScreenScene& w) { w.processRequests(QVPScreenScene::kRequestWorldUiScreen); }, 3},
                    RestartRow{"AtTheCheckpoint", [](QVPScreenScene& w) { w.handleGameOver(false); }, 0}),
    [](const testing::TestParamInfo<RestartRow>& row) { return row.param.name; });

TEST_F(QVPScreenSceneLivesTest, TheLivesStayThoseOfTheFirstCharacterAfterItHasGone) {
    withoutDefeatedAnimation();
    ASSERT_TRUE(harness.enter());
    ASSERT_TRUE(walkIntoEnemy());
    // The input controller no longer lists a character here, so the world cannot be finding the
    // lives through that list.
    EXPECT_EQ(input()->getCharacters()->count(), 0u);
    EXPECT_EQ(world()->getLivesHealth(), health);
}

// The last life ends the run, and the interface's game-over observer leaves
// through its port, once.
TEST_F(QVPScreenSceneLivesTest, TheLastDeathEndsTheRunAndTheGameOverObserverLeavesOnce) {
    const auto observer = QVModelObjectEventObserver::createNamed("Lost");
    observer->attribute<QVAttributeStringList>("Event Type")->setValue("kGameOver", true);
    harness.hudNode()->getScreen()->addChild(observer, true);
    controller.addModel(observer, QVModelController::kAppend);
    // The port carries the observer's name, so the observer leads from the interface to this
    // screen when it fires.
    harness.addUiScreen("Game Over", "Lost");
    ASSERT_TRUE(harness.enter());
    testing::internal::CaptureStderr();
    for (int death = 0; death < 3; ++death) {
        ASSERT_TRUE(walkIntoEnemy());
        waitOutDeath();
    }
    // The extra frames give a second firing time to reach the log before the capture ends.
    harness.tick(60);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(world()->isGameOver());
    EXPECT_EQ(QVPScreenController::shared().getCurrentUiScreenName(), "Game Over");
    const std::string fired = "Got Game OVER in observer";
    const size_t first = log.find(fired);
    ASSERT_NE(first, std::string::npos);
    // The search resumes one character after the first hit, so it finds nothing exactly when the
    // message was written once.
    EXPECT_EQ(log.find(fired, first + 1), std::string::npos);
}

}  // namespace
