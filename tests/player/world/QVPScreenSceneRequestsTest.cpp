/*
 * Calls processRequests() on a run whose checkpoint, lives and scores have been set to known
 * values, and checks which of them each flag changes. The flags are bits that can be combined: in
 * the table 2 starts a new attempt, 4 takes the scores back, 8 returns to the world's interface,
 * and 14 is all three at once. The table test first calls enterPausedRun(), and its expected
 * numbers follow from the values set there. A request of 0 must leave the run paused and
 * untouched.
 */
#include "player/world/QVPScreenScene.h"

#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/RunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kCheckpointX = 400;

// A run paused behind its pause screen, with a checkpoint, one life left and
// scores with snapshots.
class QVPScreenSceneRequestsTest : public RunFixture {
protected:
    void enterPausedRun() {
        harness.addUiScreen("Paused", "Pause");
        ASSERT_TRUE(harness.enter());
        world()->pause(nullptr);
        ASSERT_TRUE(world()->isPaused());
        checkpoint().position = cocos2d::CCPoint(kCheckpointX, kGroundTop + 20);
        checkpoint().sectionId = int(start->id());
        health->setCurrentLives(1);
        setScores(gameScores(), 500, 10, 7, 1000);
        setScores(worldScores(), 200, 30, 2, 400);
    }

    // Snapshots of the values, a run on top of them, the distance total.
    static void setScores(QVPWorldScores& scores, float distance, int points, int coins, float total) {
        scores.distance.current = distance;
        scores.points.current = points;
        scores.coins.current = coins;
        // The snapshot has to be taken before the additions, so that it keeps the values passed in
        // while the current ones run on. For the game scores the distance is then 500 in the
        // snapshot and 650 now, the points 10 and 15, the coins 7 and 8.
        scores.takeSnapshot();
        scores.distance.add(150);
        scores.points.add(5);
        scores.coins.add(1);
        // Written after the additions, so the total is exactly the value passed in, whatever add()
        // does to it.
        scores.distance.total = total;
    }
};

struct RequestRow {
    int32_t flags;
    bool newAttempt;
    bool scoresTakenBack;
    bool backToWorldUi;
};

class QVPScreenSceneRequestTableTest : public QVPScreenSceneRequestsTest,
                                       public testing::WithParamInterface<RequestRow> {};

TEST_P(QVPScreenSceneRequestTableTest, EachFlagDoesItsPartAndAnyFlagResetsTheRunningWorld) {
    const RequestRow row = GetParam();
    enterPausedRun();
    world()->processRequests(row.flags);
    harness.tick();

    // A cleared checkpoint shows in two places, a position of length 0 and a section id of -1, and
    // both must change together.
    EXPECT_EQ(checkpoint().position.getLength() == 0, row.newAttempt);
    EXPECT_EQ(checkpoint().sectionId == -1, row.newAttempt);
    // The run was set to one life. A new attempt fills the counter up to 3, while the other
    // requests leave the 1 as it is, since it is above 0.
    EXPECT_EQ(health->getCurrentLives(), row.newAttempt ? 3 : 1);
    const float runnerX = runner()->getPositionX();
    if (row.flags == 0) {
        EXPECT_GT(runnerX, kStartX - 1) << "no reset";
    } else {
        EXPECT_NEAR(runnerX, row.newAttempt ? kStartX : kCheckpointX, 1);
    }

    if (row.scoresTakenBack) {
        // The world's snapshot is subtracted from the game's: distance 500 - 200 = 300, points 10
        // - 30 = -20, which becomes 0, and coins 7 - 2 = 5. What was added after the snapshots is
        // lost as well, and the world's own values start again from 0.
        EXPECT_FLOAT_EQ(gameScores().distance.current, 300);
        EXPECT_EQ(gameScores().points.current, 0) << "floored at 0";
        EXPECT_EQ(gameScores().coins.current, 5);
        EXPECT_FLOAT_EQ(gameScores().distance.snapshot->current, 300);
        EXPECT_FLOAT_EQ(worldScores().distance.current, 0);
        EXPECT_FLOAT_EQ(worldScores().distance.snapshot->current, 0);
        EXPECT_EQ(worldScores().points.snapshot->current, 0);
    } else if (row.flags != 0) {
        // A reset without taking scores back drops just what was added after the snapshot: 650
        // goes back to 500 here, and the world's points from 35 to 30.
        EXPECT_FLOAT_EQ(gameScores().distance.current, 500) << "back to the snapshot";
        EXPECT_FLOAT_EQ(worldScores().distance.current, 200);
        EXPECT_EQ(worldScores().points.current, 30);
    } else {
        EXPECT_FLOAT_EQ(gameScores().distance.current, 650) << "untouched";
    }
    // The totals hold for each row, so neither a reset nor taking scores back may lower them.
    EXPECT_FLOAT_EQ(gameScores().distance.total, 1000);
    EXPECT_FLOAT_EQ(worldScores().distance.total, 400);

    const std::string ui = QVPScreenController::shared().getCurrentUiScreenName();
    EXPECT_EQ(ui, row.backToWorldUi ? WorldHarness::kHudKey : "Paused");
    if (row.backToWorldUi) {
        EXPECT_FALSE(world()->isPaused());
        EXPECT_EQ(world()->getUiLayer()->screenModel()->getKey(), WorldHarness::kHudKey);
        EXPECT_EQ(world()->getShownUiScreens().size(), 1u);
    }
    if (row.flags == 0) {
        EXPECT_TRUE(world()->isPaused());
    }
}

INSTANTIATE_TEST_SUITE_P(, QVPScreenSceneRequestTableTest,
                         testing::Values(RequestRow{0, false, false, false}, RequestRow{2, true, false, false},
                                         RequestRow{4, false, true, false}, RequestRow{8, false, false, true},
                                         RequestRow{14, true, true, true}),
                         [](const testing::TestParamInfo<RequestRow>& row) {
                             return "Flags" + std::to_string(row.param.flags);
                         });

TEST_F(QVPScreenSceneRequestsTest, ARequestRefillsALivesCounterAtZero) {
    ASSERT_TRUE(harness.enter());
    health->setCurrentLives(0);
    // This flag is about scores, so the refill belongs to what a request does besides its flags: a
    // counter at 0 goes to 3, one at 2 stays as it is.
    world()->processRequests(QVPScreenScene::kRequestTakeBackScores);
    EXPECT_EQ(health->getCurrentLives(), 3);
    health->setCurrentLives(2);
    world()->processRequests(QVPScreenScene::kRequestTakeBackScores);
    EXPECT_EQ(health->getCurrentLives(), 2);
}

}  // namespace
