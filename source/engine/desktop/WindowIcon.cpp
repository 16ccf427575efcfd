/*
 * Decodes the best image of an icon file into an ARGB surface. load() reads the file and passes
 * its bytes to decode(), which asks the directory for an entry and sends it to the PNG or the
 * bitmap path. Both paths check the image's size before SDL decodes it, and both end in toArgb(),
 * so callers get one pixel format. The reason for a failure travels back in error and is logged
 * once in decode().
 */
#include "desktop/WindowIcon.h"

#include "DebugLog.h"
#include "LocalFile.h"
#include "desktop/IcoBitmap.h"
#include "desktop/IcoDirectory.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace cocos2d {

namespace {

// 8 MiB, which also keeps the sizes from load() within the int that SDL takes.
constexpr unsigned long kMaxIconFileSize = 8ul << 20;
// The 8-byte signature, the chunk length and type, then width and height, at 4 bytes each.
constexpr std::size_t kPngHeaderSize = 24;
constexpr std::uint32_t kMaxPngDimension = 256;

// PNG stores its integers with the highest byte first, unlike the icon format around it.
std::uint32_t readBig32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The PNG's own header must name a size an icon can have, before anything is decoded.
bool hasIconSizedPngHeader(const unsigned char* data, std::size_t size) {
    if (size < kPngHeaderSize || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    std::uint32_t width = readBig32(data + 16);
    std::uint32_t height = readBig32(data + 20);
    return width >= 1 && width <= kMaxPngDimension && height >= 1 && height <= kMaxPngDimension;
}

// Takes ownership of the decoded surface and frees it after the conversion. A null from a failed
// decoder passes through as null.
SurfacePtr toArgb(SDL_Surface* decoded) {
    SurfacePtr source(decoded);
    if (!source) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Expects the ARGB8888 surface of the same bitmap, where alpha is the top byte of each 32-bit
// pixel. Masked pixels get alpha 0 and the others 255, whatever the conversion put there. Rows are
// stepped by pitch, which is in bytes and may exceed the pixel width.
void applyMask(SDL_Surface* surface, const IcoBitmap& bitmap) {
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y) * surface->pitch);
        for (int x = 0; x < bitmap.width(); ++x)
            row[x] = bitmap.isMasked(x, y) ? row[x] & 0x00FFFFFFu : row[x] | 0xFF000000u;
    }
}

} // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

SurfacePtr WindowIcon::decode(const unsigned char* bytes, std::size_t size) {
    IcoDirectory directory;
    std::string error;
    SurfacePtr surface;
    if (directory.parse(bytes, size, error)) {
        // best() is not null here, because a successful parse() has at least one entry.
        const IcoDirectory::Entry& entry = *directory.best();
        const unsigned char* data = bytes + entry.offset;
        surface = entry.encoding == IcoDirectory::Encoding::Png ? decodePng(data, entry.size, error)
                                                                : decodeBitmap(data, entry.size, error);
    }
    if (!surface) debugLog("[WindowIcon] - no icon: %s", error.c_str());
    return surface;
}

SurfacePtr WindowIcon::load(const std::string& path) {
    std::unique_ptr<unsigned char[]> bytes;
    unsigned long size = 0;
    switch (LocalFile::read(path, kMaxIconFileSize, bytes, size)) {
    case LocalFile::ReadResult::Read:
        return decode(bytes.get(), size);
    case LocalFile::ReadResult::Missing:
        debugLog("[WindowIcon] - no icon: %s is missing", path.c_str());
        return nullptr;
    case LocalFile::ReadResult::Failed:
        break;
    }
    return nullptr;
}

SurfacePtr WindowIcon::decodePng(const unsigned char* data, std::size_t size, std::string& error) {
    if (!hasIconSizedPngHeader(data, size)) {
        error = "the PNG image has no icon size";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, int(size));
    SurfacePtr surface = toArgb(IMG_LoadPNG_RW(stream));
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here.
    SDL_RWclose(stream);
    if (!surface) error = std::string("the PNG image does not decode: ") + SDL_GetError();
    return surface;
}

SurfacePtr WindowIcon::decodeBitmap(const unsigned char* data, std::size_t size, std::string& error) {
    IcoBitmap bitmap;
    if (!bitmap.parse(data, size, error)) return nullptr;
    const std::vector<unsigned char>& file = bitmap.bmpFile();
    // The final 1 lets SDL close the stream. The BMP bytes are needed only during this call, as
    // the surface has its own pixels.
    SurfacePtr surface = toArgb(SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1));
    if (!surface) {
        error = std::string("the bitmap image does not decode: ") + SDL_GetError();
        return nullptr;
    }
    // 32-bit images keep their own alpha, even when they also have a mask.
    if (!bitmap.hasAlphaChannel()) applyMask(surface.get(), bitmap);
    return surface;
}

} // namespace cocos2d
