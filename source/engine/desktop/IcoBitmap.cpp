/*
 * Turns an icon's header-less bitmap into a complete BMP file in memory plus a separate
 * transparency mask. parse() first has readHeader() check the header and work out the section
 * sizes, then checks these against the data, copies the mask and has buildBmpFile() assemble the
 * file. The sections lie in the order header, palette, colour rows, mask.
 */
#include "desktop/IcoBitmap.h"

#include "desktop/LittleEndian.h"

namespace cocos2d {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kMinHeaderSize = 40;
constexpr std::size_t kMaxHeaderSize = 124;
constexpr int kMaxDimension = 256;
constexpr unsigned kUncompressed = 0;

// Rows are padded to whole 32-bit words.
std::size_t rowBytes(int width, int bitCount) {
    // A row of 5 pixels at 24 bits has 120 bits, which round up to 4 words or 16 bytes.
    return (std::size_t(width) * bitCount + 31) / 32 * 4;
}

bool isKnownBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

bool IcoBitmap::parse(const unsigned char* dib, std::size_t size, std::string& error) {
    m_bmpFile.clear();
    m_mask.clear();
    if (!readHeader(dib, size, error)) return false;
    std::size_t colourEnd = m_headerSize + m_paletteSize + m_pixelsSize;
    std::size_t maskSize = rowBytes(m_width, 1) * m_height;
    // This check comes before the subtraction below, which is unsigned and would wrap if the
    // colour rows ran past the end.
    if (colourEnd > size) {
        error = "the icon bitmap is cut short";
        return false;
    }
    // Images with alpha may leave the mask out; the others need it.
    if (size - colourEnd >= maskSize)
        m_mask.assign(dib + colourEnd, dib + colourEnd + maskSize);
    else if (!hasAlphaChannel()) {
        error = "the icon bitmap has no mask";
        return false;
    }
    buildBmpFile(dib);
    return true;
}

// The fields read here lie within the first 40 bytes, so the size test has to come first.
bool IcoBitmap::readHeader(const unsigned char* dib, std::size_t size, std::string& error) {
    if (size < kMinHeaderSize) {
        error = "the icon bitmap is cut short";
        return false;
    }
    m_headerSize = readLittle32(dib);
    std::int32_t width = readLittleSigned32(dib + 4);
    // The stored height counts colour and mask rows together: a 32-pixel icon says 64. Negative
    // heights, which mean top-down rows, are refused below.
    std::int32_t doubledHeight = readLittleSigned32(dib + 8);
    m_bitCount = readLittle16(dib + 14);
    std::uint32_t coloursUsed = readLittle32(dib + 32);
    if (m_headerSize < kMinHeaderSize || m_headerSize > kMaxHeaderSize || m_headerSize > size) {
        error = "the icon bitmap has an unknown header";
        return false;
    }
    if (width < 1 || width > kMaxDimension || doubledHeight < 2 || doubledHeight > 2 * kMaxDimension ||
        doubledHeight % 2 != 0) {
        error = "the icon bitmap has a bad size";
        return false;
    }
    if (readLittle16(dib + 12) != 1 || !isKnownBitCount(m_bitCount) ||
        readLittle32(dib + 16) != kUncompressed) {
        error = "the icon bitmap has an unsupported format";
        return false;
    }
    // With 4 bits and no stated count, the palette has 16 colours and takes 64 bytes. Above 8
    // bits, a count of 0 means no palette.
    std::uint32_t paletteMax = m_bitCount <= 8 ? 1u << m_bitCount : 256u;
    if (coloursUsed > paletteMax) {
        error = "the icon bitmap has a bad palette";
        return false;
    }
    std::uint32_t colours = m_bitCount <= 8 && coloursUsed == 0 ? paletteMax : coloursUsed;
    m_width = width;
    m_height = doubledHeight / 2;
    m_paletteSize = std::size_t(colours) * 4;
    m_pixelsSize = rowBytes(m_width, m_bitCount) * m_height;
    return true;
}

void IcoBitmap::buildBmpFile(const unsigned char* dib) {
    std::size_t dibSize = m_headerSize + m_paletteSize + m_pixelsSize;
    m_bmpFile.assign(kFileHeaderSize, 0);
    m_bmpFile[0] = 'B';
    m_bmpFile[1] = 'M';
    writeLittle32(&m_bmpFile[2], std::uint32_t(kFileHeaderSize + dibSize));
    // Offset 10 holds where the pixels start: 14 + 40 + 64 = 118 for a 40-byte header with 16
    // colours.
    writeLittle32(&m_bmpFile[10], std::uint32_t(kFileHeaderSize + m_headerSize + m_paletteSize));
    m_bmpFile.insert(m_bmpFile.end(), dib, dib + dibSize);
    // Taken after the insert, which may move the buffer. The copied height still counts the mask
    // rows, so it is replaced by the real one.
    unsigned char* header = &m_bmpFile[kFileHeaderSize];
    writeLittle32(header + 8, std::uint32_t(m_height));
    writeLittle32(header + 20, std::uint32_t(m_pixelsSize));
}

bool IcoBitmap::isMasked(int x, int y) const {
    if (m_mask.empty() || x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    // Mask rows run bottom-up, the leftmost pixel in the highest bit.
    std::size_t row = std::size_t(m_height - 1 - y) * rowBytes(m_width, 1);
    // For x = 10 this reads bit 5 of the row's second byte.
    return (m_mask[row + x / 8] >> (7 - x % 8)) & 1;
}

} // namespace cocos2d
