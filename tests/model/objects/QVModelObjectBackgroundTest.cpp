/*
 * Checks a background object's own attributes, its size and how it handles its image. The size
 * comes from the sprite container set as "Image", and a fixed size stands in while there is none.
 * Cloning carries the image reference and the speed over.
 */
#include "model/game/QVModelAsset.h"
#include "model/game/QVModelSprite.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectBackground.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

using cocos2d::CCSize;
using ::testing::ElementsAre;

namespace {

using QVModelObjectBackgroundTest = ModelTest;

TEST_F(QVModelObjectBackgroundTest, ANewBackgroundIsAStillObjectWithoutAnImage) {
    const auto background = QVModelObjectBackground::create();
    EXPECT_EQ(background->name(), "Untitled");
    const std::vector<std::string> line = attributeLine(*background);
    // The last four attributes are the background's own. The total of 11 checked below also pins
    // the seven that come before them.
    EXPECT_THAT(std::vector<std::string>(line.end() - 4, line.end()),
                ElementsAre("QVAttributeSprite Image", "QVAttributeFloat Speed", "QVAttributeFloat Tiling Offset",
                            "QVAttributeBool Fixed Rotation"));
    EXPECT_EQ(line.size(), 11u);
    EXPECT_FALSE(background->getSpriteContainer());
    EXPECT_EQ(background->getSpeed(), 0);
    EXPECT_EQ(background->getTilingOffset(), 0);
    EXPECT_FALSE(background->isFixedRotation());
    // Without an image the size falls back to 100 by 100.
    EXPECT_TRUE(background->getSize(0).equals(CCSize(100, 100)));
    EXPECT_FALSE(background->getCollisionShape());
    EXPECT_TRUE(background->isKindOf(QVModelObject::staticTypeId()));
    EXPECT_FALSE(background->isKindOf(QVModelObjectAsset::staticTypeId()));
}

TEST_F(QVModelObjectBackgroundTest, TheImageGivesTheSizeAndStaysInTheAtlas) {
    const auto background = QVModelObjectBackground::create();
    const auto image = QVModelSpriteContainer::create();
    const auto frame = QVModelSprite::create();
    // The container has no size set here; the background finds 320 by 480 through the frame that
    // is the container's child.
    frame->attribute<QVAttributeSize>("SourceSize")->setValue(CCSize(320, 480));
    image->addChild(frame);
    background->attribute<QVAttributeSprite>("Image")->setModel(image);
    background->attribute<QVAttributeFloat>("Speed")->setValue(0.5f);
    EXPECT_EQ(background->getSpriteContainer(), image);
    EXPECT_TRUE(background->getSize(0).equals(CCSize(320, 480)));
    // Using a container as a background image must leave its atlas setting untouched.
    EXPECT_FALSE(image->attribute<QVAttributeBool>("Excluded From Atlas")->value());

    const auto clone = castModel<QVModelObjectBackground>(background->clone(false, false));
    ASSERT_TRUE(clone);
    // The clone refers to the same container as the original and does not get a copy of it.
    EXPECT_EQ(clone->getSpriteContainer(), image);
    EXPECT_EQ(clone->getSpeed(), 0.5f);
}

} // namespace
