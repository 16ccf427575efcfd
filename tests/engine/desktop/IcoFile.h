#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds icon files byte by byte for the tests.
using Bytes = std::vector<unsigned char>;

inline void putLittle(Bytes& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes.push_back((value >> (8 * i)) & 0xFF);
}

inline void setLittle(Bytes& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + i] = (value >> (8 * i)) & 0xFF;
}

struct IcoImage {
    int width;
    int height;
    int bitCount;
    Bytes data;
};

// An icon file holding the images in order, the directory first.
inline Bytes icoFile(const std::vector<IcoImage>& images) {
    Bytes file;
    putLittle(file, 0, 2);
    putLittle(file, 1, 2);
    putLittle(file, images.size(), 2);
    std::size_t offset = 6 + 16 * images.size();
    for (const IcoImage& image : images) {
        file.push_back(image.width & 0xFF);
        file.push_back(image.height & 0xFF);
        putLittle(file, 0, 2);
        putLittle(file, 1, 2);
        putLittle(file, image.bitCount, 2);
        putLittle(file, image.data.size(), 4);
        putLittle(file, offset, 4);
        offset += image.data.size();
    }
    for (const IcoImage& image : images)
        file.insert(file.end(), image.data.begin(), image.data.end());
    return file;
}

// The 40-byte header of an icon bitmap of width × height pixels.
inline Bytes bitmapHeader(int width, int height, int bitCount, std::uint32_t coloursUsed = 0) {
    Bytes header;
    putLittle(header, 40, 4);
    putLittle(header, width, 4);
    putLittle(header, 2 * height, 4);
    putLittle(header, 1, 2);
    putLittle(header, bitCount, 2);
    putLittle(header, 0, 4);
    putLittle(header, 0, 4);
    putLittle(header, 0, 4);
    putLittle(header, 0, 4);
    putLittle(header, coloursUsed, 4);
    putLittle(header, 0, 4);
    return header;
}

// A 2 × 2 icon bitmap: 24-bit pixels (0xRRGGBB, top row first) and a mask
// whose set bits (top row first, bit 1 = left pixel) make pixels transparent.
inline Bytes bitmap24(const std::uint32_t (&pixels)[2][2], const int (&maskRows)[2]) {
    Bytes dib = bitmapHeader(2, 2, 24);
    for (int row = 1; row >= 0; --row) {
        for (int x = 0; x < 2; ++x)
            putLittle(dib, pixels[row][x], 3);
        putLittle(dib, 0, 2);
    }
    for (int row = 1; row >= 0; --row) {
        dib.push_back(((maskRows[row] & 1) << 7) | ((maskRows[row] & 2) << 5));
        putLittle(dib, 0, 3);
    }
    return dib;
}

// A 2 × 2 icon bitmap of 32-bit pixels (0xAARRGGBB, top row first) without a mask.
inline Bytes bitmap32(const std::uint32_t (&pixels)[2][2]) {
    Bytes dib = bitmapHeader(2, 2, 32);
    for (int row = 1; row >= 0; --row)
        for (int x = 0; x < 2; ++x)
            putLittle(dib, pixels[row][x], 4);
    return dib;
}
