#pragma once

#include "packagewriter/PixelImage.h"

#include <string>

// A bitmap font made from the pixel font: the text ".fnt" file and its one
// page image. Each glyph is drawn at kScale with a drop shadow, in a cell of
// kAdvance x kLineHeight pixels.
struct BitmapFontFiles {
    static constexpr int kScale = 4;
    static constexpr int kAdvance = 6 * kScale;
    static constexpr int kLineHeight = 8 * kScale;

    std::string fnt;
    PixelImage page;

    // pageFile: the page image's name beside the .fnt file.
    explicit BitmapFontFiles(const std::string& pageFile);
};
