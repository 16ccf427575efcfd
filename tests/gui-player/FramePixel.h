#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

// A pixel's red, green and blue, 0 to 255.
using Rgb = std::array<int, 3>;

// The pixel at (x, y) of the frame being drawn, from the bottom left.
inline Rgb framePixel(int x, int y) {
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// Channels may differ by rounding, each by at most the tolerance.
inline testing::AssertionResult nearColour(const Rgb& actual, const Rgb& expected, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return testing::AssertionFailure() << "(" << actual[0] << "," << actual[1] << "," << actual[2]
                                               << ") instead of (" << expected[0] << "," << expected[1] << ","
                                               << expected[2] << ")";
    return testing::AssertionSuccess();
}
