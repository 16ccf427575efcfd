/*
 * Checks how the list of images at the start of an icon file is read and how the best image is
 * picked. Files are put together by icoFile, parsed, and then examined through entries and best.
 * Only the place, size and encoding of the image data matter here, so most images are just filler
 * bytes.
 */
#include "desktop/IcoDirectory.h"

#include "IcoFile.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cocos2d;

namespace {

// The 8-byte PNG signature and two more bytes: enough to be told apart from a bitmap, though not a
// picture that could be decoded.
const Bytes kPngStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};

// Also ties the result to the message: success has to leave the error empty, and failure has to
// fill it.
bool parse(IcoDirectory& directory, const Bytes& file) {
    std::string error;
    bool parsed = directory.parse(file.data(), file.size(), error);
    EXPECT_EQ(parsed, error.empty()) << error;
    return parsed;
}

TEST(IcoDirectoryTest, ListsEachImageWithItsPlaceSizeAndEncoding) {
    // Image data starts after the 6-byte header and three 16-byte entries, at 54; the third image
    // follows 40 and 10 bytes later, at 104. A side stored as 0 means 256.
    Bytes file = icoFile({{16, 16, 32, Bytes(40, 1)}, {0, 0, 32, kPngStart}, {48, 32, 8, Bytes(3, 2)}});
    IcoDirectory directory;
    ASSERT_TRUE(parse(directory, file));
    const auto& entries = directory.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].encoding, IcoDirectory::Encoding::Bitmap);
    EXPECT_EQ(entries[0].offset, 6u + 3 * 16);
    EXPECT_EQ(entries[0].size, 40u);
    EXPECT_EQ(entries[1].encoding, IcoDirectory::Encoding::Png);
    EXPECT_EQ(entries[1].width, 256);
    EXPECT_EQ(entries[1].height, 256);
    EXPECT_EQ(entries[2].offset, 6u + 3 * 16 + 40 + kPngStart.size());
    EXPECT_EQ(entries[2].width, 48);
    EXPECT_EQ(entries[2].height, 32);
    EXPECT_EQ(entries[2].bitCount, 8);
}

TEST(IcoDirectoryTest, BestIsTheLargestImageThenTheDeepest) {
    IcoDirectory directory;
    ASSERT_TRUE(parse(
        directory,
        icoFile(
            {{32, 32, 8, Bytes(4)}, {48, 48, 4, Bytes(4)}, {48, 48, 32, Bytes(4)}, {16, 16, 32, Bytes(4)}})));
    ASSERT_NE(directory.best(), nullptr);
    // Two images are 48 × 48, and the 32-bit one wins over the 4-bit one. Comparing addresses
    // shows that best points into the entries.
    EXPECT_EQ(directory.best(), &directory.entries()[2]);
}

TEST(IcoDirectoryTest, RefusesFilesThatAreNoIconOrPointOutsideThemselves) {
    const Bytes valid = icoFile({{16, 16, 32, Bytes(8, 1)}});
    // The first entry follows the 6-byte header, with its size field at 8 and its offset field at
    // 12 within the entry.
    const std::size_t sizeField = 6 + 8;
    const std::size_t offsetField = 6 + 12;
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // The valid file has 6 + 16 + 8 = 30 bytes with its image at 22, so a size of 9 reaches one
    // byte too far, and a count of 2 would need 38 bytes for the directory alone.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"cut inside the header", [](Bytes& b) { b.resize(5); }},
        {"reserved word set", [](Bytes& b) { b[0] = 1; }},
        {"a cursor file", [](Bytes& b) { b[2] = 2; }},
        {"no images", [](Bytes& b) { b[4] = 0; }},
        {"more images than the directory holds", [](Bytes& b) { b[4] = 2; }},
        {"cut inside the directory", [](Bytes& b) { b.resize(6 + 10); }},
        {"an image of no bytes", [&](Bytes& b) { setLittle(b, sizeField, 0, 4); }},
        {"an image beyond the end", [&](Bytes& b) { setLittle(b, sizeField, 9, 4); }},
        {"an offset beyond the end", [&](Bytes& b) { setLittle(b, offsetField, 1000, 4); }},
        {"offset and size that wrap around",
         [&](Bytes& b) {
             // In 32 bits 0xFFFFFFF0 + 0x20 wraps to 0x10, which lies inside the file, so a plain
             // sum would pass the end check.
             setLittle(b, offsetField, 0xFFFFFFF0u, 4);
             setLittle(b, sizeField, 0x20, 4);
         }},
        {"an image cut off", [](Bytes& b) { b.pop_back(); }},
    };
    for (const Case& c : cases) {
        Bytes file = valid;
        c.damage(file);
        IcoDirectory directory;
        std::string error;
        EXPECT_FALSE(directory.parse(file.data(), file.size(), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(directory.entries().empty()) << c.what;
        EXPECT_EQ(directory.best(), nullptr) << c.what;
    }
}

} // namespace
