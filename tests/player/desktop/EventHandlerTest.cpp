/*
 * Checks how EventHandler turns key, button and axis events into game actions. Events enter
 * through its listener methods, called directly or by way of a virtual SDL gamepad, and the fake
 * screens, buttons, characters and listeners write what reaches them into one shared log, in
 * order. A key goes to a bound button of the top screen first and otherwise to the key bindings of
 * the general settings, while the gamepad acts in a world screen alone. The settings are a shared
 * instance that tests change, so tear-down destroys it.
 */
#include "player/desktop/EventHandler.h"

#include "CCKeypadDispatcher.h"
#include "model/QVAttributeInt.h"
#include "ois/InputManager.h"
#include "ois/KeypadKeyMap.h"
#include "model/game/QVModelGeneralSettings.h"
#include "player/QVEditorKeyCode.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPInputControllerTestFakes.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using cocos2d::CCPoint;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Controller = QVPInputController;

// Hears one action code and names it.
class CodeListener : public cocos2d::CCObject {
public:
    CodeListener(CallLog* log, int code) : mLog(log), mCode(code) {}
    // The node is not looked at, so a press and a release leave the same line in the log.
    void heard(cocos2d::CCNode*) { mLog->push_back("code " + std::to_string(mCode)); }

private:
    CallLog* mLog;
    int mCode;
};

class EventHandlerTest : public InputControllerTest {
protected:
    // Drops what bind() changed, so that the next test meets the default bindings again.
    void TearDown() override {
        QVModelGeneralSettings::destroyInstance();
        InputControllerTest::TearDown();
    }

    // The key is an editor key code, in which a letter is its upper-case character: 'J' stands for
    // the J key.
    static void bind(const char* attribute, int key) {
        QVModelGeneralSettings::shared()->attribute<QVAttributeKey>(attribute)->setValue(key);
    }
    static EventHandler& handler() { return EventHandler::shared(); }
    // The event names no device, so the handler has just the key to go by. The answer must be
    // true, because in OIS a false from a listener stops the delivery of the remaining buffered
    // events.
    static void press(OIS::KeyCode key) { EXPECT_TRUE(handler().keyPressed(OIS::KeyEvent{nullptr, key, 0})); }
    static void release(OIS::KeyCode key) { EXPECT_TRUE(handler().keyReleased(OIS::KeyEvent{nullptr, key, 0})); }
    // A physical key's press and release, as the device and the engine's keypad both report them.
    static void tap(OIS::KeyCode key, int keypadKey) {
        // In both halves the device speaks before the keypad, so a button bound to the key can
        // have taken it by the time the keypad's message comes.
        press(key);
        director()->getKeypadDispatcher()->dispatchKeyDown(keypadKey);
        release(key);
        director()->getKeypadDispatcher()->dispatchKeyUp(keypadKey);
    }
};

TEST_F(EventHandlerTest, TheTenKeyBindingsGiveTheirActions) {
    std::vector<std::unique_ptr<CodeListener>> listeners;
    // Listening to the whole range of codes, not just to the expected one, makes a wrong or an
    // additional action show in the log too.
    for (int code = Controller::kMoveUp; code <= Controller::kMotorCCW; ++code) {
        listeners.push_back(std::make_unique<CodeListener>(&log, code));
        controller()->subscribe(code, listeners.back().get(), callfuncN_selector(CodeListener::heard), 0);
    }
    // The settings' default bindings.
    const struct {
        OIS::KeyCode key;
        int code;
    } cases[] = {
        {OIS::KC_UP, 1},    {OIS::KC_DOWN, 2},   {OIS::KC_LEFT, 4},   {OIS::KC_RIGHT, 3},   {OIS::KC_X, 9},
        {OIS::KC_Z, 10},    {OIS::KC_COMMA, 6},  {OIS::KC_PERIOD, 7}, {OIS::KC_SPACE, 8},   {OIS::KC_J, 5},
    };
    for (const auto& c : cases) {
        log.clear();
        press(c.key);
        release(c.key);
        // Press and release are sent under the same code, so the X key, for example, has to leave
        // "code 9" twice.
        const std::string heard = "code " + std::to_string(c.code);
        EXPECT_THAT(log, ElementsAre(heard, heard)) << "key " << c.key;
    }
    log.clear();
    // Neither key is among the default bindings, so no code may be heard.
    press(OIS::KC_RETURN);
    press(OIS::KC_F5);
    EXPECT_THAT(log, IsEmpty());
    // The listeners end with this test body, so the controller must let go of them while they
    // still exist.
    for (const auto& listener : listeners)
        controller()->unsubscribe(listener.get());
}

TEST_F(EventHandlerTest, ShootBeatsJumpOnTheSameKey) {
    addCharacter("hero");
    bind("Jump Key", 'J');
    bind("Shoot Key", 'J');
    // One key gives one action. With J bound to both, the log must hold the two shooting lines and
    // no jump, so the order in which the bindings are compared matters.
    press(OIS::KC_J);
    release(OIS::KC_J);
    EXPECT_THAT(log, ElementsAre("hero shooting", "hero not shooting"));
}

// The pressed key is turned into its editor code and compared with the binding. Keypad Enter gives
// 0x01000005, while Return and Page Up have no pair and count as 0, so a binding of 0 answers both
// of them but not keypad Enter.
TEST_F(EventHandlerTest, MainReturnIsKeyZeroAndKeypadEnterIsItsOwnKey) {
    addCharacter("hero");
    const struct {
        int jumpKey;
        OIS::KeyCode key;
        bool jumps;
    } cases[] = {
        {0x01000005, OIS::KC_NUMPADENTER, true},
        {0x01000005, OIS::KC_RETURN, false},
        // A binding that holds 0 answers every key without a pair.
        {0, OIS::KC_RETURN, true},
        {0, OIS::KC_PGUP, true},
        {0, OIS::KC_NUMPADENTER, false},
    };
    for (const auto& c : cases) {
        bind("Jump Key", c.jumpKey);
        log.clear();
        press(c.key);
        EXPECT_EQ(log, c.jumps ? CallLog{"hero jump pressed"} : CallLog{}) << "key " << c.key;
    }
}

TEST_F(EventHandlerTest, ReturnPressesNoDefaultButton) {
    FakeScreen* menu = showScreen("menu");
    // Buttons keep the editor's default "Keyboard Key" 0, or say none with -1.
    FakeButton::create(&log, "options", menu, 0);
    FakeButton::create(&log, "credits", menu, -1);
    // Return and Page Down both come out as 0, the very value the first button holds. For a button
    // 0 has to mean no key, although a settings binding of 0 does answer such keys.
    press(OIS::KC_RETURN);
    release(OIS::KC_RETURN);
    press(OIS::KC_PGDOWN);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(EventHandlerTest, KeyBoundButtonsOfTheTopScreenTakeTheKey) {
    addCharacter("hero");
    FakeScreen* world = showScreen("world", true);
    FakeScreen* overlay = FakeScreen::create(&log, "overlay");
    // As a child of the world screen the overlay becomes the top screen. Its P button is asked,
    // the world's J button is not, and J ends at the default jump binding.
    world->addChild(overlay);
    FakeButton::create(&log, "pause", overlay, 'P');
    FakeButton::create(&log, "jump button", world, 'J');
    press(OIS::KC_P);
    release(OIS::KC_P);
    EXPECT_THAT(log, ElementsAre("pause pressed", "pause released"));
    log.clear();
    // A button of the screen under the overlay lets the key through to the game.
    press(OIS::KC_J);
    EXPECT_THAT(log, ElementsAre("hero jump pressed"));
}

TEST_F(EventHandlerTest, AnEscapeTapGoesBackOnce) {
    showScreen("menu");
    controller();
    // One tap reaches the game on two paths, from the device and from the keypad. The single "menu
    // back" comes after the keypad's key up, so the device's Escape must not go back a second
    // time.
    tap(OIS::KC_ESCAPE, 4);
    EXPECT_THAT(log, ElementsAre("menu key down 4", "menu key up 4", "menu back"));
}

TEST_F(EventHandlerTest, AnEscapeBoundButtonWinsOverKeypadBack) {
    FakeScreen* menu = showScreen("menu");
    controller();
    FakeButton::create(&log, "back button", menu, QVEditorKeyCode::kEscape);
    // The button takes the whole tap: the keypad's key down, key up and back are missing from the
    // log, not just the last of them.
    tap(OIS::KC_ESCAPE, 4);
    EXPECT_THAT(log, ElementsAre("back button pressed", "back button released"));
}

TEST_F(EventHandlerTest, TheGamepadActsOnlyInAWorld) {
    FakeCharacter* hero = addCharacter("hero");
    OIS::JoyStickState state;
    state.mButtons.assign(16, false);
    state.mAxes.resize(2);
    // Half of the axis range: 16384 / 32768 = 0.5, the x value expected on the hero at the end.
    state.mAxes[1].abs = 16384;
    const OIS::JoyStickEvent event{nullptr, state};
    auto useGamepad = [&] {
        EXPECT_TRUE(handler().buttonPressed(event, 0));
        EXPECT_TRUE(handler().buttonReleased(event, 0));
        EXPECT_TRUE(handler().axisMoved(event, 1));
        // The state holds two axes, so axis 7 does not exist. The event must still be answered
        // with true and must not change the hero's axis.
        EXPECT_TRUE(handler().axisMoved(event, 7));
    };

    // The first round has no screen at all and the second an interface screen. Neither may reach
    // the hero, though one is there to be moved.
    useGamepad();
    showScreen("menu");
    useGamepad();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(hero->axis, CCPoint());

    // The menu is taken away first, so that the world is the one screen left to decide what the
    // gamepad may do.
    scene->removeAllChildrenWithCleanup(true);
    showScreen("world", true);
    useGamepad();
    EXPECT_THAT(log, ElementsAre("hero jump pressed", "hero jump released"));
    EXPECT_EQ(hero->axis, CCPoint(0.5f, 0));
}

TEST_F(EventHandlerTest, KeyBindingsWaitForTheLoadToFinish) {
    addCharacter("hero");
    FakeScreen* start = showScreen("start");
    FakeButton::create(&log, "skip", start, 'S');
    {
        // That this delegate exists is enough for the handler to see a load in progress. It is
        // destroyed at the end of the block, after which the same J key makes the hero jump.
        QVPAppDelegate loading;
        ASSERT_FALSE(loading.isLoadingFinished());
        press(OIS::KC_J);
        press(OIS::KC_S);
        EXPECT_THAT(log, ElementsAre("skip pressed")) << "buttons answer, the settings are not read";
    }
    log.clear();
    press(OIS::KC_J);
    EXPECT_THAT(log, ElementsAre("hero jump pressed"));
}

// A gamepad SDL knows as a game controller, attached without hardware before
// the input system is made, as the player's start-up finds it.
class VirtualPadTest : public EventHandlerTest {
protected:
    void SetUp() override {
        EventHandlerTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
        // The test's own handle on the pad, through which buttons and axes are set.
        pad = SDL_JoystickOpen(padIndex);
        manager = OIS::InputManager::createInputSystem({{"WINDOW", "1"}});
        joystick = static_cast<OIS::JoyStick*>(manager->createInputObject(OIS::OISJoyStick, true));
        ASSERT_NE(joystick, nullptr);
        joystick->setEventCallback(&EventHandler::shared());
        // Takes out the events that attaching the pad has queued, so that a test starts with its
        // own input.
        capture();
    }
    void TearDown() override {
        // Undoes the set-up in reverse: the input system goes before the pad it reads, and the pad
        // before SDL's joystick subsystem.
        OIS::InputManager::destroyInputSystem(manager);
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(padIndex);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        EventHandlerTest::TearDown();
    }
    // One frame's input: every SDL event to the input system, and to the
    // keypad when it gives a keypad key; then the joystick's capture.
    void capture() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            OIS::InputManager::handleEvent(event);
            // Counts the pad events that the engine's keypad would also understand. The tests
            // expect 0, since the buttons are meant to arrive through the joystick alone.
            if (cocos2d::keypadKeyForEvent(event) != 0) ++keypadKeys;
        }
        joystick->capture();
    }
    // SDL reads a virtual pad's state when events are polled, so press and release each need a
    // capture of their own. Set one after the other without it, they would cancel out and no event
    // would come.
    void tapButtons() {
        for (SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_BACK,
                                                SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN}) {
            SDL_JoystickSetVirtualButton(pad, button, 1);
            capture();
            SDL_JoystickSetVirtualButton(pad, button, 0);
            capture();
        }
    }

    int padIndex = -1;
    SDL_Joystick* pad = nullptr;
    OIS::InputManager* manager = nullptr;
    OIS::JoyStick* joystick = nullptr;
    int keypadKeys = 0;
};

TEST_F(VirtualPadTest, ControllerButtonsMoveNothingOnAnInterfaceScreen) {
    addCharacter("hero");
    controller();
    showScreen("menu");
    // The hero and the controller are in place, so a button that got past the menu would show in
    // the log.
    tapButtons();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(keypadKeys, 0);
}

TEST_F(VirtualPadTest, ControllerButtonsPlayAWorld) {
    FakeCharacter* hero = addCharacter("hero");
    showScreen("world", true);
    tapButtons();
    // Four buttons are tapped but just one pair of lines is expected: A jumps, while Back and the
    // two directions of the pad do nothing.
    EXPECT_THAT(log, ElementsAre("hero jump pressed", "hero jump released"));
    EXPECT_EQ(keypadKeys, 0);
    // -16384 / 32768 = -0.5, so the sign is kept and left is negative.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -16384);
    capture();
    EXPECT_EQ(hero->axis.x, -0.5f);
}

} // namespace
