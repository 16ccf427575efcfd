/*
 * Checks the parsing of a single bitmap image from an icon. Its stored height counts colour and
 * mask rows together, so the parser rebuilds an ordinary BMP file from the colour rows and answers
 * isMasked from the mask. Inputs come from the builders in IcoFile.h, and the refused ones each
 * differ from a well-formed bitmap in one respect.
 */
#include "desktop/IcoBitmap.h"

#include "IcoFile.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cocos2d;

namespace {

const std::uint32_t kPixels[2][2] = {{0x112233, 0x445566}, {0x778899, 0xAABBCC}};

TEST(IcoBitmapTest, RebuildsTheColourRowsAsABmpFileAndKeepsTheMask) {
    Bytes dib = bitmap24(kPixels, {0b10, 0b01});
    IcoBitmap bitmap;
    std::string error;
    ASSERT_TRUE(bitmap.parse(dib.data(), dib.size(), error)) << error;
    EXPECT_EQ(bitmap.width(), 2);
    EXPECT_EQ(bitmap.height(), 2);
    EXPECT_FALSE(bitmap.hasAlphaChannel());

    const Bytes& bmp = bitmap.bmpFile();
    // A row of two 24-bit pixels takes 6 bytes and is padded to 8; there are two rows.
    const std::size_t pixels = 2 * 8;
    ASSERT_EQ(bmp.size(), 14 + 40 + pixels);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // The size is 70, which fits in the lowest byte of the little-endian field.
    EXPECT_EQ(bmp[2], 14 + 40 + pixels);
    EXPECT_EQ(bmp[10], 14 + 40);
    EXPECT_EQ(bmp[14 + 8], 2) << "the height counts the colour rows only";

    // bitmap24 puts bit 0 of a mask row leftmost, so 0b10 masks the right pixel of the top row and
    // 0b01 the left pixel of the bottom row.
    EXPECT_FALSE(bitmap.isMasked(0, 0));
    EXPECT_TRUE(bitmap.isMasked(1, 0));
    EXPECT_TRUE(bitmap.isMasked(0, 1));
    EXPECT_FALSE(bitmap.isMasked(1, 1));
    EXPECT_FALSE(bitmap.isMasked(2, 0)) << "outside the image";
}

TEST(IcoBitmapTest, AlphaImagesMayLeaveTheMaskOut) {
    Bytes dib = bitmap32(kPixels);
    IcoBitmap bitmap;
    std::string error;
    ASSERT_TRUE(bitmap.parse(dib.data(), dib.size(), error)) << error;
    // The alpha bytes of kPixels are all 0, so the answer comes from the 32-bit depth and not from
    // the pixel values.
    EXPECT_TRUE(bitmap.hasAlphaChannel());
    EXPECT_FALSE(bitmap.isMasked(0, 0));
}

TEST(IcoBitmapTest, PalettesSizeTheColourTable) {
    Bytes dib = bitmapHeader(8, 1, 4, 3);
    // Three palette entries of 4 bytes, then one row of eight 4-bit pixels (4 bytes) and one mask
    // row (1 byte padded to 4).
    dib.resize(dib.size() + 3 * 4 + 4 + 4);
    IcoBitmap bitmap;
    std::string error;
    ASSERT_TRUE(bitmap.parse(dib.data(), dib.size(), error)) << error;
    EXPECT_EQ(bitmap.bmpFile()[10], 14 + 40 + 3 * 4);
}

TEST(IcoBitmapTest, RefusesHeadersAndSizesItCannotTrust) {
    const Bytes valid = bitmap24(kPixels, {0, 0});
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // The offsets are those of bitmapHeader: width at 4, doubled height at 8, planes at 12, depth
    // at 14, compression at 16, colours used at 32. The intact image has 40 + 16 + 8 = 64 bytes,
    // and 0xFFFFFFFC is a height of -4.
    const Case cases[] = {
        {"cut inside the header", [](Bytes& b) { b.resize(39); }},
        {"a header too small", [](Bytes& b) { setLittle(b, 0, 12, 4); }},
        {"a header larger than the image", [](Bytes& b) { setLittle(b, 0, 4000, 4); }},
        {"no width", [](Bytes& b) { setLittle(b, 4, 0, 4); }},
        {"a negative width", [](Bytes& b) { setLittle(b, 4, 0xFFFFFFFEu, 4); }},
        {"wider than an icon", [](Bytes& b) { setLittle(b, 4, 257, 4); }},
        {"an odd doubled height", [](Bytes& b) { setLittle(b, 8, 3, 4); }},
        {"a top-down bitmap", [](Bytes& b) { setLittle(b, 8, 0xFFFFFFFCu, 4); }},
        {"taller than an icon", [](Bytes& b) { setLittle(b, 8, 1026, 4); }},
        {"two planes", [](Bytes& b) { setLittle(b, 12, 2, 2); }},
        {"an unknown pixel depth", [](Bytes& b) { setLittle(b, 14, 7, 2); }},
        {"compressed", [](Bytes& b) { setLittle(b, 16, 1, 4); }},
        {"more colours than the depth has", [](Bytes& b) { setLittle(b, 32, 257, 4); }},
        {"pixels cut off", [](Bytes& b) { b.resize(40 + 10); }},
        {"no mask", [](Bytes& b) { b.resize(40 + 16); }},
        {"a mask cut off", [](Bytes& b) { b.pop_back(); }},
    };
    for (const Case& c : cases) {
        Bytes dib = valid;
        c.damage(dib);
        IcoBitmap bitmap;
        std::string error;
        EXPECT_FALSE(bitmap.parse(dib.data(), dib.size(), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // A failed parse must leave no half-built BMP behind.
        EXPECT_TRUE(bitmap.bmpFile().empty()) << c.what;
    }
}

} // namespace
