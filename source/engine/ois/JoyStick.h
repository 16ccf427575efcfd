#pragma once

#include "Object.h"

#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace OIS {

class InputManager;

struct Axis {
    int abs = 0; // -32768 .. 32767
};

// The buttons and axes of a gamepad as of its last event.
struct JoyStickState {
    std::vector<bool> mButtons;
    std::vector<Axis> mAxes;
};

struct JoyStickEvent {
    Object* device;
    const JoyStickState& state;
};

class JoyStickListener {
public:
    virtual ~JoyStickListener() = default;
    virtual bool buttonPressed(const JoyStickEvent& event, int button) = 0;
    virtual bool buttonReleased(const JoyStickEvent& event, int button) = 0;
    virtual bool axisMoved(const JoyStickEvent& event, int axis) = 0;
    // A gamepad has no sliders, hats or vectors here; these are never called.
    virtual bool sliderMoved(const JoyStickEvent&, int) { return true; }
    virtual bool povMoved(const JoyStickEvent&, int) { return true; }
    virtual bool vector3Moved(const JoyStickEvent&, int) { return true; }
};

// An SDL game controller seen as a joystick: buttons A 0, B 1, X 2, Y 3,
// left and right shoulder 4 and 5, back 6, start 7, left and right stick 8
// and 9, guide 10, misc 11, D-pad up 12, right 13, down 14, left 15, paddles
// 16 to 19, touchpad 20; the left stick's vertical axis is axis 0 and its
// horizontal axis axis 1 (both grow down and to the right).
class JoyStick : public Object {
public:
    ~JoyStick() override;

    void setEventCallback(JoyStickListener* listener) { mListener = listener; }
    JoyStickListener* getEventCallback() const { return mListener; }

    void capture() override;

private:
    friend class InputManager;

    struct Change {
        bool isAxis;
        int index;
        int value; // axis position, or 1 pressed / 0 released
    };

    JoyStick(_SDL_GameController* controller, bool buffered);
    void queue(const SDL_Event& event);
    void apply(const Change& change);

    _SDL_GameController* mController;
    int mInstanceId;
    JoyStickListener* mListener = nullptr;
    JoyStickState mState;
    std::vector<Change> mPending;
};

} // namespace OIS
