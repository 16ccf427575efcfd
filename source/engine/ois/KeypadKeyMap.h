#pragma once

union SDL_Event;

namespace cocos2d {

// The keypad key (kCCKeyCode...) of a key or game-controller button event,
// press or release as the event's type says: Escape and the controller's back
// button are back, the arrow keys the D-pad directions, Return the centre.
// Key repeats and every other event give 0.
int keypadKeyForEvent(const SDL_Event& event);

} // namespace cocos2d
