/*
 * Translates SDL key presses and releases into keypad keys by a linear search of a small scancode
 * table, with 0 as the answer for everything else.
 */
#include "KeypadKeyMap.h"

#include "CCKeypadDelegate.h"

#include <SDL_events.h>

namespace cocos2d {

namespace {

struct KeypadPair {
    SDL_Scancode scancode;
    int key;
};

constexpr KeypadPair keypadPairs[] = {
    {SDL_SCANCODE_ESCAPE, kCCKeyCodeBack},     {SDL_SCANCODE_UP, kCCKeyCodeDpadUp},
    {SDL_SCANCODE_DOWN, kCCKeyCodeDpadDown},   {SDL_SCANCODE_LEFT, kCCKeyCodeDpadLeft},
    {SDL_SCANCODE_RIGHT, kCCKeyCodeDpadRight}, {SDL_SCANCODE_RETURN, kCCKeyCodeDpadCenter},
};

// Since 0 means no key, no table entry may map to it.
int keypadKeyForScancode(SDL_Scancode scancode) {
    for (const KeypadPair& pair : keypadPairs)
        if (pair.scancode == scancode) return pair.key;
    return 0;
}

} // namespace

int keypadKeyForEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The key member of the event union is valid only for these two types.
        return event.key.repeat ? 0 : keypadKeyForScancode(event.key.keysym.scancode);
    default:
        return 0;
    }
}

} // namespace cocos2d
