#pragma once

// The smallest power of two that is at least the value and the minimum: a
// texture side that every GL driver takes.
inline int textureSide(int value, int minimum = 1) {
    int side = 1;
    while (side < value || side < minimum)
        side *= 2;
    return side;
}
