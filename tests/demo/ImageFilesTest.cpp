/*
 * Builds small PNG and ICO files in memory with the package writer and reads them back through the
 * engine's own decoders: CCImage for a PNG, IcoDirectory and WindowIcon for an icon. The writer is
 * so checked against code that really reads its output.
 */
#include "packagewriter/ImageFiles.h"

#include "CCImage.h"
#include "desktop/IcoDirectory.h"
#include "desktop/WindowIcon.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const unsigned char* bytesOf(const std::string& file) {
    return reinterpret_cast<const unsigned char*>(file.data());
}

TEST(ImageFiles, APngDecodesToTheSamePixels) {
    PixelImage image(3, 2, 0xFF102030);
    image.setPixel(1, 0, 0xFFFF0000);
    image.setPixel(2, 1, 0x00FFFFFF); // transparent
    image.setPixel(7, 7, 0xFF00FF00); // outside: clipped
    const std::string png = pngFile(image);
    // Encoding the same image twice must give identical bytes.
    EXPECT_EQ(pngFile(image), png);

    cocos2d::CCImage decoded;
    ASSERT_TRUE(decoded.initWithImageData(bytesOf(png), png.size(), "test.png"));
    ASSERT_EQ(decoded.getWidth(), 3u);
    ASSERT_EQ(decoded.getHeight(), 2u);
    // RGBA, top row first, colour premultiplied by alpha.
    const std::vector<unsigned char> expected = {0x10, 0x20, 0x30, 0xFF, 0xFF, 0, 0, 0xFF, 0x10, 0x20, 0x30, 0xFF,
                                                 0x10, 0x20, 0x30, 0xFF, 0x10, 0x20, 0x30, 0xFF, 0, 0, 0, 0};
    // Row 0 is base, red, base and row 1 base, base, clear. The clear pixel was white with alpha
    // 0, so premultiplying gives 0xFF * 0 / 255 = 0 in each channel.
    EXPECT_EQ(decoded.getData(), expected);
}

TEST(ImageFiles, AnIconHoldsEveryImageAsAPngEntryAndShowsTheLargest) {
    PixelImage large(48, 48, 0xFF0000FF);
    // One red corner pixel in a blue image marks the top left.
    large.fillRect(0, 0, 1, 1, 0xFFFF0000);
    const std::string icon = icoFile({PixelImage(16, 16, 0xFF00FF00), large, PixelImage(256, 1)});

    cocos2d::IcoDirectory directory;
    std::string error;
    ASSERT_TRUE(directory.parse(bytesOf(icon), icon.size(), error)) << error;
    ASSERT_EQ(directory.entries().size(), 3u);
    for (const auto& entry : directory.entries())
        EXPECT_EQ(entry.encoding, cocos2d::IcoDirectory::Encoding::Png);
    EXPECT_EQ(directory.entries()[1].width, 48);
    EXPECT_EQ(directory.entries()[2].width, 256);

    // The largest goes by area: 48×48 is 2304 pixels, while 256×1 is wider but has only 256.
    const cocos2d::SurfacePtr shown = cocos2d::WindowIcon::decode(bytesOf(icon), icon.size());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->w, 48);
    EXPECT_EQ(static_cast<const std::uint32_t*>(shown->pixels)[0], 0xFFFF0000u);
}

TEST(ImageFiles, AnIconSideAbove256AndAnEmptyImageAreRefused) {
    // 257 is the first side refused; the test above accepts 256.
    EXPECT_THROW(icoFile({PixelImage(257, 16)}), std::invalid_argument);
    EXPECT_THROW(PixelImage(0, 4), std::invalid_argument);
}

} // namespace
