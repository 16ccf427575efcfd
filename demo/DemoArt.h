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

// The world's colours: what a read-back of the screen tells apart.
constexpr std::uint32_t kGroundGreen = 0xFF30A040;
constexpr std::uint32_t kPlatformBrown = 0xFFA06030;
constexpr std::uint32_t kCharacterOrange = 0xFFFF8020;

// A block of the colour with a lighter top strip, as ground and platforms are drawn.
PixelImage blockImage(int width, int height, std::uint32_t colour);

// The character: an orange body with two eyes, width x height pixels.
PixelImage characterImage(int width, int height);

// The loading image: the title over a dark blue gradient, in the landscape
// design size.
PixelImage loadingImage(const std::string& title);
