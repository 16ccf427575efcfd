/*
 * Builds the SDL key, text and controller button events that the input tests pass to the code
 * under test, without a real device.
 */
#pragma once

#include <SDL_events.h>

#include <cstring>

// SDL events as the window's event loop would receive them.

inline SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat;
    return event;
}

inline SDL_Event textEvent(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer's size, so longer text is cut.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

inline SDL_Event buttonEvent(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = button;
    return event;
}
