/*
 * Checks how text becomes lines of placed glyphs with a bitmap font, how UTF-8 is decoded for it,
 * and which font files the parser refuses. The fixture writes a font into a media folder and loads
 * it, and layout() runs one text through a fresh layout object. The expected numbers follow from
 * that font: the letters used advance 5 units and a line is 10 high. Glyph positions have y
 * growing upward, with the first glyph of a left-aligned line at x 2.
 */
#include "CCBMFontLayout.h"
#include "CCBMFontConfiguration.h"
#include "MediaFolder.h"

#include <climits>
#include <cmath>

using namespace cocos2d;

namespace {

class CCBMFontLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder.writeFont("data/fonts/QVModelFont_ID1.fnt");
        m_font = CCBMFontConfiguration::configurationForFile("data/fonts/QVModelFont_ID1.fnt");
        // A fatal failure in SetUp() keeps the test body from running, so the tests can
        // dereference m_font without checking it.
        ASSERT_NE(m_font, nullptr);
    }

    CCBMFontLayout layout(const std::string& text, const CCBMFontLayout::Options& options = {}) const {
        // The layout is built on the font object itself, which m_font keeps alive while a test
        // reads the result.
        CCBMFontLayout result(*m_font, options);
        result.layout(text);
        return result;
    }

    static CCBMFontLayout::Options wrapped(float width, bool anywhere = false) {
        CCBMFontLayout::Options options;
        options.width = width;
        options.lineBreakWithoutSpace = anywhere;
        return options;
    }

    MediaFolder m_folder;
    std::shared_ptr<const CCBMFontConfiguration> m_font;
};

struct LayoutCase {
    const char* text;
    // A negative width means automatic: lines end only at newlines and the size follows the
    // longest line.
    float width;
    bool anywhere;
    unsigned int lines;
    // With text present, the width is at least the given one. It grows when a word that may not be
    // split is wider: "abcdef gh" in 10 measures 30. Empty text measures 0 by 0 even when a width
    // is given.
    CCSize size;
};

} // namespace

TEST_F(CCBMFontLayoutTest, LinesAndSizeForAutomaticAndGivenWidths) {
    // Blanks explain the less obvious rows. Trailing ones do not count, so "ab  " is 10 wide and
    // "hello " stays on one line in 25. A leading blank counts and gives no place to break, so "
    // world" is one line of 30. Two blanks between words make one break, not an empty line. The
    // last row is five bytes but two characters, hence 10 wide.
    const LayoutCase cases[] = {
        {"abc", -1, false, 1, CCSize(15, 10)},
        {"", -1, false, 0, CCSize(0, 0)},
        {"", 100, false, 0, CCSize(0, 0)},
        {"ab\ncd e", -1, false, 2, CCSize(20, 20)},
        {"aaa bbb ccc", 25, false, 3, CCSize(25, 30)},
        {"aaa bbb ccc", 35, false, 2, CCSize(35, 20)},
        {"aaa bbb ccc", 100, false, 1, CCSize(100, 10)},
        {"abcdef gh", 10, false, 2, CCSize(30, 20)},
        {" world", 25, false, 1, CCSize(30, 10)},
        {"hello ", 25, false, 1, CCSize(25, 10)},
        {"hello  world", 25, false, 2, CCSize(25, 20)},
        {"   ", 10, false, 1, CCSize(10, 10)},
        {"ab  ", -1, false, 1, CCSize(10, 10)},
        {"aaa bbb ccc", 25, true, 3, CCSize(25, 30)},
        {"abcdefgh", 10, true, 4, CCSize(10, 40)},
        {"\xc3\xa9\xe2\x82\xac", -1, false, 1, CCSize(10, 10)},
    };
    for (const LayoutCase& c : cases) {
        const CCBMFontLayout result = layout(c.text, wrapped(c.width, c.anywhere));
        EXPECT_EQ(result.getLineCount(), c.lines) << c.text << " in " << c.width;
        EXPECT_EQ(result.getSize(), c.size) << c.text << " in " << c.width;
    }
}

TEST_F(CCBMFontLayoutTest, WrappingAtBlanksKeepsWordsAndDropsTheBreakingBlank) {
    // "hello" and the blank take 30, and only two letters of "world" would still fit into 40, so
    // the whole word moves down. The blank at the break gets no glyph, which leaves 10 glyphs and
    // puts w at index 5.
    const CCBMFontLayout atBlanks = layout("hello world", wrapped(40));
    ASSERT_EQ(atBlanks.getGlyphs().size(), 10u);
    EXPECT_EQ(atBlanks.getGlyphs()[5].def->charID, unsigned('w'));
    EXPECT_EQ(atBlanks.getGlyphs()[5].position, CCPoint(2, 5)) << "w starts the second line";

    // Seven characters of 5 fill 35 exactly, so "hello w" stays on the first line and "orld" goes
    // to the second. The blank is inside a line here and keeps its glyph, which makes 11.
    const CCBMFontLayout anywhere = layout("hello world", wrapped(35, true));
    ASSERT_EQ(anywhere.getGlyphs().size(), 11u);
    EXPECT_EQ(anywhere.getGlyphs()[6].def->charID, unsigned('w'));
    EXPECT_EQ(anywhere.getGlyphs()[7].def->charID, unsigned('o'));
    EXPECT_EQ(anywhere.getGlyphs()[7].position, CCPoint(2, 5)) << "the line breaks inside the word";
}

TEST_F(CCBMFontLayoutTest, GlyphsSitByAlignmentTrackingAndKerning) {
    // Alignment shifts a line by the space left over: "ab" is 10 wide in 30, so its first glyph
    // moves from 2 to 12 when centred and to 22 at the right. Tracking goes between glyphs, not
    // after the last: "abc" with -1 is 15 - 2 = 13 wide, so at the right it starts at 2 + 17 = 19.
    // Kerning pulls V 2 units toward A, from 7 to 5, and a tracking of 2 cancels that.
    struct Case {
        const char* text;
        CCTextAlignment alignment;
        int tracking;
        float firstX, lastX, width;
    } cases[] = {
        {"ab", kCCTextAlignmentLeft, 0, 2, 7, 30},      {"ab", kCCTextAlignmentCenter, 0, 12, 17, 30},
        {"ab", kCCTextAlignmentRight, 0, 22, 27, 30},   {"abc", kCCTextAlignmentLeft, 3, 2, 18, 30},
        {"abc", kCCTextAlignmentRight, -1, 19, 27, 30}, {"AV", kCCTextAlignmentLeft, 0, 2, 5, 30},
        {"AV", kCCTextAlignmentLeft, 2, 2, 7, -1},
    };
    for (const Case& c : cases) {
        CCBMFontLayout::Options options = wrapped(c.width);
        options.alignment = c.alignment;
        options.tracking = c.tracking;
        const CCBMFontLayout result = layout(c.text, options);
        ASSERT_FALSE(result.getGlyphs().empty()) << c.text;
        EXPECT_EQ(result.getGlyphs().front().position, CCPoint(c.firstX, 5)) << c.text << " " << c.alignment;
        EXPECT_EQ(result.getGlyphs().back().position.x, c.lastX) << c.text << " " << c.alignment;
    }
    // Three advances of 5 plus two gaps of 3 make 21. A gap after the last glyph would make it 24.
    EXPECT_EQ(layout("abc",
                     [] {
                         CCBMFontLayout::Options o;
                         o.tracking = 3;
                         return o;
                     }())
                  .getSize()
                  .width,
              21);
}

TEST_F(CCBMFontLayoutTest, ExtremeTrackingSaturatesInsteadOfOverflowing) {
    // Six glyphs have five gaps, and five times either limit is far outside the range of an int,
    // so the positions cannot be summed in plain int arithmetic.
    for (int tracking : {INT_MAX, INT_MIN}) {
        CCBMFontLayout::Options options;
        options.tracking = tracking;
        const CCBMFontLayout result = layout("abcabc", options);
        ASSERT_EQ(result.getGlyphs().size(), 6u) << tracking;
        EXPECT_TRUE(std::isfinite(result.getGlyphs().back().position.x)) << tracking;
    }
}

TEST_F(CCBMFontLayoutTest, LinesStackDownwardFromTheTop) {
    const CCBMFontLayout result = layout("a\nb\nc");
    ASSERT_EQ(result.getGlyphs().size(), 3u);
    EXPECT_EQ(result.getSize().height, 30);
    // Three lines of 10 have their middles at 25, 15 and 5, the first line being the highest.
    EXPECT_EQ(result.getGlyphs()[0].position.y, 25);
    EXPECT_EQ(result.getGlyphs()[2].position.y, 5);
}

TEST(CCBMFontLayoutUtf8, BrokenSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(CCBMFontLayout::decodeUtf8("a\xc3\xa9\xf0\x9f\x98\x80"), U"a\u00e9\U0001F600");
    // The literal is split because a hex escape takes in all hex digits that follow, and a, b and
    // c are hex digits: "\xffa" would be read as a single escape. The same holds for the split
    // literals below.
    EXPECT_EQ(CCBMFontLayout::decodeUtf8("\xff"
                                         "a"),
              U"\uFFFDa");
    EXPECT_EQ(CCBMFontLayout::decodeUtf8("\xc3"), U"\uFFFD");
    // 0xC0 can start no valid sequence and 0xAF is then a stray continuation byte, so each gets
    // its own replacement.
    EXPECT_EQ(CCBMFontLayout::decodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD") << "overlong";
    // After 0xED the next byte may go up to 0x9F only, as higher ones would encode surrogates. So
    // 0xED is refused by itself, and the two bytes after it count as strays.
    EXPECT_EQ(CCBMFontLayout::decodeUtf8("\xed\xa0\x80"
                                         "b"),
              U"\uFFFD\uFFFD\uFFFDb")
        << "surrogate";
    // A sequence cut short gives one replacement for each of its bytes, and decoding resumes at
    // the byte that broke it, so the c survives.
    EXPECT_EQ(CCBMFontLayout::decodeUtf8("\xe2\x82"
                                         "c"),
              U"\uFFFD\uFFFDc");
}

TEST(CCBMFontConfiguration, BrokenFontFilesAreRefused) {
    MediaFolder folder;
    const std::string common = "common lineHeight=10 pages=1\n";
    const std::string page = "page id=0 file=\"font.png\"\n";
    // The first two rows leave out a required line, and the rest have a single thing wrong, so a
    // refusal points at that rule. 1114112 is 0x110000, one past the last Unicode code point.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no page", common},
        {"no common", page},
        {"two pages", "common lineHeight=10 pages=2\n" + page},
        {"negative line height", "common lineHeight=-3 pages=1\n" + page},
        {"long line", common + page + "info face=\"" + std::string(5000, 'x') + "\"\n"},
        {"negative glyph size", common + page + "char id=65 x=0 y=0 width=-4 height=8\n"},
        {"glyph beyond the image limit", common + page + "char id=65 x=0 y=0 width=9000 height=8\n"},
        {"code point too large", common + page + "char id=1114112 x=0 y=0 width=4 height=8\n"},
        {"text in a number", common + page + "char id=A x=0 y=0 width=4 height=8\n"},
        {"number overflow", common + page + "char id=65 xadvance=99999999999999999999\n"},
        {"second page glyph", common + page + "char id=65 page=1\n"},
        {"bad kerning", common + page + "kerning first=65 second=x amount=1\n"},
    };
    for (const auto& c : cases) {
        folder.write("data/fonts/broken.fnt", c.text);
        EXPECT_EQ(CCBMFontConfiguration::configurationForFile("data/fonts/broken.fnt"), nullptr) << c.name;
    }
    EXPECT_EQ(CCBMFontConfiguration::configurationForFile("data/fonts/missing.fnt"), nullptr);
    // The line ends in a carriage return and a newline, so the last number must still be read as 5
    // with the carriage return behind it.
    folder.write("data/fonts/good.fnt", common + page + "char id=65 x=1 y=2 width=3 height=4 xadvance=5\r\n");
    auto font = CCBMFontConfiguration::configurationForFile("data/fonts/good.fnt");
    ASSERT_NE(font, nullptr);
    // The image name in the file is taken relative to the folder of the font file.
    EXPECT_EQ(font->getAtlasName(), "data/fonts/font.png");
    ASSERT_NE(font->glyph('A'), nullptr);
    EXPECT_EQ(font->glyph('A')->rect, CCRect(1, 2, 3, 4));
    EXPECT_EQ(font->glyph('A')->xAdvance, 5);
    EXPECT_EQ(font->glyph('B'), nullptr);
}
