/*
 * Follows a press on a screen's button to its outcome: button models are added to a screen, the
 * screen is shown, the control is found by its action and activated, and the result is read from
 * the screen controller, the checkpoint and score stores and the running scene. Some tests press
 * on the start screen shown alone, others on the interface layer of an entered world. The
 * controller and both stores are shared, so the fixture clears the stores and a pass that needs a
 * fresh start resets the controller. A replaced scene becomes the running one only with the next
 * tick.
 */
#include "player/screens/QVPScreenUi.h"

#include "CCDirector.h"
#include "CCScene.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectLockButton.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPScoreStore.h"
#include "player/screens/QVPObjectButton.h"
#include "player/screens/QVPObjectManipulator.h"
#include "player/screens/QVPScreenController.h"
#include "player/world/QVPScreenScene.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The harness's world, whose interface leads to a pause menu, and the start
// screen, whose "Play" port leads to the world.
class QVPScreenUiLinksTest : public ModelTest {
protected:
    // Runs before the members go, so the harness still stands here. The stores are static: without
    // the clearing, section 5 or a score of 9 from one test would still be there for the next.
    ~QVPScreenUiLinksTest() override {
        QVPObjectAccelerometer::destroyInstance();
        QVPScoreStore::clear();
        QVPCheckpointStore::clear();
    }

    // The name matters as much as the action: "Play" picks the start screen's port to the world,
    // "Pause Menu" the overlay of that key. Buttons are added before their screen is shown, since
    // its controls are built from the models at that time.
    static std::shared_ptr<QVModelObjectButton> button(const std::shared_ptr<QVModelScreen>& screen,
                                                       const std::string& action, const std::string& name) {
        const auto made = QVModelObjectButton::create();
        made->attribute<QVAttributeStringList>("Action")->setValue(action, true);
        made->setName(name);
        screen->addChild(made, true);
        return made;
    }
    static std::shared_ptr<QVModelObjectButton> backTo(const std::shared_ptr<QVModelScreen>& screen,
                                                       const std::string& world, const std::string& ui) {
        const auto made = button(screen, "kBackToButton", "Back");
        made->attribute<QVAttributeStringList>("Back To World")->setValue(world, true);
        made->attribute<QVAttributeStringList>("Back To")->setValue(ui, true);
        return made;
    }

    // The start screen, shown alone.
    QVPScreenUi* showStart() {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        cocos2d::CCScene* scene = QVPScreenController::shared().getCurrentScene();
        // cocos2d accepts runWithScene only while no scene runs, so a later pass of a loop has to
        // replace the scene that the earlier one left.
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        harness.tick();
        return runningUi();
    }
    static QVPScreenUi* runningUi() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<QVPScreenUi*>(scene->getChildByTag(0)) : nullptr;
    }
    static cocos2d::CCScene* runningScene() { return cocos2d::CCDirector::sharedDirector()->getRunningScene(); }
    // A failed assertion in a helper leaves only the helper, so the caller goes on after it. The
    // press can lead to another interface layer, which is why tests ask the world for its layer
    // again afterwards.
    static void press(QVPScreen* screen, const std::string& action) {
        QVPObjectButton* pressed = screen ? screen->getButtonForAction(action) : nullptr;
        ASSERT_NE(pressed, nullptr) << action;
        pressed->activate();
    }

    // Declared before pauseMenu, which is initialised through it.
    WorldHarness harness;
    std::shared_ptr<QVModelScreen> startScreen = findOrCreateScreen(QVPScreenController::kStartScreenKey);
    std::shared_ptr<QVNodeUI> pauseMenu = harness.addUiScreen("Pause Menu", "Pause Menu");
};

struct StartCase {
    const char* action;
    bool checkpointKept;
    bool runScoresKept;
};

// A new attempt (2) clears the world's checkpoint; taking the run's scores
// back (4) empties the world's run.
TEST_F(QVPScreenUiLinksTest, ANavigationButtonStartsTheWorldWithTheRequestsOfItsAction) {
    // Read against the requests above: the first row carries 2, the second neither, the third both
    // 2 and 4.
    const StartCase cases[] = {
        {"kStartKeepScores", false, true},
        {"kStartCheckpointButton", true, true},
        {"kStartLevel", false, false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.action);
        // Buttons of earlier passes remain on the start screen, three by the last pass; each press
        // finds its own by action.
        QVPScreenController::shared().reset();
        button(startScreen, c.action, "Play");
        QVPCheckpointStore::getCheckpoint(WorldHarness::kWorldKey).sectionId = 5;
        QVPScoreRecord<int32_t>& run = QVPScoreStore::getWorldScores(WorldHarness::kWorldKey).points;
        run.current = 9;
        run.takeSnapshot();
        QVPScreenUi* start = showStart();
        ASSERT_NE(start, nullptr);

        press(start, c.action);
        harness.tick();
        ASSERT_NE(QVPScreenController::shared().getWorldScreen(), nullptr);
        EXPECT_EQ(runningScene()->getChildByTag(0), QVPScreenController::shared().getWorldScreen());
        EXPECT_EQ(QVPCheckpointStore::getCheckpoint(WorldHarness::kWorldKey).sectionId, c.checkpointKept ? 5 : -1);
        EXPECT_EQ(QVPScoreStore::getWorldScores(WorldHarness::kWorldKey).points.current, c.runScoresKept ? 9 : 0);
    }
}

TEST_F(QVPScreenUiLinksTest, OnlyALockButtonCarriesTheDestinationSectionIntoTheWorld) {
    const auto lock = QVModelObjectLockButton::create();
    lock->attribute<QVAttributeStringList>("Action")->setValue("kLockedLevel", true);
    lock->setName("Play");
    startScreen->addChild(lock, true);
    button(startScreen, "kStartLevel", "Play");
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "lock button" : "navigation button");
        QVPScreenController::shared().reset();
        QVPScreenUi* start = showStart();
        // Set after the reset and the start screen, so that the press alone decides whether 33
        // survives. It is read before the tick: 33 for the lock button, 0 for the navigation
        // button.
        QVPScreenController::shared().setDestinationSectionId(33);
        press(start, locked ? "kLockedLevel" : "kStartLevel");
        ASSERT_NE(QVPScreenController::shared().getWorldScreen(), nullptr);
        EXPECT_EQ(QVPScreenController::shared().getDestinationSectionId(), locked ? 33 : 0);
        harness.tick();
    }
}

TEST_F(QVPScreenUiLinksTest, OverTheWorldANavigationButtonSwapsTheOverlayAndLeavesThePause) {
    button(harness.hudNode()->getScreen(), "kOpenPauseMenu", "Pause Menu");
    ASSERT_TRUE(harness.enter());
    QVPScreenScene* world = harness.world();
    // Both values are tried, because a press that set or cleared the request regardless would pass
    // with one of them.
    for (const bool requested : {false, true}) {
        // The second pass starts with the pause menu left by the first, so the world's own
        // interface is loaded and the layer refreshed before its button can be found again.
        ASSERT_TRUE(QVPScreenController::shared().loadWorldUiScreen());
        world->refreshUiLayer();
        harness.tick();
        ASSERT_EQ(world->getUiLayer()->screenModel()->getKey(), WorldHarness::kHudKey);

        world->setPauseRequested(requested);
        press(world->getUiLayer(), "kOpenPauseMenu");
        EXPECT_EQ(world->isPauseRequested(), requested);
        harness.tick();
        EXPECT_EQ(runningScene(), harness.scene()) << "the engine scene stays";
        EXPECT_EQ(world->getUiLayer()->screenModel()->getKey(), "Pause Menu");
    }
}

// The world's checkpoint and run, as a restart finds them.
void startRun() {
    // Called once the world has been entered, so that a later change can be laid to the restart
    // and not to entering.
    QVPCheckpointStore::getCheckpoint(WorldHarness::kWorldKey).sectionId = 5;
    QVPScoreStore::getWorldScores(WorldHarness::kWorldKey).points.current = 9;
}

TEST_F(QVPScreenUiLinksTest, RestartBeginsANewAttemptWithoutTheRunsScores) {
    button(harness.hudNode()->getScreen(), "kRestartButton", "Restart");
    ASSERT_TRUE(harness.enter());
    startRun();
    // No tick follows: the restart has dealt with both stores by the time the press returns.
    press(harness.world()->getUiLayer(), "kRestartButton");
    EXPECT_EQ(QVPCheckpointStore::getCheckpoint(WorldHarness::kWorldKey).sectionId, -1);
    EXPECT_EQ(QVPScoreStore::getWorldScores(WorldHarness::kWorldKey).points.current, 0);
    EXPECT_EQ(harness.world()->getUiLayer()->screenModel()->getKey(), WorldHarness::kHudKey);
}

TEST_F(QVPScreenUiLinksTest, RestartFromTheCheckpointKeepsItAndReturnsToThePreviousOverlay) {
    button(harness.hudNode()->getScreen(), "kOpenPauseMenu", "Pause Menu");
    button(pauseMenu->getScreen(), "kRestartCheckpointButton", "Restart");
    ASSERT_TRUE(harness.enter());
    QVPScreenScene* world = harness.world();
    press(world->getUiLayer(), "kOpenPauseMenu");
    harness.tick();
    ASSERT_EQ(world->getUiLayer()->screenModel()->getKey(), "Pause Menu");
    startRun();

    // Pressed on the pause menu, yet the overlay ends at the interface shown before it: interface,
    // pause menu, interface. The checkpoint stays 5 where the plain restart leaves -1.
    press(world->getUiLayer(), "kRestartCheckpointButton");
    harness.tick();
    EXPECT_EQ(QVPCheckpointStore::getCheckpoint(WorldHarness::kWorldKey).sectionId, 5);
    EXPECT_FALSE(world->isGameOver());
    EXPECT_EQ(world->getUiLayer()->screenModel()->getKey(), WorldHarness::kHudKey);
    EXPECT_EQ(runningScene(), harness.scene());
}

TEST_F(QVPScreenUiLinksTest, BackToAWorldsInterfaceSwapsTheOverlayOrShowsTheWorldsScene) {
    backTo(pauseMenu->getScreen(), WorldHarness::kWorldKey, WorldHarness::kHudKey);
    button(harness.hudNode()->getScreen(), "kOpenPauseMenu", "Pause Menu");
    ASSERT_TRUE(harness.enter());
    QVPScreenScene* world = harness.world();
    press(world->getUiLayer(), "kOpenPauseMenu");
    harness.tick();
    ASSERT_EQ(world->getUiLayer()->screenModel()->getKey(), "Pause Menu");

    press(world->getUiLayer(), "kBackToButton");
    harness.tick();
    EXPECT_EQ(runningScene(), harness.scene()) << "answer 2: the world stays";
    EXPECT_EQ(world->getUiLayer()->screenModel()->getKey(), WorldHarness::kHudKey);

    // With the controller reset there is no world left to stay in, so the same link has to build
    // one. The last check compares with the harness's scene to tell a new scene from the old one.
    QVPScreenController::shared().reset();
    backTo(startScreen, WorldHarness::kWorldKey, WorldHarness::kHudKey);
    press(showStart(), "kBackToButton");
    harness.tick();
    QVPScreen* shownWorld = QVPScreenController::shared().getWorldScreen();
    ASSERT_NE(shownWorld, nullptr) << "answer 1: the world's scene is built";
    EXPECT_EQ(runningScene()->getChildByTag(0), shownWorld);
    EXPECT_NE(runningScene(), harness.scene());
}

}  // namespace
