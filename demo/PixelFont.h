#pragma once

#include "packagewriter/PixelImage.h"

#include <array>
#include <cstdint>
#include <string>

// A small 5 x 7 pixel font, the source of the demo's bitmap font and of the
// texts drawn into its images.
struct PixelGlyph {
    static constexpr int kWidth = 5;
    static constexpr int kHeight = 7;

    char character;
    // One row per line, top first; bit 4 is the leftmost pixel.
    std::array<std::uint8_t, kHeight> rows;

    bool isSet(int x, int y) const { return (rows[y] >> (kWidth - 1 - x)) & 1; }
};

// The glyph of the character, or null when the font has none.
const PixelGlyph* pixelGlyph(char character);
// Every character of the font, in code order.
std::string pixelFontCharacters();

// Draws the text with each font pixel as a square of scale pixels and the
// pen moving 6 font pixels a character; characters without a glyph are
// left blank.
void drawPixelText(PixelImage& image, const std::string& text, int x, int y, int scale, std::uint32_t colour);
int pixelTextWidth(const std::string& text, int scale);
