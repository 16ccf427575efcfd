/*
 * Makes PNG files for tests by copying pixels into an SDL surface and letting SDL_image encode it
 * into memory.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

// The PNG file of an image of 0xAARRGGBB pixels, top row first.
inline std::vector<unsigned char> pngFile(int width, int height, const std::uint32_t* pixels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may exceed the width, so rows are found by byte address.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = pixels[y * width + x];
    }
    std::vector<unsigned char> file(1024 + std::size_t(width) * height * 4);
    SDL_RWops* stream = SDL_RWFromMem(file.data(), int(file.size()));
    // The 0 keeps the stream open, as its position afterwards gives the file's length.
    IMG_SavePNG_RW(surface, stream, 0);
    file.resize(std::size_t(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return file;
}
