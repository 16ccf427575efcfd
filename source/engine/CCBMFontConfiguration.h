#pragma once

#include "CCGeometry.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace cocos2d {

// One glyph of a bitmap font: its rectangle in the page image (pixels),
// where it sits from the pen (x right, y down from the line top) and how far
// the pen moves on.
struct ccBMFontDef {
    unsigned int charID;
    CCRect rect;
    int xOffset;
    int yOffset;
    int xAdvance;
};

// A bitmap font read from a text ".fnt" file: lines of a tag ("info",
// "common", "page", "chars", "char", "kernings", "kerning") and key=value
// pairs. One page image is supported. Files come from packages, so
// lines, glyph counts and values are bounded and anything else is refused.
class CCBMFontConfiguration {
public:
    static constexpr size_t kMaxLineLength = 4096;
    static constexpr size_t kMaxGlyphs = 65536;
    static constexpr size_t kMaxKernings = 1 << 20;

    // The font of the file, read once and then shared; null with a log line
    // when the file is missing or broken.
    static std::shared_ptr<const CCBMFontConfiguration> configurationForFile(const std::string& fntFile);
    static void purgeCachedConfigurations();

    // Reads the text of a font file; fntFile names it in log lines and
    // locates the page image beside it.
    bool parse(const std::string& text, const std::string& fntFile);

    int getLineHeight() const { return m_lineHeight; }
    // The page image's path.
    const std::string& getAtlasName() const { return m_atlasName; }
    // The glyph of the code point, or null.
    const ccBMFontDef* glyph(unsigned int charID) const;
    // Extra pen movement between the two code points (0 when none).
    int kerning(unsigned int first, unsigned int second) const;

private:
    bool parseLine(const std::string& line);
    bool parseCommon(const std::unordered_map<std::string, std::string>& values);
    bool parsePage(const std::unordered_map<std::string, std::string>& values);
    bool parseChar(const std::unordered_map<std::string, std::string>& values);
    bool parseKerning(const std::unordered_map<std::string, std::string>& values);

    std::string m_fntFile;
    int m_lineHeight = -1;
    std::string m_atlasName;
    std::unordered_map<unsigned int, ccBMFontDef> m_glyphs;
    std::unordered_map<unsigned long long, int> m_kernings;
};

} // namespace cocos2d
