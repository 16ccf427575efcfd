/*
 * Holds a picture as one row-major vector sized at construction, and clips every drawing call to
 * it; reading through pixel() is unchecked.
 */
#include "packagewriter/PixelImage.h"

#include <algorithm>
#include <stdexcept>

PixelImage::PixelImage(int width, int height, std::uint32_t fill) : mWidth(width), mHeight(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("PixelImage: empty size");
    mPixels.assign(std::size_t(width) * std::size_t(height), fill);
}

void PixelImage::setPixel(int x, int y, std::uint32_t colour) {
    if (x >= 0 && y >= 0 && x < mWidth && y < mHeight) mPixels[index(x, y)] = colour;
}

// Clips once, so the loops can index directly: x = -3 with width 5 fills columns 0 and 1. A zero
// or negative size fills nothing.
void PixelImage::fillRect(int x, int y, int width, int height, std::uint32_t colour) {
    const int right = std::min(mWidth, x + width);
    const int bottom = std::min(mHeight, y + height);
    for (int row = std::max(0, y); row < bottom; ++row)
        for (int column = std::max(0, x); column < right; ++column)
            mPixels[index(column, row)] = colour;
}

// Alpha is copied like the colours, without blending.
void PixelImage::draw(const PixelImage& other, int x, int y) {
    for (int row = 0; row < other.height(); ++row)
        for (int column = 0; column < other.width(); ++column)
            setPixel(x + column, y + row, other.pixel(column, row));
}
