/*
 * Turns the text of a bitmap font file into lookup tables for glyphs and kerning, and shares each
 * parsed font by its path. The text is read line by line: the tag picks a parser, readPairs splits
 * the rest into strings, and readNumber checks each number against a range. The first bad line
 * fails the whole file, so a half-read font does not reach the cache. Once cached, a font is
 * handed out as const.
 */
#include "CCBMFontConfiguration.h"

#include "CCImage.h"
#include "DebugLog.h"
#include "MediaFile.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <sstream>

namespace cocos2d {

namespace {

typedef std::unordered_map<std::string, std::string> Values;

// 16 MiB, the size limit handed to the file reader.
constexpr unsigned long kMaxFntSize = 16ul << 20;
constexpr long kMaxCodePoint = 0x10FFFF;
// Glyph offsets and advances beyond this are not a real font.
constexpr long kMaxMetric = 1 << 16;

// The map is created on the first call, so it does not depend on the initialisation order of other
// globals.
std::map<std::string, std::shared_ptr<const CCBMFontConfiguration>>& cachedConfigurations() {
    static std::map<std::string, std::shared_ptr<const CCBMFontConfiguration>> configurations;
    return configurations;
}

// Splits `key=value key="quoted value"` pairs after the tag.
Values readPairs(const std::string& line, size_t start) {
    Values values;
    size_t at = start;
    while (at < line.size()) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos) break;
        // Everything up to the equals sign is the key. A remainder without one ends the scan, and
        // the pairs read so far are kept.
        const size_t equals = line.find('=', at);
        if (equals == std::string::npos) break;
        const std::string key = line.substr(at, equals - at);
        size_t end;
        // Quotes let a value hold blanks: file="my font.png" id=0 gives file as my font.png and
        // then id as 0. A missing closing quote takes the rest of the line.
        if (equals + 1 < line.size() && line[equals + 1] == '"') {
            end = line.find('"', equals + 2);
            if (end == std::string::npos) end = line.size();
            values[key] = line.substr(equals + 2, end - equals - 2);
            // Steps past the closing quote. When there was none, this lands beyond the line's size
            // and the loop ends.
            ++end;
        } else {
            end = line.find_first_of(" \t", equals + 1);
            if (end == std::string::npos) end = line.size();
            values[key] = line.substr(equals + 1, end - equals - 1);
        }
        at = end;
    }
    return values;
}

// The whole value as a decimal integer within [low, high]; a missing key reads as 0.
bool readNumber(const Values& values, const char* key, long low, long high, long& number) {
    const auto found = values.find(key);
    if (found == values.end()) {
        number = 0;
        // A missing key is accepted only where the range contains 0, so optional fields need no
        // case of their own.
        return low <= 0 && 0 <= high;
    }
    const char* text = found->second.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    number = std::strtol(text, &end, 10);
    // An end equal to the start means no digits were read, and a character left at the end rejects
    // values such as 12px.
    return errno == 0 && end != text && *end == '\0' && number >= low && number <= high;
}

} // namespace

std::shared_ptr<const CCBMFontConfiguration>
CCBMFontConfiguration::configurationForFile(const std::string& fntFile) {
    auto& cache = cachedConfigurations();
    const auto found = cache.find(fntFile);
    if (found != cache.end()) return found->second;
    MediaFile file;
    if (!file.read(fntFile, kMaxFntSize, "CCBMFontConfiguration")) return nullptr;
    auto configuration = std::make_shared<CCBMFontConfiguration>();
    // A failed read or parse is not cached, so the next request for the same path tries the file
    // again.
    if (!configuration->parse(file.text(), fntFile)) return nullptr;
    cache[fntFile] = configuration;
    return configuration;
}

void CCBMFontConfiguration::purgeCachedConfigurations() {
    // Fonts still held through a shared pointer stay alive; a later request reads the file anew
    // and gives a separate object.
    cachedConfigurations().clear();
}

bool CCBMFontConfiguration::parse(const std::string& text, const std::string& fntFile) {
    m_fntFile = fntFile;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline strips the newline alone, so files with CRLF line ends would otherwise carry a
        // carriage return into the last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxLineLength) {
            debugLog("[CCBMFontConfiguration] - %s has a line longer than %zu characters", fntFile.c_str(),
                     kMaxLineLength);
            return false;
        }
        if (!parseLine(line)) return false;
    }
    // The line height starts at -1 and parseCommon stores only 0 or more, so a negative value here
    // means no common line was read.
    if (m_lineHeight < 0 || m_atlasName.empty()) {
        debugLog("[CCBMFontConfiguration] - %s has no common line or no page", fntFile.c_str());
        return false;
    }
    return true;
}

bool CCBMFontConfiguration::parseLine(const std::string& line) {
    const size_t tagEnd = line.find_first_of(" \t");
    const std::string tag = line.substr(0, tagEnd);
    // A line of a tag alone starts its pairs at the end of the line, which gives an empty set of
    // values.
    const size_t pairs = tagEnd == std::string::npos ? line.size() : tagEnd;
    if (tag == "common") return parseCommon(readPairs(line, pairs));
    if (tag == "page") return parsePage(readPairs(line, pairs));
    if (tag == "char") return parseChar(readPairs(line, pairs));
    if (tag == "kerning") return parseKerning(readPairs(line, pairs));
    // "info", "chars", "kernings" and blank lines carry nothing the layout needs.
    return true;
}

bool CCBMFontConfiguration::parseCommon(const Values& values) {
    long lineHeight = 0, pages = 0;
    // A missing page count reads as 0 and passes; the check for a page name in parse still demands
    // a page line.
    if (!readNumber(values, "lineHeight", 0, kMaxMetric, lineHeight) ||
        !readNumber(values, "pages", 0, 1, pages)) {
        debugLog("[CCBMFontConfiguration] - %s: bad line height or more than one page", m_fntFile.c_str());
        return false;
    }
    m_lineHeight = static_cast<int>(lineHeight);
    return true;
}

bool CCBMFontConfiguration::parsePage(const Values& values) {
    long id = 0;
    const auto file = values.find("file");
    if (!readNumber(values, "id", 0, 0, id) || file == values.end() || file->second.empty()) {
        debugLog("[CCBMFontConfiguration] - %s: bad page line", m_fntFile.c_str());
        return false;
    }
    // The image name is relative to the font file's folder: fonts/a.fnt with file a.png gives
    // fonts/a.png. Without a slash the name is used as it stands.
    const size_t slash = m_fntFile.find_last_of('/');
    m_atlasName =
        (slash == std::string::npos ? std::string() : m_fntFile.substr(0, slash + 1)) + file->second;
    return true;
}

bool CCBMFontConfiguration::parseChar(const Values& values) {
    const long side = CCImage::kMaxSide;
    long id, x, y, width, height, xOffset, yOffset, xAdvance, page;
    // The chain stops at the first bad field and leaves the later variables unset, so they may be
    // read only once valid is true.
    const bool valid = readNumber(values, "id", 0, kMaxCodePoint, id) &&
                       readNumber(values, "x", 0, side, x) && readNumber(values, "y", 0, side, y) &&
                       readNumber(values, "width", 0, side, width) &&
                       readNumber(values, "height", 0, side, height) &&
                       readNumber(values, "xoffset", -kMaxMetric, kMaxMetric, xOffset) &&
                       readNumber(values, "yoffset", -kMaxMetric, kMaxMetric, yOffset) &&
                       readNumber(values, "xadvance", -kMaxMetric, kMaxMetric, xAdvance) &&
                       readNumber(values, "page", 0, 0, page);
    // At the limit a line may still replace a glyph already known, since that does not grow the
    // table.
    if (!valid || (m_glyphs.size() >= kMaxGlyphs && !m_glyphs.count(id))) {
        debugLog("[CCBMFontConfiguration] - %s: bad char line or too many glyphs", m_fntFile.c_str());
        return false;
    }
    const auto charID = static_cast<unsigned int>(id);
    m_glyphs[charID] =
        ccBMFontDef{charID, CCRect(x, y, width, height), int(xOffset), int(yOffset), int(xAdvance)};
    return true;
}

bool CCBMFontConfiguration::parseKerning(const Values& values) {
    long first, second, amount;
    const bool valid = readNumber(values, "first", 0, kMaxCodePoint, first) &&
                       readNumber(values, "second", 0, kMaxCodePoint, second) &&
                       readNumber(values, "amount", -kMaxMetric, kMaxMetric, amount);
    // Unlike for glyphs, a full table refuses even a pair it already holds.
    if (!valid || m_kernings.size() >= kMaxKernings) {
        debugLog("[CCBMFontConfiguration] - %s: bad kerning line or too many kernings", m_fntFile.c_str());
        return false;
    }
    // The first code point fills the upper 32 bits and the second the lower, so order counts: 65
    // then 86 gives 279172874326, a different key from 86 then 65. kerning must build its key the
    // same way.
    m_kernings[(unsigned long long)first << 32 | (unsigned long long)second] = int(amount);
    return true;
}

const ccBMFontDef* CCBMFontConfiguration::glyph(unsigned int charID) const {
    const auto found = m_glyphs.find(charID);
    // The pointer refers into this font's table, so whoever keeps it must keep the font alive too.
    return found == m_glyphs.end() ? nullptr : &found->second;
}

int CCBMFontConfiguration::kerning(unsigned int first, unsigned int second) const {
    const auto found = m_kernings.find((unsigned long long)first << 32 | second);
    return found == m_kernings.end() ? 0 : found->second;
}

} // namespace cocos2d
