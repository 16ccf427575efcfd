/*
 * Turns SDL controller events into numbered button and axis changes for a listener. queue filters
 * and translates an event into mPending, and capture later applies the changes in arrival order,
 * so state and callbacks move only during capture. The buttonPairs table fixes the numbering and
 * also the size of the button state.
 */
#include "JoyStick.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

namespace OIS {

namespace {

struct ButtonPair {
    SDL_GameControllerButton sdlButton;
    int button;
};

// The numbers index mButtons, which has buttonCount elements, so they must run from 0 to
// buttonCount - 1 without gaps.
constexpr ButtonPair buttonPairs[] = {
    {SDL_CONTROLLER_BUTTON_A, 0},
    {SDL_CONTROLLER_BUTTON_B, 1},
    {SDL_CONTROLLER_BUTTON_X, 2},
    {SDL_CONTROLLER_BUTTON_Y, 3},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
    {SDL_CONTROLLER_BUTTON_BACK, 6},
    {SDL_CONTROLLER_BUTTON_START, 7},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 9},
    {SDL_CONTROLLER_BUTTON_GUIDE, 10},
    {SDL_CONTROLLER_BUTTON_MISC1, 11},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 12},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 13},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 14},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 15},
    {SDL_CONTROLLER_BUTTON_PADDLE1, 16},
    {SDL_CONTROLLER_BUTTON_PADDLE2, 17},
    {SDL_CONTROLLER_BUTTON_PADDLE3, 18},
    {SDL_CONTROLLER_BUTTON_PADDLE4, 19},
    {SDL_CONTROLLER_BUTTON_TOUCHPAD, 20},
};
constexpr int buttonCount = sizeof buttonPairs / sizeof buttonPairs[0];

// Gives -1 for a button not in the table, which queue then drops.
int buttonIndex(int sdlButton) {
    for (const ButtonPair& pair : buttonPairs)
        if (pair.sdlButton == sdlButton) return pair.button;
    return -1;
}

// Axis 0 vertical, axis 1 horizontal, as the game's gamepad handling reads them.
int axisIndex(int sdlAxis) {
    switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTY:
        return 0;
    case SDL_CONTROLLER_AXIS_LEFTX:
        return 1;
    default:
        return -1;
    }
}

} // namespace

// Controller events name their sender by instance id, not by the device index used for opening, so
// the id is kept for comparison in queue.
JoyStick::JoyStick(SDL_GameController* controller, bool buffered)
    : Object(OISJoyStick, buffered), mController(controller),
      mInstanceId(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))) {
    mState.mButtons.assign(buttonCount, false);
    mState.mAxes.assign(2, Axis{});
}

JoyStick::~JoyStick() {
    SDL_GameControllerClose(mController);
}

void JoyStick::capture() {
    std::vector<Change> changes;
    // Swapping first keeps the loop valid if a listener causes new events to be queued; those wait
    // for the next capture.
    changes.swap(mPending);
    for (const Change& change : changes)
        apply(change);
}

void JoyStick::apply(const Change& change) {
    if (change.isAxis)
        mState.mAxes[change.index].abs = change.value;
    else
        mState.mButtons[change.index] = change.value != 0;
    // The state is updated before this test, so an unbuffered joystick still tracks its buttons
    // and axes.
    if (!buffered() || !mListener) return;
    // The event refers to mState itself: a listener sees this change and the earlier ones, but
    // none still waiting in the batch.
    const JoyStickEvent event{this, mState};
    if (change.isAxis)
        mListener->axisMoved(event, change.index);
    else if (change.value)
        mListener->buttonPressed(event, change.index);
    else
        mListener->buttonReleased(event, change.index);
}

void JoyStick::queue(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int button = buttonIndex(event.cbutton.button);
        // Pressing B on this controller queues {false, 1, 1}; other controllers' events are
        // dropped.
        if (event.cbutton.which == mInstanceId && button >= 0)
            mPending.push_back({false, button, event.type == SDL_CONTROLLERBUTTONDOWN});
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int axis = axisIndex(event.caxis.axis);
        // The right stick and the triggers have index -1 and stop here.
        if (event.caxis.which == mInstanceId && axis >= 0)
            mPending.push_back({true, axis, event.caxis.value});
        break;
    }
    default:
        break;
    }
}

} // namespace OIS
