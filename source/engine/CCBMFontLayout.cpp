/*
 * Decodes UTF-8 text, splits it into lines and gives each drawable glyph a position. layout clears
 * the earlier result, cuts the text at newlines, lets breakParagraph wrap each piece into m_lines,
 * and then calls place, which needs all lines first to know the widest one and the total height.
 * Wrapping and placing both take their spacing from advance, so measured widths match the pen's
 * path. The glyphs point into the font, which must outlive this object and any copied result.
 */
#include "CCBMFontLayout.h"

#include "CCBMFontConfiguration.h"

#include <algorithm>
#include <climits>

namespace cocos2d {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Bounds one spaced advance, so a package's huge tracking stays summable.
constexpr long long kMaxAdvance = 1 << 30;

// The length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could start only overlong forms, and leads above F4 only values beyond U+10FFFF,
    // so neither range is accepted.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes the sequence at `at` of the given length; kReplacement when it is broken,
// overlong, a surrogate or beyond U+10FFFF.
char32_t decodeSequence(const std::string& utf8, size_t at, int length) {
    // Both tables are indexed by sequence length, with slot 0 unused. The bytes E2 82 AC have
    // length 3: E2 masked with 0F gives 2, then 2 × 64 + 2 = 130, then 130 × 64 + 44 = 8364, which
    // is U+20AC. That is at least 0x800, so it is not overlong.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    static constexpr unsigned char kLeadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = static_cast<unsigned char>(utf8[at]) & kLeadMask[length];
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[at + i]);
        if ((byte & 0xC0) != 0x80) return kReplacement;
        value = value << 6 | (byte & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < kSmallest[length] || surrogate || value > 0x10FFFF ? kReplacement : value;
}

} // namespace

std::u32string CCBMFontLayout::decodeUtf8(const std::string& utf8) {
    std::u32string text;
    size_t at = 0;
    while (at < utf8.size()) {
        const int length = sequenceLength(static_cast<unsigned char>(utf8[at]));
        // A sequence cut off by the end of the text is refused here, so decodeSequence can read
        // its length without a bounds check.
        if (length == 0 || at + length > utf8.size()) {
            text += kReplacement;
            ++at;
            continue;
        }
        const char32_t value = decodeSequence(utf8, at, length);
        text += value;
        // A replacement moves on by one byte, so a good character after a broken lead survives: C3
        // 41 gives U+FFFD and then A.
        at += value == kReplacement ? 1 : length;
    }
    return text;
}

void CCBMFontLayout::layout(const std::string& utf8) {
    m_lines.clear();
    m_glyphs.clear();
    m_size = CCSize();
    const std::u32string text = decodeUtf8(utf8);
    if (text.empty()) return;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(U'\n', start);
        // A newline at the very end leaves an empty piece, which still becomes a line: "a\n" has
        // two lines.
        breakParagraph(text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start));
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    place();
}

void CCBMFontLayout::breakParagraph(const Line& paragraph) {
    if (m_options.width <= 0)
        m_lines.push_back(paragraph);
    else if (m_options.lineBreakWithoutSpace)
        breakAnywhere(paragraph);
    else
        breakAtBlanks(paragraph);
}

// Blanks hang past the end of a line: a line breaks only before a word and
// after something visible.
void CCBMFontLayout::breakAtBlanks(const Line& paragraph) {
    Line line;
    int width = 0;
    bool visible = false;
    size_t start = 0;
    // Running once with start at the end keeps a trailing blank and gives an empty paragraph its
    // one empty line.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(U' ', start);
        if (end == Line::npos) end = paragraph.size();
        const Line word = paragraph.substr(start, end - start);
        const Line tail = start == 0 ? word : U' ' + word;
        const int extended = extend(width, line, tail);
        // With a width of 50 and 10 per character, "aaa bbb" grows from 30 to 70, so "aaa" is
        // closed and "bbb" starts anew at 30. Until a word has been seen there is no break, so
        // leading blanks do not form a line of their own.
        if (start > 0 && !word.empty() && visible && extended > m_options.width) {
            m_lines.push_back(line);
            line = word;
            width = measure(word);
        } else {
            line += tail;
            width = extended;
        }
        visible = visible || !word.empty();
        start = end + 1;
    }
    m_lines.push_back(line);
}

void CCBMFontLayout::breakAnywhere(const Line& paragraph) {
    Line line;
    int width = 0;
    for (char32_t character : paragraph) {
        const Line tail(1, character);
        int extended = extend(width, line, tail);
        // A line takes its first character whatever its width, so a very narrow width still makes
        // progress.
        if (!line.empty() && extended > m_options.width) {
            m_lines.push_back(line);
            line.clear();
            if (character == U' ') {
                width = 0;
                continue;
            }
            // Measured again as the first of its line, where tracking and kerning do not apply.
            extended = measure(tail);
        }
        line += character;
        width = extended;
    }
    m_lines.push_back(line);
}

int CCBMFontLayout::advance(char32_t previous, char32_t current, bool first) const {
    const ccBMFontDef* def = m_font.glyph(current);
    if (!def) return 0;
    if (first) return def->xAdvance;
    // An advance of 10 with tracking 2 and kerning -1 gives 11. Adding in 64 bits keeps the sum
    // exact until it is clamped.
    const long long spaced = static_cast<long long>(def->xAdvance) + m_options.tracking + m_font.kerning(previous, current);
    return static_cast<int>(std::clamp<long long>(spaced, -kMaxAdvance, kMaxAdvance));
}

// Widths add up in 64 bits and saturate, so long texts with wide tracking
// cannot overflow.
int CCBMFontLayout::extend(int width, const Line& line, const Line& tail) const {
    long long sum = width;
    for (size_t i = 0; i < tail.size(); ++i) {
        // The 0 stands in when there is no previous character; advance then gets first as true and
        // does not look at it.
        const char32_t previous = i ? tail[i - 1] : (line.empty() ? 0 : line.back());
        sum += advance(previous, tail[i], line.empty() && i == 0);
    }
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int CCBMFontLayout::measure(const Line& line) const {
    return extend(0, Line(), line);
}

int CCBMFontLayout::visibleWidth(const Line& line) const {
    const size_t last = line.find_last_not_of(U' ');
    return last == Line::npos ? 0 : measure(line.substr(0, last + 1));
}

void CCBMFontLayout::place() {
    int widest = 0;
    for (const Line& line : m_lines)
        widest = std::max(widest, visibleWidth(line));
    // A line wider than the set width widens the label, so the spare space below does not turn
    // negative. With a width of 100, a line of 60 starts at 20 when centred and at 40 when
    // right-aligned.
    const float width = std::max(m_options.width, static_cast<float>(widest));
    const float lineHeight = static_cast<float>(m_font.getLineHeight());
    m_size = CCSize(width, lineHeight * m_lines.size());
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const float spare = width - static_cast<float>(visibleWidth(m_lines[i]));
        const float left = m_options.alignment == kCCTextAlignmentCenter  ? spare / 2
                           : m_options.alignment == kCCTextAlignmentRight ? spare
                                                                          : 0;
        // Positions count up from the bottom, so the first line has the highest top: three lines
        // of height 20 start at 60, 40 and 20.
        placeLine(m_lines[i], left, m_size.height - lineHeight * i);
    }
}

void CCBMFontLayout::placeLine(const Line& line, float left, float top) {
    float pen = left;
    for (size_t i = 0; i < line.size(); ++i) {
        const ccBMFontDef* def = m_font.glyph(line[i]);
        if (!def) continue;
        // Adds only tracking and kerning before the glyph; its own advance follows after it is
        // placed. With 10, 2 and -1 the pen moves 1 before and 10 after, the same 11 that extend
        // counted.
        pen += static_cast<float>(advance(i ? line[i - 1] : 0, line[i], i == 0) - def->xAdvance);
        const CCSize& size = def->rect.size;
        m_glyphs.push_back(
            {def, CCPoint(pen + def->xOffset + size.width / 2, top - def->yOffset - size.height / 2)});
        pen += static_cast<float>(def->xAdvance);
    }
}

} // namespace cocos2d
