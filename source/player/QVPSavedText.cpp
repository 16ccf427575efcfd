/*
 * Reads and writes the text form of saved tables: items separated by ";", each a name or number, a
 * ":" and its values. The split functions cut a text into views, which NumberReader and the parse
 * functions turn into numbers; ItemWriter builds such a text item by item. Numbers go through
 * from_chars and to_chars, so the locale has no effect on the format. The views point into the
 * caller's text, which must outlive them.
 */
#include "player/QVPSavedText.h"

#include "DebugLog.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

namespace QVPSavedText {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* skipBlanks(const char* begin, const char* end) {
    while (begin < end && isBlank(*begin)) {
        ++begin;
    }
    return begin;
}

// Decimal numbers may carry a "+", as stream extraction allows.
const char* skipPlus(const char* begin, const char* end) {
    return begin < end && *begin == '+' ? begin + 1 : begin;
}

// A float at the start of [begin, end). A number outside the float range is
// read through a double, so that the smallest floats written come back.
std::optional<float> parseFloat(const char* begin, const char* end, const char** stop) {
    begin = skipPlus(begin, end);
    float value = 0;
    std::from_chars_result result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        double wide = 0;
        result = std::from_chars(begin, end, wide);
        // Beyond a float's range counts as not finite.
        value = result.ec == std::errc() && std::fabs(wide) <= FLT_MAX ? static_cast<float>(wide) : 0.0f;
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    *stop = result.ptr;
    // "inf" and "nan" parse without an error, so they are turned into 0 here; the stop is already
    // set and the reader moves past them.
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

// Empty items are dropped, so "a:1;;b:0;" gives just "a:1" and "b:0", and an empty text gives
// none.
std::vector<std::string_view> splitItems(std::string_view text) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t stop = text.find(';', start);
        if (stop == std::string_view::npos) {
            stop = text.size();
        }
        if (stop > start) {
            items.push_back(text.substr(start, stop - start));
        }
        start = stop + 1;
    }
    return items;
}

NamedItem splitNamed(std::string_view item) {
    // The last colon splits, so a name may hold colons itself: "a:b:1" is the name "a:b" with the
    // value "1". Without a colon the whole item is the name.
    const std::size_t colon = item.rfind(':');
    if (colon == std::string_view::npos) {
        return {item, {}};
    }
    return {item.substr(0, colon), item.substr(colon + 1)};
}

std::vector<std::string_view> splitFields(std::string_view item, bool mergeRuns) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t stop = item.find(':', start);
        if (stop == std::string_view::npos) {
            stop = item.size();
        }
        // For "7::5" merging gives "7" and "5"; otherwise an empty field stays between them, so
        // that later fields keep their index. An empty item gives no field when merging and one
        // empty field when not.
        if (!mergeRuns || stop > start) {
            fields.push_back(item.substr(start, stop - start));
        }
        if (stop == item.size()) {
            return fields;
        }
        start = stop + 1;
    }
}

std::optional<long long> parseLong(std::string_view text, const char** end) {
    const char* textEnd = text.data() + text.size();
    const char* begin = skipPlus(skipBlanks(text.data(), textEnd), textEnd);
    long long value = 0;
    const std::from_chars_result result = std::from_chars(begin, textEnd, value);
    if (result.ec == std::errc::result_out_of_range) {
        // An overflowing number becomes the nearest limit instead of failing. The parser has still
        // passed all its digits, so the end reported below lies behind the whole number.
        value = *begin == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    if (end) {
        *end = result.ptr;
    }
    return value;
}

std::string formatIdValue(uint32_t id, int32_t value) {
    std::string text;
    appendInteger(text, id);
    text += ':';
    appendInteger(text, value);
    return text;
}

std::optional<IdValue> parseIdValue(std::string_view item) {
    // Runs are not merged, so a missing id can't let the value slip into its place. Fields after
    // the second are ignored.
    const std::vector<std::string_view> fields = splitFields(item, false);
    if (fields.size() < 2) {
        return std::nullopt;
    }
    const std::optional<uint32_t> id = parseInteger<uint32_t>(fields[0]);
    const std::optional<int32_t> value = parseInteger<int32_t>(fields[1]);
    if (!id || !value) {
        return std::nullopt;
    }
    return IdValue{*id, *value};
}

// On failure the value is left untouched, so a caller's default survives. Only the number is
// consumed: in "12 x" the first read gives 12 and the second fails at "x".
bool NumberReader::read(float& value) {
    if (!skipBlanks()) {
        return false;
    }
    const char* stop = nullptr;
    const std::optional<float> number = parseFloat(mRest.data(), mRest.data() + mRest.size(), &stop);
    if (!number) {
        mFailed = true;
        return false;
    }
    value = *number;
    mRest.remove_prefix(static_cast<std::size_t>(stop - mRest.data()));
    return true;
}

bool NumberReader::read(int32_t& value) {
    if (!skipBlanks()) {
        return false;
    }
    const char* stop = nullptr;
    const std::optional<long long> number = parseLong(mRest, &stop);
    if (!number) {
        mFailed = true;
        return false;
    }
    value = saturateTo<int32_t>(*number);
    mRest.remove_prefix(static_cast<std::size_t>(stop - mRest.data()));
    return true;
}

bool NumberReader::skipBlanks() {
    // The qualified name is needed: inside the class, the member of the same name hides the free
    // function.
    const char* begin = QVPSavedText::skipBlanks(mRest.data(), mRest.data() + mRest.size());
    mRest.remove_prefix(static_cast<std::size_t>(begin - mRest.data()));
    if (mRest.empty()) {
        mFailed = true;
    }
    // Failure is sticky: after running out of text or meeting something that is no number, each
    // later read fails too.
    return !mFailed;
}

bool ItemWriter::beginItem(std::string_view name) {
    // A ";" in the name would cut the item in two when read back. The flag also drops the values
    // added until the next beginItem, so a caller may ignore the answer.
    mSkipping = name.find(';') != std::string_view::npos;
    if (mSkipping) {
        debugLog("[QVPSavedText] - an item whose name holds \";\" is not saved: %.*s",
                 static_cast<int>(name.size()), name.data());
        return false;
    }
    // Each item written holds at least its ":", so any text means one came before.
    if (!mText.empty()) {
        mText += ';';
    }
    mText.append(name);
    mText += ':';
    mFirstValue = true;
    return true;
}

void ItemWriter::addFloat(float value) {
    if (!mSkipping) {
        separate();
        appendFloat(mText, value);
    }
}

void ItemWriter::addInteger(long long value) {
    if (!mSkipping) {
        separate();
        appendInteger(mText, value);
    }
}

void ItemWriter::separate() {
    // The first value follows the ":" directly and later ones get a blank before them: the item a
    // with the values 1 and 2 becomes "a:1 2".
    if (!mFirstValue) {
        mText += ' ';
    }
    mFirstValue = false;
}

void appendFloat(std::string& text, float value) {
    char digits[32];
    // Infinity and NaN are written as 0, matching what parseFloat makes of them.
    const double finite = std::isfinite(value) ? value : 0.0;
    text.append(digits,
                std::to_chars(digits, digits + sizeof digits, finite, std::chars_format::general, 8).ptr);
}

void appendInteger(std::string& text, long long value) {
    // Enough for the longest 64-bit number, 19 digits and a sign, so to_chars can't run out of
    // room.
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

} // namespace QVPSavedText
