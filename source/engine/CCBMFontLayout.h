#pragma once

#include "CCGeometry.h"

#include <string>
#include <vector>

namespace cocos2d {

class CCBMFontConfiguration;
struct ccBMFontDef;

enum CCTextAlignment {
    kCCTextAlignmentLeft = 0,
    kCCTextAlignmentCenter = 1,
    kCCTextAlignmentRight = 2,
};

// Where the glyphs of a text go in a bitmap-font label. Lines end at "\n";
// with a width above 0 they also wrap: at blanks (the blank at the break is
// dropped, further blanks hang past the width, a word wider than the line
// stands alone), or before any character that would not fit when breaking
// inside words is on. Lines are aligned by their width without trailing
// blanks, within the width, or within the widest line when the width is
// automatic (0 or less). The tracking is extra space between neighbouring
// glyphs. The size is (the width or the widest line, lines × line height);
// an empty text has the size (0, 0). Text is UTF-8; invalid bytes show as
// U+FFFD and code points without a glyph take no space.
class CCBMFontLayout {
public:
    struct Glyph {
        const ccBMFontDef* def;
        // The centre of the glyph's rectangle, from the bottom left of the label.
        CCPoint position;
    };

    struct Options {
        float width = -1;
        CCTextAlignment alignment = kCCTextAlignmentLeft;
        int tracking = 0;
        bool lineBreakWithoutSpace = false;
    };

    CCBMFontLayout(const CCBMFontConfiguration& font, const Options& options)
        : m_font(font), m_options(options) {}

    void layout(const std::string& utf8);

    const std::vector<Glyph>& getGlyphs() const { return m_glyphs; }
    const CCSize& getSize() const { return m_size; }
    unsigned int getLineCount() const { return static_cast<unsigned int>(m_lines.size()); }

    static std::u32string decodeUtf8(const std::string& utf8);

private:
    typedef std::u32string Line;

    void breakParagraph(const Line& paragraph);
    void breakAtBlanks(const Line& paragraph);
    void breakAnywhere(const Line& paragraph);
    // Pen distance from the first glyph's origin to the end of the last.
    int measure(const Line& line) const;
    // Without trailing blanks, which hang past the line's end.
    int visibleWidth(const Line& line) const;
    // The width of line (given as width) with tail appended.
    int extend(int width, const Line& line, const Line& tail) const;
    int advance(char32_t previous, char32_t current, bool first) const;
    void place();
    void placeLine(const Line& line, float left, float top);

    const CCBMFontConfiguration& m_font;
    Options m_options;
    std::vector<Line> m_lines;
    std::vector<Glyph> m_glyphs;
    CCSize m_size;
};

} // namespace cocos2d
