/*
 * Checks bitmap font labels from loading to layout: failed fonts, wrapping, glyph positions, and
 * colours. The fixture writes a small font into a media folder before each test, and the expected
 * numbers follow from its metrics: a line height of 10, an advance of 5 per character and glyphs
 * of 4 x 8. Tests change the text or layout of a label and then read its size or its visible child
 * sprites.
 */
#include "CCLabelBMFont.h"
#include "CCSprite.h"
#include "MediaFolder.h"
#include "SceneGraphTest.h"

using namespace cocos2d;

namespace {

constexpr const char* kFont = "data/fonts/QVModelFont_ID5.fnt";

class CCLabelBMFontTest : public SceneGraphTest {
protected:
    void SetUp() override {
        SceneGraphTest::SetUp();
        m_folder.writeFont(kFont);
    }

    // A label made the way the font model makes one: plain constructor, then init.
    CCLabelBMFont* fontLabel(const char* fnt = kFont) {
        auto* label = new CCLabelBMFont();
        if (!label->initWithString("0", fnt, kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPointZero)) {
            // A failed init leaves the reference from new with us, so it is given back here and
            // the caller sees null.
            label->release();
            return nullptr;
        }
        label->autorelease();
        return label;
    }

    static std::vector<CCSprite*> visibleGlyphs(CCLabelBMFont* label) {
        std::vector<CCSprite*> glyphs;
        for (unsigned int i = 0; i < label->getChildrenCount(); ++i) {
            auto* glyph = static_cast<CCSprite*>(label->getChildren()->objectAtIndex(i));
            // Hidden children are skipped, so sprites that stay in the label without showing a
            // character do not count as glyphs.
            if (glyph->isVisible()) glyphs.push_back(glyph);
        }
        return glyphs;
    }

    MediaFolder m_folder;
};

} // namespace

TEST_F(CCLabelBMFontTest, AFontThatCannotLoadFailsInitialisation) {
    EXPECT_EQ(fontLabel("data/fonts/QVModelFont_ID404.fnt"), nullptr);
    // This font description exists, but the image of its page does not, which must fail as well.
    m_folder.write("data/fonts/nopage/font.fnt",
                   "common lineHeight=10 pages=1\npage id=0 file=\"missing.png\"\n");
    EXPECT_EQ(fontLabel("data/fonts/nopage/font.fnt"), nullptr);
    EXPECT_EQ(CCLabelBMFont::create("x", nullptr), nullptr);
    // The font written in SetUp loads through the same helper, so the nulls above come from their
    // inputs.
    ASSERT_NE(fontLabel(), nullptr);
}

TEST_F(CCLabelBMFontTest, WrappedTextHeightIsLinesTimesLineHeight) {
    CCLabelBMFont* measuring = fontLabel();
    measuring->setWidth(25);
    // Each word is 15 wide and two with a space are 35, more than 25, so three lines of 10 give a
    // height of 30.
    measuring->setString("aaa bbb ccc");
    EXPECT_EQ(measuring->getLineCount(), 3u);
    EXPECT_EQ(measuring->getContentSize(), CCSize(25, 30));
    measuring->setLineBreakWithoutSpace(true);
    // Without spaces the text breaks between characters: five fit into 25, so 11 characters make
    // lines of 5, 5 and 1.
    measuring->setString("abcdefghijk");
    EXPECT_EQ(measuring->getContentSize().height, 30);
    measuring->setString("");
    EXPECT_EQ(measuring->getContentSize(), CCSize(0, 0));
    EXPECT_TRUE(visibleGlyphs(measuring).empty());
}

TEST_F(CCLabelBMFontTest, GlyphsFollowTheTextTrackingAndAlignment) {
    CCLabelBMFont* label = fontLabel();
    EXPECT_STREQ(label->getString(), "0");
    label->setString("abc");
    label->setTracking(2);
    // Tracking goes between glyphs and not after the last: 3 * 5 + 2 * 2 = 19.
    EXPECT_EQ(label->getContentSize(), CCSize(19, 10));
    ASSERT_EQ(visibleGlyphs(label).size(), 3u);
    // The third glyph starts at 2 * (5 + 2) = 14, and its centre is half of its width of 4 further
    // on, at 16.
    EXPECT_EQ(visibleGlyphs(label)[2]->getPosition(), CCPoint(16, 5));
    EXPECT_EQ(visibleGlyphs(label)[2]->getTextureRect().size, CCSize(4, 8));
    label->setWidth(39);
    label->setAlignment(kCCTextAlignmentRight);
    // Right alignment moves the line by 39 - 19 = 20, so the centre of the first glyph goes from 2
    // to 22.
    EXPECT_EQ(visibleGlyphs(label)[0]->getPosition(), CCPoint(22, 5));
    // Three bytes that form one UTF-8 character must give one glyph, not three.
    label->setString("\xe2\x82\xac");
    EXPECT_EQ(visibleGlyphs(label).size(), 1u);
}

TEST_F(CCLabelBMFontTest, OpacityAndColourReachEveryGlyphAlsoLaterOnes) {
    CCLabelBMFont* label = fontLabel();
    label->setString("ab");
    label->setOpacity(100);
    label->setColor(ccGREEN);
    // The text grows after opacity and colour are set, so the added glyphs must take both from the
    // label.
    label->setString("abcd");
    const std::vector<CCSprite*> glyphs = visibleGlyphs(label);
    ASSERT_EQ(glyphs.size(), 4u);
    for (CCSprite* glyph : glyphs) {
        EXPECT_EQ(glyph->getOpacity(), 100);
        // The colour is multiplied by the opacity: green 255 * 100 / 255 = 100.
        EXPECT_EQ(glyph->getQuad().bl.colors, ccc4(0, 100, 0, 100));
    }
}
