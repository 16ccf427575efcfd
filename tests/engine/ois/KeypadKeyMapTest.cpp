/*
 * Checks which SDL events keypadKeyForEvent turns into a cocos2d keypad key number, with 0 meaning
 * none. Hand-built key events cover the keys that count, and the rest of the tests make sure that
 * other keys, repeats, non-key events and controller buttons give 0.
 */
#include "ois/KeypadKeyMap.h"
#include "SyntheticEvents.h"

#include <gtest/gtest.h>

using namespace cocos2d;

// Escape gives 4 on its press and on its release; the arrows are checked on release and Return on
// press.
TEST(KeypadKeyMap, NavigationKeysGiveKeypadKeys) {
    const struct {
        SDL_Event event;
        int key;
    } cases[] = {
        {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), 4},
        {keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE), 4},
        {keyEvent(SDL_KEYUP, SDL_SCANCODE_UP), 19},
        {keyEvent(SDL_KEYUP, SDL_SCANCODE_DOWN), 20},
        {keyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT), 21},
        {keyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT), 22},
        {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN), 23},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keypadKeyForEvent(c.event), c.key) << "event type " << c.event.type;
}

// Keypad Enter is not taken for Return, and a repeated press of Up gives nothing.
TEST(KeypadKeyMap, OtherInputGivesNone) {
    const SDL_Event cases[] = {
        keyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER),
        keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A),
        keyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP, true),
        SDL_Event{SDL_QUIT},
    };
    for (const SDL_Event& event : cases)
        EXPECT_EQ(keypadKeyForEvent(event), 0) << "event type " << event.type;
}

// Controller buttons reach the game through the joystick only: a back button
// that also sent keypad back would act twice in a world.
TEST(KeypadKeyMap, NoControllerButtonGivesAKeypadKey) {
    // SDL_CONTROLLER_BUTTON_MAX is the bound of the enumeration, not a button, so the loop stops
    // before it.
    for (int button = SDL_CONTROLLER_BUTTON_A; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            const SDL_Event event = buttonEvent(type, SDL_GameControllerButton(button));
            EXPECT_EQ(keypadKeyForEvent(event), 0) << "button " << button << ", event type " << type;
        }
    }
}
