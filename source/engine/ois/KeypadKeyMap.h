#pragma once

union SDL_Event;

namespace cocos2d {

// The keys the keypad delegates receive for screen navigation.
enum KeypadKey {
    KEYPAD_NONE = 0,
    KEYPAD_BACK = 4,
    KEYPAD_UP = 19,
    KEYPAD_DOWN = 20,
    KEYPAD_LEFT = 21,
    KEYPAD_RIGHT = 22,
    KEYPAD_CENTER = 23
};

// The keypad key of a key or game-controller button event (press or release,
// as the event's type says): Escape and the controller's back button are
// back, the arrow keys the directions, Return the centre. Key repeats and
// every other event give KEYPAD_NONE.
KeypadKey keypadKeyForEvent(const SDL_Event& event);

} // namespace cocos2d
