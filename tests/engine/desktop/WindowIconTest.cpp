/*
 * Checks the way from an icon file to the SDL surface used as a window icon. Files built in memory
 * by icoFile, with bitmap or PNG images inside, go through decode, and one goes through load from
 * disk. The result is compared pixel by pixel as 0xAARRGGBB values, and an unusable image must
 * give null.
 */
#include "desktop/WindowIcon.h"

#include "IcoFile.h"
#include "PngFile.h"
#include "engine/TemporaryFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

std::uint32_t pixelAt(const SDL_Surface* surface, int x, int y) {
    // The pitch is in bytes, so the row is found before the cast to 32-bit pixels.
    const auto* row = static_cast<const unsigned char*>(surface->pixels) + std::size_t(y) * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

SurfacePtr decode(const Bytes& file) {
    return WindowIcon::decode(file.data(), file.size());
}

// The ASSERT macros need a function returning void and leave only this helper on failure; the
// calling test goes on.
void expectPixels(const SDL_Surface* icon, const std::uint32_t (&expected)[2][2]) {
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->w, 2);
    ASSERT_EQ(icon->h, 2);
    EXPECT_EQ(icon->format->format, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(pixelAt(icon, x, y), expected[y][x]) << x << "," << y;
}

TEST(WindowIconTest, BitmapImagesTakeTheirTransparencyFromTheMask) {
    const std::uint32_t pixels[2][2] = {{0x112233, 0x445566}, {0x778899, 0xAABBCC}};
    SurfacePtr icon = decode(icoFile({{2, 2, 24, bitmap24(pixels, {0b10, 0b01})}}));
    // Masked pixels get alpha 0 but keep their colour, and the others become opaque.
    expectPixels(icon.get(), {{0xFF112233, 0x00445566}, {0x00778899, 0xFFAABBCC}});
}

TEST(WindowIconTest, AlphaBitmapsAndPngImagesKeepTheirAlpha) {
    const std::uint32_t pixels[2][2] = {{0xFF112233, 0x80445566}, {0x00778899, 0x40AABBCC}};
    expectPixels(decode(icoFile({{2, 2, 32, bitmap32(pixels)}})).get(), pixels);
    expectPixels(decode(icoFile({{2, 2, 32, pngFile(2, 2, &pixels[0][0])}})).get(), pixels);
}

TEST(WindowIconTest, ShowsTheLargestImage) {
    const std::uint32_t small[2][2] = {{0xFF000000, 0xFF000000}, {0xFF000000, 0xFF000000}};
    Bytes large = bitmapHeader(4, 4, 32);
    // Fills the image with opaque white. The small ones are black and stand before and after it,
    // so neither the first nor the last entry can pass for the largest.
    large.resize(large.size() + 4 * 4 * 4, 0xFF);
    SurfacePtr icon = decode(
        icoFile({{2, 2, 32, bitmap32(small)}, {4, 4, 32, large}, {2, 2, 32, pngFile(2, 2, &small[0][0])}}));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 4);
    EXPECT_EQ(pixelAt(icon.get(), 3, 3), 0xFFFFFFFFu);
}

TEST(WindowIconTest, UnusableImagesGiveNoIcon) {
    const std::uint32_t pixels[2][2] = {{0xFF112233, 0x80445566}, {0x00778899, 0x40AABBCC}};
    Bytes hugePng = pngFile(2, 2, &pixels[0][0]);
    // Written low byte first, 0x00100000 becomes the bytes 00 00 10 00, which read big-endian give
    // 0x1000.
    setLittle(hugePng, 16, 0x00100000, 4); // IHDR width 4096, big-endian
    Bytes brokenPng = pngFile(2, 2, &pixels[0][0]);
    // The first 33 bytes, the 8-byte signature and the 25-byte IHDR chunk, stay intact, so the
    // data still looks like a PNG at its start.
    std::fill(brokenPng.begin() + 33, brokenPng.end(), 0x5A);
    Bytes brokenBitmap = bitmap32(pixels);
    // Byte 14 is the low byte of the pixel depth, and no bitmap has 3 bits per pixel.
    brokenBitmap[14] = 3;
    for (const Bytes& image : {hugePng, brokenPng, brokenBitmap, Bytes(40, 0)})
        EXPECT_EQ(decode(icoFile({{2, 2, 32, image}})), nullptr);
    EXPECT_EQ(decode(Bytes{'n', 'o', 'n', 'e'}), nullptr);
}

TEST(WindowIconTest, LoadsTheIconFileAndToleratesAMissingOne) {
    TemporaryFolder folder;
    const std::uint32_t pixels[2][2] = {{0xFF112233, 0x80445566}, {0x00778899, 0x40AABBCC}};
    Bytes file = icoFile({{2, 2, 32, bitmap32(pixels)}});
    auto path = folder.write("icon.ico", std::string(file.begin(), file.end()));
    expectPixels(WindowIcon::load(path.string()).get(), pixels);
    EXPECT_EQ(WindowIcon::load((folder.path() / "missing.ico").string()), nullptr);
}

} // namespace
