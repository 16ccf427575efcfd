#include "KeypadKeyMap.h"

#include <SDL_events.h>

namespace cocos2d {

namespace {

struct KeypadPair {
    SDL_Scancode scancode;
    KeypadKey key;
};

constexpr KeypadPair keypadPairs[] = {
    {SDL_SCANCODE_ESCAPE, KEYPAD_BACK}, {SDL_SCANCODE_UP, KEYPAD_UP},
    {SDL_SCANCODE_DOWN, KEYPAD_DOWN},   {SDL_SCANCODE_LEFT, KEYPAD_LEFT},
    {SDL_SCANCODE_RIGHT, KEYPAD_RIGHT}, {SDL_SCANCODE_RETURN, KEYPAD_CENTER},
};

KeypadKey keypadKeyForScancode(SDL_Scancode scancode) {
    for (const KeypadPair& pair : keypadPairs)
        if (pair.scancode == scancode) return pair.key;
    return KEYPAD_NONE;
}

} // namespace

KeypadKey keypadKeyForEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.repeat ? KEYPAD_NONE : keypadKeyForScancode(event.key.keysym.scancode);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ? KEYPAD_BACK : KEYPAD_NONE;
    default:
        return KEYPAD_NONE;
    }
}

} // namespace cocos2d
