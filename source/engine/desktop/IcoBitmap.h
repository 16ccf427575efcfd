#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {

// One bitmap image of an icon file: a device-independent bitmap without a file
// header whose rows are the colour rows followed by a one-bit transparency mask.
// It is rebuilt as a BMP file of the colour rows, for a BMP reader, and keeps
// the mask for the images whose pixels carry no alpha.
class IcoBitmap {
public:
    // False with the reason in error when the bytes are no bitmap that fits them.
    bool parse(const unsigned char* dib, std::size_t size, std::string& error);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasAlphaChannel() const { return m_bitCount == 32; }
    const std::vector<unsigned char>& bmpFile() const { return m_bmpFile; }

    // Whether the mask makes the pixel at (x, y), y = 0 the top row, transparent.
    bool isMasked(int x, int y) const;

private:
    bool readHeader(const unsigned char* dib, std::size_t size, std::string& error);
    void buildBmpFile(const unsigned char* dib);

    int m_width = 0;
    int m_height = 0;
    int m_bitCount = 0;
    std::size_t m_headerSize = 0;
    std::size_t m_paletteSize = 0;
    std::size_t m_pixelsSize = 0;
    std::vector<unsigned char> m_bmpFile;
    std::vector<unsigned char> m_mask;
};

} // namespace cocos2d
