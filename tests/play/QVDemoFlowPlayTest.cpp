#include "play/DemoWorldPlayer.h"

#include "model/objects/QVModelComponentHealth.h"
#include "player/QVPInputController.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPScreenController.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPScreenScene.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The run of a character from the start to the enemy and the hits that take
// its health, in wall-clock seconds, with margin for a loaded machine.
constexpr double kRunGuard = 120;
// Where the demo's checkpoint flag stands.
constexpr float kCheckpointX = 1200;

std::string currentUiScreen() {
    return QVPScreenController::shared().getCurrentUiScreenName();
}

// The demo's world entered from the menu, where the running character meets
// the enemy after the checkpoint, again and again.
class QVDemoFlowPlayTest : public DemoWorldPlayer {
public:
    void entersTheWorld() {
        ASSERT_NO_FATAL_FAILURE(DemoWorldPlayer::entersTheWorld(0));
        ASSERT_NE(runningWorld()->getLivesHealth(), nullptr);
        EXPECT_EQ(lives(), 3);
    }

    // A death that costs a life: the run starts again at the checkpoint.
    void diesAndRestartsAtTheCheckpoint(int livesLeft) {
        ASSERT_TRUE(runUntil([&] { return lives() == livesLeft; }, kRunGuard)) << "no death";
        ASSERT_TRUE(runUntil([&] { return runnerX() > 0; })) << "no character after the restart";
        EXPECT_NEAR(runnerX(), kCheckpointX, 100);
        EXPECT_FALSE(runningWorld()->isGameOver());
    }

    void theLastDeathShowsGameOverAndThenTheMenu() {
        ASSERT_TRUE(runUntil([&] { return runningWorld() && runningWorld()->isGameOver(); }, kRunGuard));
        ASSERT_TRUE(runUntil([&] { return currentUiScreen() == "Game Over"; })) << currentUiScreen();
        const double shownAt = secondsPlayed();
        ASSERT_TRUE(runUntil([&] { return currentUiScreen() == kMainMenu; })) << currentUiScreen();
        EXPECT_GE(secondsPlayed() - shownAt, 2.9);
    }

    static std::string savedCheckpoints() { return QVPSettingsController::readString("", "QQV_Checkpoints"); }

private:
    static int lives() {
        QVPScreenScene* world = runningWorld();
        return world && world->getLivesHealth() ? world->getLivesHealth()->getCurrentLives() : -1;
    }

    // The living character's x in the world layer; -1 for none.
    static float runnerX() {
        QVPScreenScene* world = runningWorld();
        cocos2d::CCArray* characters = world ? world->getInputController()->getCharacters() : nullptr;
        if (!characters || characters->count() == 0 || !world->getInputController()->isAnyCharacterAlive()) return -1;
        return static_cast<cocos2d::CCNode*>(characters->objectAtIndex(0))->getPositionX();
    }
};

TEST_F(QVDemoFlowPlayTest, ThreeDeathsRestartTwiceAtTheCheckpointThenEndOnGameOverAndTheMenu) {
    std::string checkpoints;
    const auto [status, out, log] = play([&] {
        ASSERT_NO_FATAL_FAILURE(entersTheWorld());
        ASSERT_NO_FATAL_FAILURE(diesAndRestartsAtTheCheckpoint(2));
        ASSERT_NO_FATAL_FAILURE(diesAndRestartsAtTheCheckpoint(1));
        ASSERT_NO_FATAL_FAILURE(theLastDeathShowsGameOverAndThenTheMenu());
        checkpoints = savedCheckpoints();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(checkpoints.rfind("Demo World:", 0), 0u) << checkpoints;
    EXPECT_NE(log.find("Got Game OVER in observer"), std::string::npos);
}

}  // namespace
