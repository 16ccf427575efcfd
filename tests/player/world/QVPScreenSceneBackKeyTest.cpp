/*
 * Checks what the back key does in a running world: it pauses, steps back from the pause screen,
 * or restarts after a game over. Each test prepares the overlay and the pause screen first, enters
 * the world through the harness, then presses the key and compares the world's state with the
 * current UI screen.
 */
#include "player/world/QVPScreenScene.h"

#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/RunFixture.h"

#include <gtest/gtest.h>

namespace {

class QVPScreenSceneBackKeyTest : public RunFixture {
protected:
    static std::string uiScreen() { return QVPScreenController::shared().getCurrentUiScreenName(); }
};

// With a pause button on the overlay the back key pauses; on the pause
// screen, which has none, it steps back and the world goes on.
TEST_F(QVPScreenSceneBackKeyTest, TheBackKeyPausesWhereThereIsAPauseButtonAndElseStepsBack) {
    addButton(*harness.hudNode()->getScreen(), "kPauseButton");
    harness.addUiScreen("Paused", "Pause");
    ASSERT_TRUE(harness.enter());
    world()->keyBackClicked();
    EXPECT_TRUE(world()->isPaused());
    EXPECT_EQ(uiScreen(), "Paused");
    world()->keyBackClicked();
    EXPECT_FALSE(world()->isPaused());
    EXPECT_EQ(uiScreen(), WorldHarness::kHudKey);
}

TEST_F(QVPScreenSceneBackKeyTest, WithoutAPauseButtonTheBackKeyNeverPauses) {
    // The pause screen exists, so the missing button is the only thing that keeps the key from
    // pausing.
    harness.addUiScreen("Paused", "Pause");
    ASSERT_TRUE(harness.enter());
    world()->keyBackClicked();
    EXPECT_FALSE(world()->isPaused());
    EXPECT_EQ(uiScreen(), WorldHarness::kHudKey);
}

TEST_F(QVPScreenSceneBackKeyTest, AfterTheRunTheBackKeyPressesTheOverlaysRestart) {
    // The pause button is there too, so the test shows that a finished run comes before pausing.
    addButton(*harness.hudNode()->getScreen(), "kPauseButton");
    harness.addUiScreen("Paused", "Pause");
    ASSERT_TRUE(harness.enter());
    // Lowered so that the 3 lives checked at the end must come from the restart.
    health->setCurrentLives(1);
    world()->handleGameOver(true);
    ASSERT_TRUE(world()->isGameOver());
    world()->keyBackClicked();
    EXPECT_FALSE(world()->isGameOver());
    EXPECT_FALSE(world()->isPaused());
    EXPECT_EQ(uiScreen(), WorldHarness::kHudKey);
    EXPECT_EQ(health->getCurrentLives(), 3) << "a new attempt";
}

}  // namespace
