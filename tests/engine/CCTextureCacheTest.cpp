/*
 * Checks how image files become textures through the shared cache, and how a texture is filled
 * from raw bytes. addImage reads a file the first time and afterwards returns the texture already
 * held under that path, while textureForKey only looks and does not load. The tests put real,
 * damaged or hand-built PNG files in a MediaFolder and read the resulting pixels back from memory.
 */
#include "CCTextureCache.h"
#include "CCImage.h"
#include "CCTexture2D.h"
#include "MediaFolder.h"

#include <filesystem>

using namespace cocos2d;

namespace {

CCTextureCache* cache() {
    return CCTextureCache::sharedTextureCache();
}

// The first pixel of the texture as RGBA bytes.
ccColor4B firstPixel(const CCTexture2D* texture) {
    // Relies on four bytes per pixel and at least one pixel; an empty texture must not be passed.
    const auto& pixels = texture->getPixels();
    return {pixels[0], pixels[1], pixels[2], pixels[3]};
}

// A PNG signature and header chunk claiming the given size, with no image data.
std::string pngHeader(unsigned int width, unsigned int height) {
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end. The 16 bytes are the 8-byte signature, the chunk length 13 and the chunk name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first, so 100000 becomes 00 01 86 a0.
    for (unsigned int value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xff);
    // Bit depth 8, colour type 6 (RGBA) and three zero method bytes complete the 13 bytes of
    // header data. The text ends there, before the chunk's checksum.
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

} // namespace

TEST(CCTextureCache, LoadsPngAsPremultipliedRgbaOfItsSize) {
    MediaFolder folder;
    folder.writePng("data/images/half.png", 3, 2, ccc4(200, 100, 50, 128));
    CCTexture2D* texture = cache()->addImage("data/images/half.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3u);
    EXPECT_EQ(texture->getPixelsHigh(), 2u);
    EXPECT_EQ(texture->getContentSize(), CCSize(3, 2));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    // Each colour is scaled by 128 / 255: 200 gives 100.4, 100 gives 50.2 and 50 gives 25.1,
    // stored as 100, 50 and 25.
    EXPECT_EQ(firstPixel(texture), ccc4(100, 50, 25, 128));
    EXPECT_EQ(texture->getPixels().size(), 3u * 2u * 4u);
}

TEST(CCTextureCache, SamePathInAnySpellingIsOneTextureAndLookupNeverReadsTheDisk) {
    MediaFolder folder;
    folder.writePng("data/fx/lightMap.png", 1, 1, ccc4(255, 255, 255, 255));
    folder.writePng("data/fx/trailMap.png", 1, 1, ccc4(255, 255, 255, 255));
    CCTexture2D* texture = cache()->addImage("data/fx/lightMap.png");
    ASSERT_NE(texture, nullptr);
    // With the file gone, every hit below has to come from memory.
    std::filesystem::remove(folder.path() / "data/fx/lightMap.png");
    // Dot segments, doubled slashes and backslashes must all lead to the same key, or one image
    // would be loaded several times.
    for (const char* spelling :
         {"data/fx/lightMap.png", "./data//fx/./lightMap.png", "data\\fx\\lightMap.png"}) {
        EXPECT_EQ(cache()->textureForKey(spelling), texture) << spelling;
        EXPECT_EQ(cache()->addImage(spelling), texture) << spelling;
    }
    EXPECT_EQ(cache()->textureForKey("data/fx/trailMap.png"), nullptr)
        << "a file on disk is not in the cache";
}

TEST(CCTextureCache, MissingOrUnreadableImagesGiveNull) {
    MediaFolder folder;
    folder.write("data/images/text.png", "not an image at all");
    // At four bytes a pixel the claimed size would need 40 GB, so it has to be refused from the
    // header. The next two claim a zero width and a valid size without any pixels.
    folder.write("data/images/huge.png", pngHeader(100000, 100000));
    folder.write("data/images/empty.png", pngHeader(0, 4));
    folder.write("data/images/truncated.png", pngHeader(4, 4));
    for (const char* path : {"data/images/missing.png", "data/images/text.png", "data/images/huge.png",
                             "data/images/empty.png", "data/images/truncated.png", ""}) {
        EXPECT_EQ(cache()->addImage(path), nullptr) << path;
        // A failed load must not leave an entry behind.
        EXPECT_EQ(cache()->textureForKey(path), nullptr) << path;
    }
}

TEST(CCTexture2D, RawDataKeepsItsRgbaBytesUnderBothFourByteCodes) {
    const unsigned char opaqueBlack[4] = {0, 0, 0, 255};
    for (CCTexture2DPixelFormat format : {kCCTexture2DPixelFormat_RGBA8888, kCCTexture2DPixelFormat_RGB5A1}) {
        CCTexture2D texture;
        // Pixel size and content size are independent: one pixel stands for an area of 40×30.
        ASSERT_TRUE(texture.initWithData(opaqueBlack, format, 1, 1, CCSize(40, 30)));
        EXPECT_EQ(firstPixel(&texture), ccc4(0, 0, 0, 255));
        EXPECT_EQ(texture.getContentSize(), CCSize(40, 30));
        EXPECT_EQ(texture.getTexParameters().wrapS, CC_GL_CLAMP_TO_EDGE);
        EXPECT_EQ(texture.getTexParameters().wrapT, CC_GL_CLAMP_TO_EDGE);
    }
    CCTexture2D other;
    // A two-byte format is refused, and so is a texture 1,048,576 pixels wide without data.
    EXPECT_FALSE(other.initWithData(opaqueBlack, kCCTexture2DPixelFormat_RGB565, 1, 1, CCSize(1, 1)));
    EXPECT_FALSE(other.initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 1u << 20, 1, CCSize(1, 1)));
}
