/*
 * Turns PNG data in memory into tightly packed RGBA pixels with premultiplied alpha. The header is
 * checked first for format and size, then SDL_image decodes the data, the rows are copied into
 * m_pixels and the colours are scaled in place. Failures are logged and return false before the
 * stored size or pixels change.
 */
#include "CCImage.h"

#include "DebugLog.h"

#include <SDL2/SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace cocos2d {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, IHDR length and type, width, height.
constexpr unsigned long kPngHeaderLength = 24;

// The casts come before the shifts because a byte of 0x80 or more, promoted to int, would reach
// the sign bit when shifted by 24. The bytes 0, 0, 1, 0 give 256.
unsigned int readBigEndian32(const unsigned char* bytes) {
    return (unsigned int)bytes[0] << 24 | (unsigned int)bytes[1] << 16 | (unsigned int)bytes[2] << 8 |
           bytes[3];
}

// Reads the size from the PNG header, so that a hostile size is refused
// before the decoder allocates for it.
bool readPngSize(const unsigned char* data, unsigned long length, unsigned int& width, unsigned int& height) {
    if (!data || length < kPngHeaderLength) return false;
    if (std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) return false;
    // The signature fills bytes 0 to 7 and the chunk length 8 to 11, so the type is at 12, the
    // width at 16 and the height at 20.
    if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    width = readBigEndian32(data + 16);
    height = readBigEndian32(data + 20);
    return true;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

bool CCImage::initWithImageData(const unsigned char* data, unsigned long length, const std::string& name) {
    unsigned int width = 0, height = 0;
    // SDL_RWFromConstMem takes an int, so a longer buffer could not be described to it.
    if (!readPngSize(data, length, width, height) || length > INT_MAX) {
        debugLog("[CCImage] - %s is not a PNG image", name.c_str());
        return false;
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        debugLog("[CCImage] - %s has an unsupported size %ux%u", name.c_str(), width, height);
        return false;
    }
    if (!decode(data, length, name)) return false;
    premultiply();
    return true;
}

bool CCImage::decode(const unsigned char* data, unsigned long length, const std::string& name) {
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(length));
    // The argument 1 makes SDL_image close the stream, on failure too, so it is not freed here.
    SurfacePtr decoded(stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr);
    // RGBA32 means the byte order R, G, B, A on any endianness, which premultiply relies on when
    // it takes alpha from offset 3.
    SurfacePtr rgba(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    decoded.reset();
    if (!rgba) {
        debugLog("[CCImage] - unable to decode %s: %s", name.c_str(), SDL_GetError());
        return false;
    }
    m_width = static_cast<unsigned int>(rgba->w);
    m_height = static_cast<unsigned int>(rgba->h);
    const size_t rowBytes = size_t(m_width) * 4;
    m_pixels.resize(rowBytes * m_height);
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    // Rows are copied one by one because the surface's pitch may include padding after the pixels.
    for (unsigned int row = 0; row < m_height; ++row)
        std::memcpy(&m_pixels[row * rowBytes], source + size_t(row) * rgba->pitch, rowBytes);
    return true;
}

// Adding 127 before the division rounds to nearest: 100 at alpha 128 gives 12927 / 255 = 50. Alpha
// 255 leaves a colour unchanged, and alpha 0 makes it 0.
void CCImage::premultiply() {
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        const unsigned int alpha = m_pixels[i + 3];
        for (size_t c = 0; c < 3; ++c)
            m_pixels[i + c] = static_cast<unsigned char>((m_pixels[i + c] * alpha + 127) / 255);
    }
}

} // namespace cocos2d
