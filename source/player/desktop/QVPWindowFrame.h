#pragma once

#include <SDL_rect.h>

// Where the game window goes on its display, in screen coordinates.
struct QVPWindowFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The whole display.
    static QVPWindowFrame fullscreen(const SDL_Rect& display);
    // Half the display's width and height (swapped for a portrait game),
    // centred on the display with divisions that truncate; the corner stays on
    // the display.
    static QVPWindowFrame windowed(const SDL_Rect& display, bool landscape);

    bool operator==(const QVPWindowFrame& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};
