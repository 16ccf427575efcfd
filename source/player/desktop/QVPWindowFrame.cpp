/*
 * Works out the window's rectangle for either mode from the display's bounds alone.
 */
#include "player/desktop/QVPWindowFrame.h"

#include <algorithm>

QVPWindowFrame QVPWindowFrame::fullscreen(const SDL_Rect& display) {
    return {display.x, display.y, display.w, display.h};
}

QVPWindowFrame QVPWindowFrame::windowed(const SDL_Rect& display, bool landscape) {
    const int halfWidth = display.w / 2;
    const int halfHeight = display.h / 2;
    const int width = landscape ? halfWidth : halfHeight;
    const int height = landscape ? halfHeight : halfWidth;
    // On a 1920 by 1080 display at (0, 0), a portrait window is 540 by 960 at (960 - 270, 540 -
    // 480) = (690, 60). The max matters when the swapped size is larger than the display.
    return {display.x + std::max(0, display.w / 2 - width / 2), display.y + std::max(0, display.h / 2 - height / 2),
            width, height};
}
