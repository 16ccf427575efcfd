#pragma once

#include "packagewriter/PixelImage.h"

#include <cstdint>
#include <string>

// The demo's pictures, drawn in code.

// The emblem's two colours.
constexpr std::uint32_t kEmblemBlue = 0xFF2050C0;
constexpr std::uint32_t kEmblemGold = 0xFFFFC030;

// A round badge of side x side pixels: a disc in the outer colour, a white
// ring and a diamond in the inner colour turned by that angle (radians), on a
// transparent ground.
PixelImage emblem(int side, std::uint32_t outer, std::uint32_t inner, double turn = 0);

// A button of kButtonWidth x kButtonHeight pixels: a blue panel with a light
// rim and the caption in white.
constexpr int kButtonWidth = 320;
constexpr int kButtonHeight = 56;
PixelImage buttonImage(const std::string& caption);

// The loading image: the title over a dark blue gradient, in the landscape
// design size.
PixelImage loadingImage(const std::string& title);
