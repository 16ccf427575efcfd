/*
 * Loads small texture atlases into the shared frame cache and checks which frames come out, under
 * which names and with which geometry. The cache tests write a PNG and a plist to a fresh
 * MediaFolder, add the plist by path and look frames up by name. The plist bodies are put together
 * as raw XML from the helpers below, and writeAtlas adds the format number and, where given, the
 * image name. All these tests share one cache object, so those that load frames use different
 * frame names. The last test leaves the cache out and checks that a cloned frame can be edited on
 * its own.
 */
#include "CCSpriteFrameCache.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "MediaFolder.h"

using namespace cocos2d;

namespace {

CCSpriteFrameCache* frames() {
    return CCSpriteFrameCache::sharedSpriteFrameCache();
}

// Gives one named item for the atlas's frame dictionary. Both arguments go in unescaped, so they
// must already be valid XML.
std::string entry(const std::string& name, const std::string& values) {
    return "<key>" + name + "</key><dict>" + values + "</dict>";
}

// Rectangles, points and sizes are stored as strings in braces form, so they go through here. The
// rotated flags are elements of their own and are written out by hand in the tests.
std::string text(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}

} // namespace

TEST(CCSpriteFrameCache, FramesByNameWithRectOffsetOriginalSizeAndRotation) {
    MediaFolder folder;
    folder.writePng("data/atlases/atlas_ID3.png", 64, 32, ccc4(255, 255, 255, 255));
    // No image name is passed, so the texture has to be found through the plist's own name:
    // atlas_ID3.plist leads to atlas_ID3.png.
    folder.writeAtlas(
        "data/atlases/atlas_ID3.plist", 2,
        entry("QVModelSprite_ID7", text("frame", "{{2,4},{10,12}}") + text("offset", "{1,-2}") +
                                       "<key>rotated</key><false/>" + text("sourceSize", "{14,16}")) +
            entry("QVModelSprite_ID8", text("frame", "{{20,0},{8,6}}") + text("offset", "{0,0}") +
                                           "<key>rotated</key><true/>" + text("sourceSize", "{8,6}")));
    frames()->addSpriteFramesWithFile("data/atlases/atlas_ID3.plist");

    CCSpriteFrame* frame = frames()->spriteFrameByName("QVModelSprite_ID7");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), CCRect(2, 4, 10, 12));
    EXPECT_EQ(frame->getOffset(), CCPoint(1, -2));
    EXPECT_EQ(frame->getOriginalSize(), CCSize(14, 16));
    EXPECT_FALSE(frame->isRotated());
    ASSERT_NE(frame->getTexture(), nullptr);
    // The width of 64 ties the frame to the PNG written above.
    EXPECT_EQ(frame->getTexture()->getPixelsWide(), 64u);

    CCSpriteFrame* rotated = frames()->spriteFrameByName("QVModelSprite_ID8");
    ASSERT_NE(rotated, nullptr);
    EXPECT_TRUE(rotated->isRotated());
    // Frames of one atlas share a single texture object; the comparison is by pointer.
    EXPECT_EQ(rotated->getTexture(), frame->getTexture());

    // Lookup takes the exact name: an unknown one gives null, and so does a known one with an
    // extension added.
    EXPECT_EQ(frames()->spriteFrameByName("QVModelSprite_ID9"), nullptr);
    EXPECT_EQ(frames()->spriteFrameByName("QVModelSprite_ID7.png"), nullptr);
}

TEST(CCSpriteFrameCache, FormatThreeUsesItsOwnKeysAndTheNamedTexture) {
    MediaFolder folder;
    folder.writePng("data/atlases/sheet.png", 16, 16, ccc4(255, 0, 0, 255));
    // Here the image is named explicitly and differs from the plist's base name, so atlas_ID4.png
    // does not need to exist. The frame values sit under other keys than in format 2.
    folder.writeAtlas("data/atlases/atlas_ID4.plist", 3,
                      entry("QVModelSprite_ID1",
                            text("textureRect", "{{1,2},{3,4}}") + text("spriteOffset", "{5,6}") +
                                text("spriteSourceSize", "{7,8}") + "<key>textureRotated</key><true/>"),
                      "sheet.png");
    frames()->addSpriteFramesWithFile("data/atlases/atlas_ID4.plist");
    CCSpriteFrame* frame = frames()->spriteFrameByName("QVModelSprite_ID1");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), CCRect(1, 2, 3, 4));
    EXPECT_EQ(frame->getOffset(), CCPoint(5, 6));
    EXPECT_EQ(frame->getOriginalSize(), CCSize(7, 8));
    EXPECT_TRUE(frame->isRotated());
}

TEST(CCSpriteFrameCache, BrokenAtlasesAddNothing) {
    MediaFolder folder;
    // All the plists share the frame name F, so a frame let in by one of them makes its own check
    // and the later ones fail; the first path printed is the culprit.
    const std::string frame = entry("F", text("frame", "{{0,0},{1,1}}"));
    folder.writePng("data/atlases/good.png", 4, 4, ccc4(255, 255, 255, 255));
    folder.write("data/atlases/notxml.plist", "<plist><dict><key>frames");
    folder.writeAtlas("data/atlases/noimage.plist", 2, frame);
    folder.writeAtlas("data/atlases/badformat.plist", 7, frame, "good.png");
    folder.writeAtlas("data/atlases/escape.plist", 2, frame, "../../outside.png");
    // The first path is never written. The others stand for cut-off XML, an atlas without its
    // image, an unknown format number and an image path that climbs out of the folder.
    for (const char* plist :
         {"data/atlases/missing.plist", "data/atlases/notxml.plist", "data/atlases/noimage.plist",
          "data/atlases/badformat.plist", "data/atlases/escape.plist"}) {
        frames()->addSpriteFramesWithFile(plist);
        EXPECT_EQ(frames()->spriteFrameByName("F"), nullptr) << plist;
    }
}

TEST(CCSpriteFrame, CloneIsAnIndependentFrame) {
    MediaFolder folder;
    auto* texture = new CCTexture2D();
    texture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(4, 4));
    texture->autorelease();
    CCSpriteFrame* shared =
        CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 4, 2), false, CCPoint(1, 1), CCSize(4, 4));
    // The setters below must act on the copy's own rectangle and offset, while the texture stays
    // shared and the unedited original size is carried over.
    CCSpriteFrame* copy = shared->clone();
    copy->setRect(CCRect(0, 0, 1, 2));
    copy->setOffset(CCPoint(-1.5f, 0));
    EXPECT_EQ(shared->getRect(), CCRect(0, 0, 4, 2));
    EXPECT_EQ(shared->getOffset(), CCPoint(1, 1));
    EXPECT_EQ(copy->getTexture(), texture);
    EXPECT_EQ(copy->getOriginalSize(), CCSize(4, 4));
}
