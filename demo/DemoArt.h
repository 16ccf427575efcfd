#pragma once

#include "packagewriter/PixelImage.h"

#include <cstdint>
#include <string>

// The demo's pictures, drawn in code.

// A round badge of side x side pixels: a disc in the outer colour, a white
// ring and a diamond in the inner colour, on a transparent ground.
PixelImage emblem(int side, std::uint32_t outer, std::uint32_t inner);

// The loading image: the title over a dark blue gradient, in the landscape
// design size.
PixelImage loadingImage(const std::string& title);
