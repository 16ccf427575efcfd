/*
 * Sends key codes through the cocos2d keypad dispatcher or straight into the controller, and
 * checks which screen or key-bound button answers. A keypad key first goes to the buttons of the
 * top screen; if none takes it, the current screen gets key down and key up and then the matching
 * navigation action. The controller must have been created before a tap, since that is what
 * registers it with the keypad.
 */
#include "QVPInputControllerTestFakes.h"

#include "CCKeypadDispatcher.h"
#include "player/QVEditorKeyCode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class InputControllerKeysTest : public InputControllerTest {
protected:
    static cocos2d::CCKeypadDispatcher* keypad() { return director()->getKeypadDispatcher(); }
    // A key's press and release as the engine sends them.
    static void tap(int key) {
        keypad()->dispatchKeyDown(key);
        keypad()->dispatchKeyUp(key);
    }
};

TEST_F(InputControllerKeysTest, KeypadKeysDriveTheCurrentScreen) {
    // Called only for its effect: it creates the shared controller, and without it the taps would
    // reach no one.
    controller();
    showScreen("menu");
    // Back and navigation follow only after key up. Keys 5 and 98 still arrive at the screen as
    // down and up but start no action.
    const struct {
        int key;
        const char* action; // after the screen's own key up
    } cases[] = {
        {4, "menu back"},
        {97, "menu back"},
        {19, "menu highlight 12"},
        {20, "menu highlight 13"},
        {21, "menu highlight 14"},
        {22, "menu highlight 15"},
        {23, "menu press highlighted"},
        {96, "menu press highlighted"},
        {99, "menu press highlighted"},
        {100, "menu press highlighted"},
        {5, nullptr},
        {98, nullptr},
    };
    for (const auto& c : cases) {
        log.clear();
        tap(c.key);
        CallLog expected = {"menu key down " + std::to_string(c.key), "menu key up " + std::to_string(c.key)};
        if (c.action) expected.push_back(c.action);
        EXPECT_EQ(log, expected) << "key " << c.key;
    }
}

TEST_F(InputControllerKeysTest, WithoutAScreenOrWhileDisabledKeysDoNothing) {
    controller();
    tap(4);
    tap(19);
    controller()->keyPressed(QVPInputController::kNavigatePress);
    // The screen is shown before disabling, so from here on the silence comes from the disabled
    // controller and not from a missing screen.
    showScreen("menu");
    controller()->setEnabled(false);
    tap(4);
    controller()->keyPressed(QVPInputController::kNavigateUp);
    controller()->keyBackClicked();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(InputControllerKeysTest, OnlyTheCurrentScreenNavigates) {
    controller();
    // Takes the place of the scene's first child, where the current screen is looked up, so the
    // screen added next is not found.
    scene->addChild(cocos2d::CCNode::create());
    showScreen("behind");
    tap(4);
    controller()->keyPressed(QVPInputController::kNavigateDown);
    EXPECT_THAT(log, IsEmpty()) << "the scene's first child is no screen";
}

TEST_F(InputControllerKeysTest, KeyBoundButtonsOfTheTopScreenOnly) {
    FakeScreen* world = showScreen("world");
    FakeScreen* overlay = FakeScreen::create(&log, "overlay");
    world->addChild(cocos2d::CCNode::create());
    world->addChild(overlay);
    EXPECT_EQ(QVPInputScreen::getTopScreen(), overlay);
    EXPECT_EQ(QVPInputScreen::getCurrentScreen(), world);

    FakeButton::create(&log, "pause", overlay, 'P');
    FakeButton::create(&log, "under", world, 'P');
    FakeButton::create(&log, "other", overlay, 'Q');
    FakeButton* unplaced = FakeButton::create(&log, "unplaced", overlay, 'Q');
    // A button outside the tree belongs to no screen. The calls with a null screen below must not
    // match it by comparing null with null.
    unplaced->removeFromParent();
    EXPECT_TRUE(QVPInputController::keyButtonPressed('P', overlay));
    EXPECT_TRUE(QVPInputController::keyButtonReleased('P', overlay));
    EXPECT_FALSE(QVPInputController::keyButtonPressed('X', overlay));
    EXPECT_FALSE(QVPInputController::keyButtonPressed('Q', world));
    EXPECT_FALSE(QVPInputController::keyButtonPressed('Q', nullptr)) << "no screen, not even for a button on none";
    EXPECT_FALSE(QVPInputController::hasKeyButton('Q', nullptr));
    EXPECT_THAT(log, ElementsAre("pause pressed", "pause released"));
}

TEST_F(InputControllerKeysTest, KeysMinusOneAndZeroBindNoButton) {
    FakeScreen* menu = showScreen("menu");
    FakeButton::create(&log, "none", menu, -1);
    FakeButton::create(&log, "default", menu, 0);
    // Both buttons are on the screen that is asked, so only their key values can keep them from
    // being pressed.
    EXPECT_FALSE(QVPInputController::keyButtonPressed(-1, menu));
    EXPECT_FALSE(QVPInputController::keyButtonPressed(0, menu));
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(InputControllerKeysTest, ButtonsChangedDuringAKeyTakeEffectAfterIt) {
    FakeScreen* menu = showScreen("menu");
    FakeButton* first = FakeButton::create(&log, "first", menu, 'K');
    FakeButton* rebound = FakeButton::create(&log, "rebound", menu, 'K');
    FakeButton* removed = FakeButton::create(&log, "removed", menu, 'K');
    FakeButton* made = nullptr;
    first->onPress = [&] {
        // The pointer doubles as a guard, so the second press does not repeat the changes.
        if (made) return;
        // Both buttons come after the first and lose this press at once, whereas the button made
        // here must wait for the next key.
        rebound->rebind('L');
        removed->removeFromParent();
        made = FakeButton::create(&log, "made", menu, 'K');
    };
    EXPECT_TRUE(QVPInputController::keyButtonPressed('K', menu));
    EXPECT_THAT(log, ElementsAre("first pressed"));
    EXPECT_TRUE(QVPInputController::keyButtonPressed('K', menu));
    EXPECT_THAT(log, ElementsAre("first pressed", "first pressed", "made pressed"));
}

TEST_F(InputControllerKeysTest, AKeypadKeyWhoseKeyPressesAButtonIsDropped) {
    controller();
    FakeScreen* menu = showScreen("menu");
    FakeScreen* overlay = FakeScreen::create(&log, "overlay");
    menu->addChild(overlay);
    // A back button bound to Escape on the top screen takes the key from keypad back.
    FakeButton::create(&log, "back button", overlay, QVEditorKeyCode::kEscape);
    FakeButton::create(&log, "up button", menu, QVEditorKeyCode::kUp);
    // Key 4 is offered to the buttons as Escape and key 19 as Up. The back button takes the
    // former, so the menu does not even see its key down and key up.
    tap(4);
    EXPECT_THAT(log, IsEmpty());
    tap(19);
    EXPECT_THAT(log, ElementsAre("menu key down 19", "menu key up 19", "menu highlight 12"))
        << "the Up button is not on the top screen";
}

TEST_F(InputControllerKeysTest, SharedRegistersOnceWithTheKeypadAndDestroyInstanceLeaves) {
    QVPInputController* first = controller();
    EXPECT_EQ(controller(), first);
    showScreen("menu");
    tap(4);
    // One tap gives one set of entries although controller() was called twice; a second
    // registration would have doubled them.
    EXPECT_THAT(log, ElementsAre("menu key down 4", "menu key up 4", "menu back"));

    log.clear();
    QVPInputController::destroyInstance();
    // The second call finds no instance and must do nothing.
    QVPInputController::destroyInstance();
    tap(4);
    EXPECT_THAT(log, IsEmpty());

    QVPInputController* fresh = controller();
    EXPECT_TRUE(fresh->isEnabled());
    EXPECT_TRUE(fresh->isAnyCharacterAlive());
    tap(4);
    EXPECT_THAT(log, ElementsAre("menu key down 4", "menu key up 4", "menu back"));
}

TEST_F(InputControllerKeysTest, DestroyingTheInstanceDuringAKeypadEvent) {
    controller();
    FakeScreen* menu = showScreen("menu");
    // The hook runs during key up, before the back action. The log below still ends with "menu
    // back", so the event finishes although its controller has been given up.
    menu->onUp = [] { QVPInputController::destroyInstance(); };
    tap(4);
    EXPECT_THAT(log, ElementsAre("menu key down 4", "menu key up 4", "menu back"));
    menu->onUp = nullptr;
    log.clear();
    tap(4);
    EXPECT_THAT(log, IsEmpty()) << "no controller is registered any more";

    // The back key itself may end the world and its controller.
    controller();
    menu->onBack = [] { QVPInputController::destroyInstance(); };
    controller()->keyBackClicked();
    // Drops what the direct back call logged, so an empty log after the tap shows that the keypad
    // no longer reaches a controller.
    log.clear();
    tap(4);
    EXPECT_THAT(log, IsEmpty());
}

} // namespace
