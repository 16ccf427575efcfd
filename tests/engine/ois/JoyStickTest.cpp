/*
 * Checks the path of gamepad input from SDL to a JoyStickListener, using SDL's virtual joysticks.
 * A change set on the pad becomes an SDL event, pumpEvents hands it to InputManager::handleEvent,
 * and the listener hears of it once capture is called. Order matters in the setup: SDL's joystick
 * subsystem runs first, then the pad is attached, and only then is the input system created,
 * because it sees just the controller present at that moment.
 */
#include "ois/JoyStick.h"
#include "engine/ScopedEnvironment.h"
#include "ois/InputManager.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OIS;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Turns each callback into text made from the event's own state, so comparing the list checks
// order, index and state at once. It also shows that the state is already updated when the
// listener is called.
struct RecordingJoyStickListener : JoyStickListener {
    std::vector<std::string> calls;
    bool buttonPressed(const JoyStickEvent& event, int button) override {
        return recordButton("pressed ", event, button);
    }
    bool buttonReleased(const JoyStickEvent& event, int button) override {
        return recordButton("released ", event, button);
    }
    bool axisMoved(const JoyStickEvent& event, int axis) override {
        return record("axis " + std::to_string(axis) + " abs " + std::to_string(event.state.mAxes[axis].abs));
    }
    bool recordButton(const std::string& what, const JoyStickEvent& event, int button) {
        return record(what + std::to_string(button) + " down " +
                      std::to_string(event.state.mButtons[button]));
    }
    bool record(const std::string& call) {
        calls.push_back(call);
        return true;
    }
};

// A gamepad SDL knows as a game controller, made without hardware.
struct VirtualPad {
    // SDL's joystick subsystem must be running by now. With the default type SDL supplies a
    // controller mapping itself, while a pad of unknown type needs one from the user.
    explicit VirtualPad(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER)
        : index(SDL_JoystickAttachVirtual(type, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0)),
          joystick(SDL_JoystickOpen(index)) {}
    ~VirtualPad() {
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
    }
    // The new value only takes effect when SDL next updates its joysticks, which polling for
    // events does. Two changes to the same button without a poll between them would therefore show
    // only the last.
    void setButton(int button, bool down) { SDL_JoystickSetVirtualButton(joystick, button, down); }
    void setAxis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }
    std::string guid() const {
        // Room for 32 hexadecimal digits and the terminating zero.
        char text[33];
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), text, sizeof text);
        return text;
    }

    // Declared before joystick, because members are initialised in this order and opening needs
    // the index.
    int index;
    SDL_Joystick* joystick;
};

// What the main loop does each frame: drain SDL's queue into the input system.
void pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        InputManager::handleEvent(event);
}

class JoyStickTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        // The pad has to be there before the input system is created, or no joystick object would
        // be given out.
        pad = new VirtualPad();
        manager = InputManager::createInputSystem({{"WINDOW", "1"}});
        joystick = static_cast<JoyStick*>(manager->createInputObject(OISJoyStick, true));
        ASSERT_NE(joystick, nullptr);
        joystick->setEventCallback(&listener);
        pumpEvents(); // device announcements
    }
    void TearDown() override {
        // Undoes SetUp backwards: the pad outlives the manager that uses it, and closing and
        // detaching it still need SDL's joystick subsystem.
        InputManager::destroyInputSystem(manager);
        delete pad;
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    void capture() {
        pumpEvents();
        joystick->capture();
    }

    VirtualPad* pad = nullptr;
    InputManager* manager = nullptr;
    JoyStick* joystick = nullptr;
    RecordingJoyStickListener listener;
};

} // namespace

TEST_F(JoyStickTest, ButtonsArriveWithTheGamepadIndices) {
    // The directional pad runs clockwise from 12 (up, right, down, left), unlike SDL's order of
    // up, down, left, right.
    const struct {
        SDL_GameControllerButton sdlButton;
        int button;
    } cases[] = {{SDL_CONTROLLER_BUTTON_A, 0},          {SDL_CONTROLLER_BUTTON_B, 1},
                 {SDL_CONTROLLER_BUTTON_X, 2},          {SDL_CONTROLLER_BUTTON_Y, 3},
                 {SDL_CONTROLLER_BUTTON_BACK, 6},       {SDL_CONTROLLER_BUTTON_START, 7},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, 12},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 13},
                 {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 14}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 15}};
    for (const auto& c : cases) {
        listener.calls.clear();
        pad->setButton(c.sdlButton, true);
        // Capturing between press and release makes SDL notice both; otherwise the pad would seem
        // never to have changed.
        capture();
        pad->setButton(c.sdlButton, false);
        capture();
        const std::string index = std::to_string(c.button);
        EXPECT_THAT(listener.calls,
                    ElementsAre("pressed " + index + " down 1", "released " + index + " down 0"))
            << SDL_GameControllerGetStringForButton(c.sdlButton);
    }
}

TEST_F(JoyStickTest, LeftStickIsAxisZeroVerticalAndAxisOneHorizontal) {
    pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, 12345);
    // The right stick moves too but must not show up in the calls.
    pad->setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 999);
    capture();
    pad->setAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    // Each vertical position needs its own capture, as the second value would otherwise replace
    // the first. Both ends of the range arrive unscaled.
    capture();
    pad->setAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    capture();
    EXPECT_THAT(listener.calls, ElementsAre("axis 1 abs 12345", "axis 0 abs -32768", "axis 0 abs 32767"));
}

TEST_F(JoyStickTest, EventsWaitForCapture) {
    pad->setButton(SDL_CONTROLLER_BUTTON_A, true);
    // The event has reached the input system here but is held back until capture.
    pumpEvents();
    EXPECT_THAT(listener.calls, IsEmpty());
    joystick->capture();
    EXPECT_THAT(listener.calls, ElementsAre("pressed 0 down 1"));
}

TEST_F(JoyStickTest, OnlyTheControllerPresentAtCreationIsSeen) {
    EXPECT_EQ(manager->getNumberOfDevices(OISJoyStick), 1);
    // The fixture already took the one joystick, so a second request gives null.
    EXPECT_EQ(manager->createInputObject(OISJoyStick, true), nullptr);

    VirtualPad latePad;
    // Opening the late controller makes SDL send its events too, so the silence below shows that
    // they are ignored and not merely absent.
    SDL_GameController* lateController = SDL_GameControllerOpen(latePad.index);
    latePad.setButton(SDL_CONTROLLER_BUTTON_A, true);
    capture();
    EXPECT_THAT(listener.calls, IsEmpty());
    EXPECT_EQ(manager->getNumberOfDevices(OISJoyStick), 1);
    SDL_GameControllerClose(lateController);
}

TEST(JoyStickWithoutController, NoControllerMeansNoJoyStick) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Virtual pads of other tests are detached by now, so anything counted here is a real device,
    // which would make the expectations below fail.
    const bool hardwarePresent = SDL_NumJoysticks() > 0;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (hardwarePresent) GTEST_SKIP() << "a real joystick is attached";

    InputManager* manager = InputManager::createInputSystem({});
    EXPECT_EQ(manager->getNumberOfDevices(OISJoyStick), 0);
    EXPECT_EQ(manager->createInputObject(OISJoyStick, true), nullptr);
    InputManager::destroyInputSystem(manager);
}

// The GUID that SDL gives a virtual joystick of unknown type, without its name
// checksum, so that a mapping for it applies.
std::string unknownPadGuid() {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    // The temporary pad lives until the end of this statement, so it is detached before the
    // subsystem stops.
    std::string guid = VirtualPad(SDL_JOYSTICK_TYPE_UNKNOWN).guid();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    // Two digits make a byte, so characters 4 to 7 are bytes 2 and 3, where SDL keeps the checksum
    // of the name.
    return guid.replace(4, 4, "0000");
}

TEST(JoyStickWithUserMapping, MappingFromTheEnvironmentIsHonoured) {
    // The mapping crosses the inputs over on purpose: raw button 3 acts as A, raw button 2 as B,
    // raw axis 1 as left X and raw axis 0 as left Y.
    const std::string mapping = unknownPadGuid() + ",Test Pad,a:b3,b:b2,leftx:a1,lefty:a0,";
    ScopedEnvironment config("SDL_GAMECONTROLLERCONFIG", mapping); // read when SDL starts its joysticks
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    {
        // The enclosing block ends the pad's life before SDL_QuitSubSystem, since its destructor
        // still calls SDL.
        VirtualPad pad(SDL_JOYSTICK_TYPE_UNKNOWN);
        InputManager* manager = InputManager::createInputSystem({});
        auto* joystick = static_cast<JoyStick*>(manager->createInputObject(OISJoyStick, true));
        ASSERT_NE(joystick, nullptr);
        RecordingJoyStickListener listener;
        joystick->setEventCallback(&listener);
        pumpEvents();

        pad.setButton(3, true);
        // Polling after each change fixes the order of the two events, and the single capture
        // below must deliver both in that order.
        pumpEvents();
        pad.setAxis(0, 100);
        pumpEvents();
        joystick->capture();
        // Raw button 3 is A, which has index 0, and raw axis 0 is the vertical left axis, which is
        // axis 0. Without the mapping, button 3 would not arrive as A.
        EXPECT_THAT(listener.calls, ElementsAre("pressed 0 down 1", "axis 0 abs 100"));
        InputManager::destroyInputSystem(manager);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}
