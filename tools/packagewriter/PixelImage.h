#pragma once

#include <cstdint>
#include <vector>

// An image of 0xAARRGGBB pixels, top row first, drawn in code for packages.
class PixelImage {
public:
    PixelImage(int width, int height, std::uint32_t fill = 0);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    std::uint32_t pixel(int x, int y) const { return mPixels[index(x, y)]; }
    // Drawing outside the image is clipped.
    void setPixel(int x, int y, std::uint32_t colour);
    void fillRect(int x, int y, int width, int height, std::uint32_t colour);
    // Copies the other image's pixels with its top left corner at (x, y).
    void draw(const PixelImage& other, int x, int y);

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(mWidth) + std::size_t(x); }

    int mWidth;
    int mHeight;
    std::vector<std::uint32_t> mPixels;
};
