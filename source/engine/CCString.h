#pragma once

#include "CCObject.h"
#include "CCPoint.h"

#include <string>

namespace cocos2d {

// A text as an engine object. The numeric conversions read the leading number
// as the C library does, in the "C" locale whatever the process locale; text
// without a number gives 0.
class CCString : public CCObject {
public:
    CCString() = default;
    explicit CCString(const std::string& text) : m_sString(text) {}

    static CCString* create(const std::string& text);
    // printf-style, any length; a broken format gives an empty text.
    static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The bytes as they stand; null data gives an empty text.
    static CCString* createWithData(const unsigned char* data, unsigned long length);

    const char* getCString() const { return m_sString.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(m_sString.length()); }
    // Like strcmp; null compares as the empty text.
    int compare(const char* text) const;
    // True for a CCString with the same text.
    bool isEqual(const CCObject* other) const override;

    int intValue() const;
    // Negative numbers wrap as a C cast of them does.
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for "", "0" and "false"; true for any other text.
    bool boolValue() const;
    // The point of a "{x,y}" text; other text gives (0, 0).
    CCPoint pointValue() const;

    std::string m_sString;
};

} // namespace cocos2d
