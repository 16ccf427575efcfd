/*
 * Wraps a std::string as an autoreleased engine object and converts it to numbers on demand. The
 * integer conversions share one long long parse and then clamp it to their own range; floatValue
 * goes through doubleValue.
 */
#include "CCString.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace cocos2d {

namespace {

locale_t cLocale() {
    // Created on first use and kept for the whole process, so a comma-decimal process locale
    // cannot change how "1.5" is read.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// The leading integer, clamped to the range of long long.
long long leadingInteger(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

long long clamp(long long value, long long low, long long high) {
    return value < low ? low : (value > high ? high : value);
}

} // namespace

CCString* CCString::create(const std::string& text) {
    CCString* string = new CCString(text);
    string->autorelease();
    return string;
}

CCString* CCString::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it gets a copy and the second pass reads
    // the original.
    va_list measuring;
    va_copy(measuring, args);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length));
        // The size passed includes the terminating zero, which lands just past the text's last
        // character.
        std::vsnprintf(&text[0], text.size() + 1, format, args);
    }
    va_end(args);
    return create(text);
}

CCString* CCString::createWithData(const unsigned char* data, unsigned long length) {
    if (!data) return create(std::string());
    // The length rules here, so zero bytes inside the data are kept, though compare and the
    // numeric conversions stop at the first one.
    return create(std::string(reinterpret_cast<const char*>(data), length));
}

int CCString::compare(const char* text) const {
    return std::strcmp(m_sString.c_str(), text ? text : "");
}

bool CCString::isEqual(const CCObject* other) const {
    const CCString* string = dynamic_cast<const CCString*>(other);
    return string && string->m_sString == m_sString;
}

int CCString::intValue() const {
    return static_cast<int>(clamp(leadingInteger(m_sString), INT_MIN, INT_MAX));
}

unsigned int CCString::uintValue() const {
    // The low bound is INT_MIN so that negatives survive to the cast: "-1" gives 4294967295, and
    // "5000000000" is clamped to that same value.
    return static_cast<unsigned int>(clamp(leadingInteger(m_sString), INT_MIN, UINT_MAX));
}

float CCString::floatValue() const {
    return static_cast<float>(doubleValue());
}

double CCString::doubleValue() const {
    return strtod_l(m_sString.c_str(), nullptr, cLocale());
}

bool CCString::boolValue() const {
    return !m_sString.empty() && m_sString != "0" && m_sString != "false";
}

CCPoint CCString::pointValue() const {
    return CCPointFromString(m_sString.c_str());
}

} // namespace cocos2d
