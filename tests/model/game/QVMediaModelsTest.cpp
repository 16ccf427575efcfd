/*
 * Checks the models behind image, sound, font and atlas files: the paths they derive from their
 * ids, the textures, frames and labels they get through cocos2d, and the attribute values they
 * keep or copy. Tests that need a file write it into the fixture's media folder and then ask the
 * model. The order of lines matters there, since the texture and frame caches keep what an earlier
 * line has loaded, and that is also how a cache hit is told from a file read.
 */
#include "model/game/QVModelAtlas.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVModelSprite.h"

#include "MediaModelTest.h"

#include "CCLabelBMFont.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::ElementsAre;

namespace {

using QVMediaModelsTest = MediaModelTest;

// Keeps the order of the model's attribute list and any duplicates, so an ElementsAre on the
// result also fails when an attribute was registered twice.
std::vector<std::string> attributeNames(const QVModel& model) {
    std::vector<std::string> names;
    for (const QVBaseAttribute* attribute : model.attributes()) {
        names.push_back(attribute->name());
    }
    return names;
}

TEST_F(QVMediaModelsTest, MediaPathsAndFrameNamesCarryTheIdInUnsignedDecimal) {
    const auto sprite = QVModelSprite::create();
    const auto sound = QVModelSound::create();
    const auto font = QVModelFont::create();
    const auto atlas = QVModelAtlas::create();
    // The ids on both sides of 2147483648 would expose a signed conversion: 4294967295 printed as
    // a 32-bit int is -1.
    for (const uint32_t id : {7u, 42u, 2147483647u, 2147483648u, 4294967295u}) {
        for (QVModel* model :
             std::initializer_list<QVModel*>{sprite.get(), sound.get(), font.get(), atlas.get()}) {
            model->setId(id);
        }
        const std::string text = std::to_string(id);
        SCOPED_TRACE(text);
        EXPECT_EQ(sprite->imagePath(), "data/images/QVModelSprite_ID" + text + ".png");
        EXPECT_EQ(sprite->effectsPath(), "data/effects/QVModelSprite_ID" + text + ".png");
        EXPECT_EQ(sprite->frameName(), "QVModelSprite_ID" + text);
        EXPECT_EQ(sound->soundPath(), "data/sounds/QVModelSound_ID" + text + ".mp3");
        EXPECT_EQ(font->fontPath(), "data/fonts/QVModelFont_ID" + text + ".fnt");
        EXPECT_EQ(atlas->imagePath(), "data/atlases/atlas_ID" + text + ".png");
        EXPECT_EQ(atlas->plistPath(), "data/atlases/atlas_ID" + text + ".plist");
    }
}

TEST_F(QVMediaModelsTest, TextureTakesTheEffectsImageFirstAndTheCachedImageWithoutItsFile) {
    const auto sprite = QVModelSprite::create();
    // With neither a file nor a cached texture the answer is null and no exception.
    EXPECT_EQ(sprite->texture(), nullptr);

    // This image is 4 pixels wide and the effects image below 8, so the width tells which of them
    // was taken.
    folder.writePng(sprite->imagePath(), 4, 4, cocos2d::ccc4(255, 0, 0, 255));
    cocos2d::CCTexture2D* image = sprite->texture();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getPixelsWide(), 4u);

    std::filesystem::remove(folder.path() / sprite->imagePath());
    EXPECT_EQ(sprite->texture(), image) << "the cached image serves without its file";

    // The plain image is cached by now and the effects file was missing in the earlier calls. The
    // next call finds the file nevertheless, so its absence is not remembered.
    folder.writePng(sprite->effectsPath(), 8, 8, cocos2d::ccc4(0, 0, 255, 255));
    cocos2d::CCTexture2D* effects = sprite->texture();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->getPixelsWide(), 8u);
    // Finding the texture under the effects path shows that it went through the shared cache; the
    // call after this one answers the same object.
    EXPECT_EQ(cocos2d::CCTextureCache::sharedTextureCache()->textureForKey(sprite->effectsPath()), effects);
    EXPECT_EQ(sprite->texture(), effects);
}

TEST_F(QVMediaModelsTest, SpritesAndFramesComeFromTheFrameCacheByName) {
    const auto frames = sprites(2);
    const auto absent = QVModelSprite::create();
    // absent is left out of the atlas, so the cache knows no frame of its name.
    loadAtlas(frames);

    cocos2d::CCSprite* sprite = frames[1]->createSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), cocos2d::CCPoint(0.5f, 0.5f));
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]->spriteFrame()));
    // The atlas frames are 10 pixels wide and side by side, so frame 1 starts at x = 1 * 10.
    EXPECT_EQ(frames[1]->spriteFrame()->getRect(), cocos2d::CCRect(10, 0, 10, 10));

    // A name that is not in the cache gives null from both methods, so a caller has to test the
    // result before adding it to a scene.
    EXPECT_EQ(absent->spriteFrame(), nullptr);
    EXPECT_EQ(absent->createSprite(), nullptr);
}

TEST_F(QVMediaModelsTest, AnAtlasKeepsItsSizeWithin128To4096) {
    const auto atlas = QVModelAtlas::create();
    auto* width = atlas->attribute<QVAttributeFloat>("width");
    auto* height = atlas->attribute<QVAttributeFloat>("height");
    auto* padding = atlas->attribute<QVAttributeFloat>("padding");
    EXPECT_THAT(attributeNames(*atlas), ElementsAre("Name", "width", "height", "padding"));
    EXPECT_EQ(width->value(), 2048);
    EXPECT_EQ(height->value(), 2048);
    EXPECT_EQ(padding->value(), 4);
    EXPECT_EQ(width->variableValue(), 128) << "narrowing the range moved the spread into it";

    // A size outside the range is moved to the nearer bound and not refused: 100 becomes 128 and
    // 5000 becomes 4096. Padding is not held to that range and keeps even -5000.
    width->setValue(100);
    EXPECT_EQ(width->value(), 128);
    height->setValue(5000);
    EXPECT_EQ(height->value(), 4096);
    padding->setValue(-5000);
    EXPECT_EQ(padding->value(), -5000);
}

TEST_F(QVMediaModelsTest, AnAtlasListsItsSpriteChildrenAsFrames) {
    const auto atlas = QVModelAtlas::create();
    const auto frames = sprites(2);
    atlas->addChild(frames[0]);
    // A child that is no sprite stands between the two, and frames() has to skip it without ending
    // the list there.
    atlas->addChild(QVModelSound::create());
    atlas->addChild(frames[1]);
    EXPECT_THAT(atlas->frames(), ElementsAre(frames[0], frames[1]));
    // A copy made this way starts without frames, so they have to be added to it separately.
    EXPECT_TRUE(QVModelAtlas::createCopy(*atlas)->frames().empty());
}

TEST_F(QVMediaModelsTest, AFontLabelShowsZeroFromTheLeftAndNeedsItsFile) {
    const auto font = QVModelFont::create();
    EXPECT_EQ(font->name(), "Default Font");
    EXPECT_EQ(font->attribute<QVAttributeInt>("Line Height")->value(), 0);
    // Without the font file there is no label. The same model succeeds once the file is written,
    // so the failed attempt does not stick.
    EXPECT_EQ(font->createLabel(), nullptr);

    folder.writeFont(font->fontPath());
    cocos2d::CCLabelBMFont* label = font->createLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "0");
    // Anchored at the left edge and at half height, so longer text grows to the right of the
    // label's position.
    EXPECT_EQ(label->getAnchorPoint(), cocos2d::CCPoint(0, 0.5f));
    // The single reference belongs to the caller, hence the release() that follows; without it the
    // label would leak.
    EXPECT_EQ(label->retainCount(), 1u);
    label->release();
}

TEST_F(QVMediaModelsTest, ACopiedSpriteHasTheSourcesValuesEachOnce) {
    const auto source = QVModelSprite::create();
    source->attribute<QVAttributeSize>("Size")->setValue(cocos2d::CCSize(3, 4));
    source->attribute<QVAttributeRect>("Source Rect")->setValue(cocos2d::CCRect(1, 2, 3, 4));
    source->attribute<QVAttributeSize>("SourceSize")->setValue(cocos2d::CCSize(5, 6));
    source->attribute<QVAttributePoint>("Offset")->setValue(cocos2d::CCPoint(-1, 7));
    source->attribute<QVAttributeString>("Image Hash")->setValue("abc");

    // clone answers a base class pointer; the static cast holds because a clone has the class of
    // its source.
    const auto copy = std::static_pointer_cast<QVModelSprite>(source->clone(false, false));
    EXPECT_NE(copy->id(), source->id());
    // Exactly six names in the usual order show that copying filled the attributes the new sprite
    // already had and added no second set beside them.
    EXPECT_THAT(attributeNames(*copy),
                ElementsAre("Name", "Size", "Source Rect", "SourceSize", "Offset", "Image Hash"));
    EXPECT_EQ(copy->getSize(), cocos2d::CCSize(3, 4));
    EXPECT_EQ(copy->getSourceSize(), cocos2d::CCSize(5, 6));
    EXPECT_EQ(copy->attribute<QVAttributeRect>("Source Rect")->value(), cocos2d::CCRect(1, 2, 3, 4));
    EXPECT_EQ(copy->attribute<QVAttributePoint>("Offset")->value(), cocos2d::CCPoint(-1, 7));
    EXPECT_EQ(copy->attribute<QVAttributeString>("Image Hash")->value(), "abc");
}

} // namespace
