/*
 * Presses buttons on interface screens and checks what their actions change: the window mode,
 * coins and unlocks, saved progress, navigation and input events. A test adds its buttons to the
 * menu's screen model, opens the menu node through the fixture and then works the button node
 * directly. Most effects are read from shared controllers and static stores, so teardown has to
 * empty those stores between tests. The last tests check what a newly shown screen does with tilt
 * and input state left by the one before.
 */
#include "player/screens/QVPScreenUiFixture.h"

#include "CCKeypadDispatcher.h"
#include "model/QVAttributeFloat.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelObjectManipulator.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPLockStateTable.h"
#include "player/QVPScoreStore.h"
#include "player/screens/QVPObjectManipulator.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class QVPScreenUiActionsTest : public QVPScreenUiFixture {
protected:
    // The three stores are static and outlive the fixture. Left filled, the coins, checkpoints or
    // lock flags of one test would reach the next.
    void TearDown() override {
        QVPScoreStore::clear();
        QVPCheckpointStore::clear();
        QVPLockStateTable::clear();
        QVPScreenUiFixture::TearDown();
    }

    // Makes a character that is sold for coins. The order of the calls gives the index used by the
    // settings: the first is 0, the second 1.
    std::shared_ptr<QVModelAssetCharacter> character(float price) {
        const auto made = controller.createModel<QVModelAssetCharacter>();
        made->attribute<QVAttributeStringList>("Purchase Method")->setValue("kInGameCurrency", true);
        made->attribute<QVAttributeFloat>("Price")->setValue(price, true);
        return made;
    }

    // Sets both amounts together because a purchase lowers both total and current.
    static void setCoins(int32_t total) {
        QVPScoreRecord<int32_t>& coins = QVPScoreStore::getWorldScores("").coins;
        coins.total = total;
        coins.current = total;
    }

    // The unlock button of the menu, shown.
    QVPObjectButton* showUnlockButton() {
        // The button must be in the model before open builds the screen. Callers also set
        // characters and coins first, because they decide whether the button is visible when
        // shown.
        button(menu->getScreen(), "kUnlockCharacter");
        return buttonOf(open(menu), "kUnlockCharacter");
    }

    // Sound model 1 plays the test tone from the media folder.
    std::shared_ptr<QVModelSound> music() {
        // Copies the tone from QV_TEST_DATA, or from tests/data when that is unset. If the tone
        // cannot be read, an empty file is written and nothing fails at this point.
        const char* root = std::getenv("QV_TEST_DATA");
        std::ifstream in(std::string(root ? root : "tests/data") + "/audio/beep.mp3", std::ios::binary);
        folder.write("data/sounds/QVModelSound_ID1.mp3",
                     std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        const auto sound = QVModelSound::create();
        // The id has to match the number in the file name written above.
        sound->setId(1);
        return sound;
    }

    static bool isMusicPlaying() {
        return CocosDenshion::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying();
    }

    std::shared_ptr<QVNodeUI> menu = ScreenGraph::node<QVNodeUI>("Menu");
    // SDL's dummy driver needs no sound device, so music can count as playing on a machine without
    // one. As a member it is set before SetUp runs.
    ScopedEnvironment dummyOutput{"SDL_AUDIODRIVER", std::string("dummy")};
};

TEST_F(QVPScreenUiActionsTest, ExactlyOneWindowModeButtonIsVisibleAndPressingItSwitches) {
    button(menu->getScreen(), "kFullscreen");
    button(menu->getScreen(), "kWindowed");
    for (const bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen ? "saved fullscreen" : "saved windowed");
        QVPSettingsController::shared()->setFullscreen(fullscreen);
        // The reset stands between saving the setting and opening the menu, so that each pass
        // starts with a screen made for its own setting.
        QVPScreenController::shared().reset();
        QVPScreenUi* screen = open(menu);
        ASSERT_NE(screen, nullptr);
        QVPObjectButton* toFullscreen = buttonOf(screen, "kFullscreen");
        QVPObjectButton* toWindowed = buttonOf(screen, "kWindowed");
        EXPECT_EQ(toFullscreen->isVisible(), !fullscreen);
        EXPECT_EQ(toWindowed->isVisible(), fullscreen);

        (fullscreen ? toWindowed : toFullscreen)->activate();
        // Pressing the visible button flips the setting and swaps both buttons at once, with no
        // frame in between. From windowed, kFullscreen hides itself and kWindowed appears.
        EXPECT_EQ(QVPSettingsController::shared()->isFullscreen(), !fullscreen);
        EXPECT_EQ(toFullscreen->isVisible(), fullscreen);
        EXPECT_EQ(toWindowed->isVisible(), !fullscreen);
    }
}

TEST_F(QVPScreenUiActionsTest, TheStartScreenLeavesItsMusicToTheEndOfLoadingAndOtherScreensPlayTheirs) {
    const auto tone = music();
    // Both screens get the same tone, so a difference in playback can only come from the kind of
    // screen.
    startScreen->setMusic(tone);
    menu->getScreen()->setMusic(tone);

    ASSERT_NE(showCurrent(), nullptr);
    EXPECT_EQ(shownKey(), QVPScreenController::kStartScreenKey);
    EXPECT_FALSE(isMusicPlaying());

    ASSERT_NE(open(menu), nullptr);
    EXPECT_TRUE(isMusicPlaying());
}

TEST_F(QVPScreenUiActionsTest, WithNothingAffordableTheUnlockButtonIsHiddenAndSaysSoWhenPressed) {
    // At a price of 50, 49 coins are one too few.
    character(50);
    setCoins(49);
    QVPObjectButton* unlock = showUnlockButton();
    ASSERT_NE(unlock, nullptr);
    EXPECT_FALSE(unlock->isVisible());

    // Capture starts just before the press, so that text logged while the screen was opened does
    // not count.
    testing::internal::CaptureStderr();
    unlock->activate();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr(QVModelGeneralSettings::shared()->getNotEnoughCurrencyText()));
    // A refused purchase leaves everything as it was: no unlock, all 49 coins and no save file.
    EXPECT_FALSE(QVPSettingsController::shared()->isCharacterUnlocked(0));
    EXPECT_EQ(QVPScoreStore::getWorldScores("").coins.total, 49);
    EXPECT_FALSE(saveExists());
}

TEST_F(QVPScreenUiActionsTest, AnAffordableCharacterIsPaidUnlockedSelectedAndSaved) {
    // Overrides the method that character() set, so index 0 is free, 1 costs 50 and 2 costs 500.
    // With 80 coins only index 1 can be bought, which makes the outcome certain.
    character(0)->attribute<QVAttributeStringList>("Purchase Method")->setValue("kFree", true);
    character(50);
    character(500);
    setCoins(80);
    QVPObjectButton* unlock = showUnlockButton();
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(unlock->isVisible());

    unlock->activate();
    QVPSettingsController* settings = QVPSettingsController::shared();
    EXPECT_TRUE(settings->isCharacterUnlocked(1));
    EXPECT_FALSE(settings->isCharacterUnlocked(2));
    EXPECT_EQ(settings->getSelectedCharacter(), 1);
    const QVPScoreRecord<int32_t>& coins = QVPScoreStore::getWorldScores("").coins;
    // 80 coins minus the price of 50 leave 30, in total, in current and in the snapshot.
    EXPECT_EQ(coins.total, 30);
    EXPECT_EQ(coins.current, 30);
    ASSERT_NE(coins.snapshot, nullptr);
    EXPECT_EQ(coins.snapshot->current, 30);
    EXPECT_TRUE(saveExists());
    EXPECT_FALSE(unlock->isVisible()) << "the last one left costs more than the coins";
}

TEST_F(QVPScreenUiActionsTest, ResetClearsTheStoresRunsTheLockListenersAndSaves) {
    character(0)->attribute<QVAttributeStringList>("Purchase Method")->setValue("kFree", true);
    character(50);
    QVPSettingsController::shared()->unlockCharacter(1);
    // Each store gets a value that differs from its state after a reset: 7 points, section 12
    // instead of -1, and an open lock instead of a locked one.
    QVPScoreStore::getWorldScores("World").points.add(7);
    QVPCheckpointStore::getCheckpoint("World").sectionId = 12;
    QVPLockStateTable::getLockFlag("Door") = false;
    int listened = 0;
    cocos2d::CCObject owner;
    QVPLockStateTable::addListener(&owner, [&listened] { ++listened; });
    button(menu->getScreen(), "kResetButton");
    QVPScreenUi* screen = open(menu);
    ASSERT_NE(screen, nullptr);

    press(screen, "kResetButton");
    // The callback holds the counter by reference and is registered under a local owner, so it has
    // to go before both leave scope.
    QVPLockStateTable::removeListeners(&owner);
    EXPECT_EQ(QVPScoreStore::saveScores(), "");
    EXPECT_EQ(QVPCheckpointStore::getCheckpoint("World").sectionId, -1);
    EXPECT_TRUE(QVPLockStateTable::getLockFlag("Door")) << "locked again";
    EXPECT_EQ(listened, 1);
    // The free character counts as unlocked without a stored unlock, while the one unlocked by
    // hand is lost.
    EXPECT_TRUE(QVPSettingsController::shared()->isCharacterUnlocked(0));
    EXPECT_FALSE(QVPSettingsController::shared()->isCharacterUnlocked(1));
    EXPECT_TRUE(saveExists());
}

TEST_F(QVPScreenUiActionsTest, TwoBackKeysInOneFrameGoBackOneScreen) {
    const auto options = ScreenGraph::node<QVNodeUI>("Options");
    const auto credits = ScreenGraph::node<QVNodeUI>("Credits");
    ScreenGraph::link(*menu, "Options", *options);
    ScreenGraph::link(*options, "Credits", *credits);
    ASSERT_NE(open(menu), nullptr);
    // Both steps are taken before anything is shown, so Options is passed through and Credits is
    // the first of the two on display.
    for (const char* port : {"Options", "Credits"}) {
        ASSERT_TRUE(QVPScreenController::shared().openUiScreen(port, false));
    }
    showCurrent();
    ASSERT_EQ(shownKey(), "Credits");

    // Both key presses arrive before a single tick. If each went back one screen, the result would
    // be Menu instead of Options.
    for (int i = 0; i < 2; ++i) {
        director()->getKeypadDispatcher()->dispatchKeyDown(4);
        director()->getKeypadDispatcher()->dispatchKeyUp(4);
    }
    frame();
    EXPECT_EQ(shownKey(), "Options");
    EXPECT_EQ(QVPScreenController::shared().getCurrentUiScreenName(), "Options");
}

// Hears the input controller's listener codes with their sources.
class Listener : public cocos2d::CCObject {
public:
    // Null sources are recorded too, so the list also counts events that name no node.
    void heard(cocos2d::CCNode* source) { sources.push_back(source); }
    std::vector<cocos2d::CCNode*> sources;
};

TEST_F(QVPScreenUiActionsTest, AnActionButtonReportsItsPressAndReleaseWithItselfAsSource) {
    const auto model = button(menu->getScreen(), "kInputControllerActionButton");
    QVPScreenUi* screen = open(menu);
    ASSERT_NE(screen, nullptr);
    Listener pressed;
    Listener released;
    QVPInputController* input = QVPInputController::shared();
    // Subscribing with the model's id ties the listeners to this button. Using two listeners keeps
    // press and release apart.
    input->subscribe(QVPInputController::kActionButtonPressed, &pressed, callfuncN_selector(Listener::heard),
                     model->id());
    input->subscribe(QVPInputController::kActionButtonReleased, &released, callfuncN_selector(Listener::heard),
                     model->id());
    QVPObjectButton* action = buttonOf(screen, "kInputControllerActionButton");
    // Calls the menu item's down and up steps directly; activate is not involved in these events.
    action->selected();
    action->unselected();
    input->unsubscribe(&pressed);
    input->unsubscribe(&released);
    EXPECT_EQ(pressed.sources, std::vector<cocos2d::CCNode*>{action});
    EXPECT_EQ(released.sources, std::vector<cocos2d::CCNode*>{action});
}

TEST_F(QVPScreenUiActionsTest, ControlButtonsPressAndReleaseTheirInputActions) {
    const struct {
        const char* action;
        int code;
    } rows[] = {
        {"kCharacterJumpButton", QVPInputController::kJump},
        {"kCharacterShootButton", QVPInputController::kShoot},
        {"kMotorSpinCWButton", QVPInputController::kMotorCW},
        {"kMotorSpinCCWButton", QVPInputController::kMotorCCW},
        {"kCharacterRotateLeftButton", QVPInputController::kRotateLeft},
        {"kCharacterRotateRightButton", QVPInputController::kRotateRight},
        {"kCharacterMoveRightButton", QVPInputController::kMoveRight},
        {"kCharacterMoveLeftButton", QVPInputController::kMoveLeft},
        {"kCharacterMoveUpButton", QVPInputController::kMoveUp},
        {"kCharacterMoveDownButton", QVPInputController::kMoveDown},
    };
    // All buttons are added before open, so one screen serves every row.
    for (const auto& row : rows) {
        button(menu->getScreen(), row.action);
    }
    QVPScreenUi* screen = open(menu);
    ASSERT_NE(screen, nullptr);
    QVPInputController* input = QVPInputController::shared();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.action);
        // A new listener for each row keeps the events of one action out of the next. It lives on
        // the stack and is unsubscribed before the row ends.
        Listener listener;
        input->subscribe(row.code, &listener, callfuncN_selector(Listener::heard), 0);
        QVPObjectButton* control = buttonOf(screen, row.action);
        control->selected();
        control->unselected();
        input->unsubscribe(&listener);
        // Press and release arrive on the same code, so two entries are expected, both null
        // because control buttons pass no source. The parentheses keep the comma in the braces
        // from splitting the macro's arguments.
        EXPECT_EQ(listener.sources, (std::vector<cocos2d::CCNode*>{nullptr, nullptr})) << "pressed and released";
    }
}

TEST_F(QVPScreenUiActionsTest, DisabledButtonsAndInputComeBackWhenEnabled) {
    button(menu->getScreen(), "kResetButton");
    button(menu->getScreen(), "kCharacterJumpButton");
    QVPScreenUi* screen = open(menu);
    ASSERT_NE(screen, nullptr);
    for (const bool enabled : {false, true}) {
        // One call switches the screen's buttons and the shared input controller together, so both
        // must agree after each step.
        screen->setButtonsEnabled(enabled);
        EXPECT_EQ(screen->areButtonsEnabled(), enabled);
        EXPECT_EQ(QVPInputController::shared()->isEnabled(), enabled);
        for (QVPObjectButton* each : screen->getButtons()) {
            EXPECT_EQ(each->isEnabled(), enabled);
        }
    }
}

TEST_F(QVPScreenUiActionsTest, TheTiltModelOfTheScreenBeforeNoLongerSteers) {
    // The accelerometer is shared between screens. The menu has no tilt object of its own, so
    // opening it must clear the model set here.
    QVPObjectAccelerometer::shared()->setModel(QVModelObjectAccelerometer::create());
    ASSERT_NE(open(menu), nullptr);
    EXPECT_EQ(QVPObjectAccelerometer::shared()->getModel(), nullptr);
}

// Stands for a world layer: leaving the running scene tears the input
// controller down, one frame after the next scene bound its buttons.
class TearsDownInput : public cocos2d::CCNode {
public:
    // The base call comes first, so the node has finished its own exit before the shared
    // controller is destroyed.
    void onExit() override {
        cocos2d::CCNode::onExit();
        QVPInputController::destroyInstance();
    }
};

TEST_F(QVPScreenUiActionsTest, AMenuShownAfterAWorldsTeardownAnswersKeys) {
    const auto options = ScreenGraph::node<QVNodeUI>("Options");
    ASSERT_NE(open(menu), nullptr);
    auto* world = new TearsDownInput();
    world->autorelease();
    // Placed in the running scene beside the screen, the node gets its onExit when Options
    // replaces that scene. The scene keeps it alive after the autorelease.
    shown()->getParent()->addChild(world);
    ScreenGraph::link(*menu, "Options", *options);
    ASSERT_TRUE(QVPScreenController::shared().openUiScreen("Options", false));
    showCurrent();
    ASSERT_EQ(shownKey(), "Options");

    // Going back to Menu works only if Options still receives keys after the controller was
    // destroyed.
    director()->getKeypadDispatcher()->dispatchKeyDown(4);
    director()->getKeypadDispatcher()->dispatchKeyUp(4);
    frame();
    EXPECT_EQ(shownKey(), "Menu");
}

}  // namespace
