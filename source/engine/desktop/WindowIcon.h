#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct SDL_Surface;

namespace cocos2d {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The window icon from an icon file (.ico): its largest image as a 32-bit
// surface with alpha. PNG images are decoded by the PNG reader, bitmap images
// by the BMP reader with their transparency mask applied.
class WindowIcon {
public:
    // Null with a log line when the bytes are no usable icon file.
    static SurfacePtr decode(const unsigned char* bytes, std::size_t size);

    // Null with a log line when the file is missing or no usable icon file.
    static SurfacePtr load(const std::string& path);

private:
    static SurfacePtr decodePng(const unsigned char* data, std::size_t size, std::string& error);
    static SurfacePtr decodeBitmap(const unsigned char* data, std::size_t size, std::string& error);
};

} // namespace cocos2d
