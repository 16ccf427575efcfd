/*
 * Checks text values: how they convert to numbers, flags and points, how they are built from
 * formats and raw bytes, and how they compare. The strings come from factory functions that leave
 * them to the autorelease pool. The fixture empties that pool after each test, so a string must
 * not be used beyond the test that made it.
 */
#include "CCString.h"

#include "CCPoolManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace cocos2d;

class CCStringTest : public testing::Test {
protected:
    // No director loop runs here to drain the pool between tests.
    void TearDown() override { CCPoolManager::sharedPoolManager()->finalize(); }
};

// One input with its expected readings. The float result has no column: it is the double rounded
// to float.
struct Conversion {
    const char* text;
    int intValue;
    unsigned int uintValue;
    double doubleValue;
    bool boolValue;
};

TEST_F(CCStringTest, ConvertsTextAsTheCLibraryReadsItsLeadingNumber) {
    // Integers stop at the first character that does not fit, so "+2.5e2" is 2 while the double
    // reads 250. A negative text wraps as unsigned: 2^32 - 7 = 4294967289. Values too large stick
    // at the type's maximum. The flag looks at the text, not the number: empty, "0" and "false"
    // are false, yet "0.0" and "abc" are true.
    const Conversion table[] = {
        {"", 0, 0u, 0.0, false},
        {"0", 0, 0u, 0.0, false},
        {"false", 0, 0u, 0.0, false},
        {"true", 0, 0u, 0.0, true},
        {"1", 1, 1u, 1.0, true},
        {"  42abc", 42, 42u, 42.0, true},
        {"-7", -7, 4294967289u, -7.0, true},
        {"3.75", 3, 3u, 3.75, true},
        {"+2.5e2", 2, 2u, 250.0, true},
        {"4294967295", 2147483647, 4294967295u, 4294967295.0, true},
        {"99999999999999999999", 2147483647, 4294967295u, 1e20, true},
        {"abc", 0, 0u, 0.0, true},
        {"0.0", 0, 0u, 0.0, true},
    };
    for (const Conversion& row : table) {
        const CCString* string = CCString::create(row.text);
        EXPECT_EQ(string->intValue(), row.intValue) << row.text;
        EXPECT_EQ(string->uintValue(), row.uintValue) << row.text;
        EXPECT_DOUBLE_EQ(string->doubleValue(), row.doubleValue) << row.text;
        EXPECT_FLOAT_EQ(string->floatValue(), static_cast<float>(row.doubleValue)) << row.text;
        EXPECT_EQ(string->boolValue(), row.boolValue) << row.text;
    }
}

TEST_F(CCStringTest, ReadsPointsInTheBracesForm) {
    EXPECT_EQ(CCString::create("{1.5,-2}")->pointValue(), CCPoint(1.5f, -2.0f));
    EXPECT_EQ(CCString::createWithFormat("{%f,%f}", 3.0, 4.25)->pointValue(), CCPoint(3.0f, 4.25f));
    EXPECT_EQ(CCString::create("")->pointValue(), CCPointZero);
    // Without braces the text is not a point, and the result is zero rather than a partial
    // reading.
    EXPECT_EQ(CCString::create("1,2")->pointValue(), CCPointZero);
}

TEST_F(CCStringTest, FormatsTextOfAnyLength) {
    EXPECT_EQ(CCString::createWithFormat("%u", 4000000000u)->m_sString, "4000000000");
    EXPECT_EQ(CCString::createWithFormat("{{%.2f,%.2f},{%.2f,%.2f}}", 1.0, -2.5, 3.126, 4.0)->m_sString,
              "{{1.00,-2.50},{3.13,4.00}}");
    // 5000 characters plus the two brackets must arrive uncut, so the result cannot be limited to
    // a small fixed buffer.
    const std::string longText(5000, 'q');
    const CCString* formatted = CCString::createWithFormat("<%s>", longText.c_str());
    EXPECT_EQ(formatted->length(), 5002u);
    EXPECT_EQ(formatted->m_sString, "<" + longText + ">");
    EXPECT_EQ(CCString::createWithFormat("%s", "")->length(), 0u);
}

TEST_F(CCStringTest, ComparesByText) {
    const unsigned char bytes[] = {'a', 'b', 'c'};
    // The array has no terminating zero, so the length must come from the size argument.
    const CCString* data = CCString::createWithData(bytes, sizeof bytes);
    EXPECT_EQ(data->compare("abc"), 0);
    EXPECT_LT(data->compare("abd"), 0);
    // Null sorts before the text, yet isEqual below simply answers false for it.
    EXPECT_GT(data->compare(nullptr), 0);
    EXPECT_TRUE(data->isEqual(CCString::create("abc")));
    EXPECT_FALSE(data->isEqual(CCString::create("ab")));
    EXPECT_FALSE(data->isEqual(nullptr));
    // With null data the stated length of 10 is ignored.
    EXPECT_EQ(CCString::createWithData(nullptr, 10)->length(), 0u);
}
