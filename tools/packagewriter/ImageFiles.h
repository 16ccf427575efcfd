#pragma once

#include "packagewriter/PixelImage.h"

#include <string>
#include <vector>

// The bytes of image files that the engine reads.

// A PNG of 8-bit RGBA, not interlaced; the same image gives the same bytes.
std::string pngFile(const PixelImage& image);

// An icon file (.ico) holding each image as a PNG entry, in order. Sides
// above 256 do not fit an icon and are refused.
std::string icoFile(const std::vector<PixelImage>& images);
