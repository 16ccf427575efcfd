/*
 * Builds PNG and ICO files as byte strings in memory. pngFile() lays the pixels out as rows,
 * compresses them with zlib and wraps the result in checksummed chunks. icoFile() calls it once
 * per image and puts a directory of sizes and offsets in front of the joined PNGs. PNG numbers are
 * big-endian and ICO numbers little-endian, hence the two put helpers.
 */
#include "packagewriter/ImageFiles.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace {

// Most significant byte first: 258 is appended as 00 00 01 02.
void putBig32(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(char((value >> shift) & 0xFF));
}

// Least significant byte first, cut to the width: 258 in two bytes is appended as 02 01.
void putLittle(std::string& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

// Length, type, data and the CRC of type and data.
void putChunk(std::string& png, const char* type, const std::string& data) {
    // The length counts the data alone, so an empty IEND still takes twelve bytes: length, type
    // and CRC.
    putBig32(png, std::uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    putBig32(png, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

// Each row behind a filter byte of 0 (none), RGBA bytes.
std::string filteredRows(const PixelImage& image) {
    std::string rows;
    rows.reserve(std::size_t(image.height()) * (1 + 4 * std::size_t(image.width())));
    for (int y = 0; y < image.height(); ++y) {
        rows.push_back('\0');
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t argb = image.pixel(x, y);
            // The shifts turn ARGB into the RGBA order of the file: 0x80112233 is written as 11 22
            // 33 80.
            for (int shift : {16, 8, 0, 24})
                rows.push_back(char((argb >> shift) & 0xFF));
        }
    }
    return rows;
}

std::string deflated(const std::string& bytes) {
    // compress2 takes the buffer's capacity in size and leaves the real length there, so the
    // buffer starts at zlib's worst case and is cut afterwards.
    uLongf size = compressBound(uLong(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  uLong(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("pngFile: compression failed");
    out.resize(size);
    return out;
}

} // namespace

std::string pngFile(const PixelImage& image) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBig32(header, std::uint32_t(image.width()));
    putBig32(header, std::uint32_t(image.height()));
    // The explicit length keeps the zero bytes, which would otherwise end the string early.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter set, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", deflated(filteredRows(image)));
    putChunk(png, "IEND", "");
    return png;
}

std::string icoFile(const std::vector<PixelImage>& images) {
    constexpr int kMaxSide = 256;
    std::string directory;
    putLittle(directory, 0, 2);
    putLittle(directory, 1, 2); // an icon, not a cursor
    putLittle(directory, std::uint32_t(images.size()), 2);
    std::string data;
    // Directory entries have a fixed size, so the data offset is known beforehand: with two images
    // the first PNG starts at 6 + 32 = 38.
    const std::size_t firstOffset = 6 + 16 * images.size();
    for (const PixelImage& image : images) {
        if (image.width() > kMaxSide || image.height() > kMaxSide)
            throw std::invalid_argument("icoFile: an icon image is at most 256 pixels a side");
        const std::string png = pngFile(image);
        directory.push_back(char(image.width() % kMaxSide)); // 0 stands for 256
        directory.push_back(char(image.height() % kMaxSide));
        putLittle(directory, 0, 2); // no palette, reserved
        putLittle(directory, 1, 2); // planes
        putLittle(directory, 32, 2);
        putLittle(directory, std::uint32_t(png.size()), 4);
        // Taken before this PNG is appended, so it points at the PNG's own start; after a first
        // PNG of 100 bytes, the second image's offset is 138.
        putLittle(directory, std::uint32_t(firstOffset + data.size()), 4);
        data += png;
    }
    return directory + data;
}
