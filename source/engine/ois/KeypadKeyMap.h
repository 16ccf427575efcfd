#pragma once

union SDL_Event;

namespace cocos2d {

// The keypad key (kCCKeyCode...) of a key event, press or release as the
// event's type says: Escape is back, the arrow keys the D-pad directions,
// Return the centre. Key repeats and every other event give 0; game-controller
// buttons reach the game through the joystick alone, so they give 0 as well.
int keypadKeyForEvent(const SDL_Event& event);

} // namespace cocos2d
