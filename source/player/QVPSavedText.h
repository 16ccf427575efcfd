#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The texts the saved progress keeps: items joined by ";". A named item is a
// name, ":" and its values; the name ends at the item's last ":", so a name may
// hold ":". Floats are written with 8 significant digits in general notation,
// whatever the locale. Saved texts are outside input: numbers that do not fit
// saturate, and nothing in one item spills into the next.
namespace QVPSavedText {

// The non-empty items of a text, in order.
std::vector<std::string_view> splitItems(std::string_view text);

struct NamedItem {
    std::string_view name;
    std::string_view values;
};
// Splits at the last ":"; an item without one is all name and no values.
NamedItem splitNamed(std::string_view item);

// The fields of an item between ":"; with mergeRuns a run of ":" is one
// separator and no field is empty.
std::vector<std::string_view> splitFields(std::string_view item, bool mergeRuns);

// A whole number at the start of the text (after blanks and one "+"); a
// number beyond the range of long long gives its nearest bound; none when the
// text does not start with a number. end, when given, gets where it stops.
std::optional<long long> parseLong(std::string_view text, const char** end = nullptr);

// The value brought into the range of Int.
template <class Int> Int saturateTo(long long value) {
    static_assert(std::is_integral_v<Int> && sizeof(Int) <= sizeof(long long), "integers only");
    if constexpr (std::is_unsigned_v<Int>) {
        if (value < 0) {
            return 0;
        }
        if (static_cast<unsigned long long>(value) > std::numeric_limits<Int>::max()) {
            return std::numeric_limits<Int>::max();
        }
    } else {
        if (value < static_cast<long long>(std::numeric_limits<Int>::min())) {
            return std::numeric_limits<Int>::min();
        }
        if (value > static_cast<long long>(std::numeric_limits<Int>::max())) {
            return std::numeric_limits<Int>::max();
        }
    }
    return static_cast<Int>(value);
}

// A field read as a whole number of type Int, saturating.
template <class Int> std::optional<Int> parseInteger(std::string_view text) {
    const std::optional<long long> value = parseLong(text);
    return value ? std::optional<Int>(saturateTo<Int>(*value)) : std::nullopt;
}

// An "id:value" item, as the inventory and the characters keep them.
struct IdValue {
    uint32_t id;
    int32_t value;
};
std::string formatIdValue(uint32_t id, int32_t value);
// None when the item holds fewer than two numbers between ":".
std::optional<IdValue> parseIdValue(std::string_view item);

// Reads the numbers of one item's values in order, separated by white space.
// Once a number cannot be read, that read and every later one fail and leave
// their target as it was.
class NumberReader {
public:
    explicit NumberReader(std::string_view values) : mRest(values) {}

    // A number that is not a finite float reads as 0.
    bool read(float& value);
    // A number beyond the range of int32_t reads as its nearest bound.
    bool read(int32_t& value);

private:
    bool skipBlanks();

    std::string_view mRest;
    bool mFailed = false;
};

// Builds a text of named items. A name holding ";" would turn into other
// items when read, so such an item is left out with a log line.
class ItemWriter {
public:
    // Starts an item; false when the item is left out (its values go nowhere).
    bool beginItem(std::string_view name);
    // Appends a value to the current item, after a blank unless it is the first.
    void addFloat(float value);
    void addInteger(long long value);

    std::string take() { return std::move(mText); }

private:
    void separate();

    std::string mText;
    bool mSkipping = false;
    bool mFirstValue = true;
};

// A float as the C library's "%.8g" writes it; a value that is not finite as 0.
void appendFloat(std::string& text, float value);
void appendInteger(std::string& text, long long value);

} // namespace QVPSavedText
