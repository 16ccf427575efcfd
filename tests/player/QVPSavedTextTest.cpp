/*
 * Checks the text helpers for saved progress: splitting a text into items, names and fields, and
 * reading and writing the numbers inside them. The rules tested are that damaged input gives a
 * default, a limit or a refusal, and that written numbers can be read back.
 */
#include "player/QVPSavedText.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <climits>
#include <cmath>

using ::testing::ElementsAre;

namespace {

using namespace QVPSavedText;

TEST(QVPSavedTextTest, ItemsAreTheNonEmptyPiecesBetweenSemicolons) {
    EXPECT_THAT(splitItems(""), ElementsAre());
    EXPECT_THAT(splitItems(";;a:1;;b;"), ElementsAre("a:1", "b"));
}

// Names may contain colons themselves, so the split is made at the last one. An item without a
// colon is all name.
TEST(QVPSavedTextTest, ANameEndsAtTheLastColon) {
    const struct {
        const char* item;
        const char* name;
        const char* values;
    } cases[] = {
        {"World 1:12.5 250", "World 1", "12.5 250"},
        {"Level 1: Forest:1", "Level 1: Forest", "1"},
        {"b", "b", ""},
        {":0", "", "0"},
        {"a:", "a", ""},
    };
    for (const auto& c : cases) {
        const NamedItem named = splitNamed(c.item);
        EXPECT_EQ(named.name, c.name) << c.item;
        EXPECT_EQ(named.values, c.values) << c.item;
    }
}

TEST(QVPSavedTextTest, FieldsSplitAtEachColonOrAtRunsOfThem) {
    // With false an empty field keeps its position; with true a run of colons counts as one
    // separator and a trailing colon adds no field.
    EXPECT_THAT(splitFields("12::3", false), ElementsAre("12", "", "3"));
    EXPECT_THAT(splitFields("12::3:", true), ElementsAre("12", "3"));
    EXPECT_THAT(splitFields("", true), ElementsAre());
}

TEST(QVPSavedTextTest, FloatsAreWrittenWithEightDigitsAndNonFiniteOnesAsZero) {
    const std::pair<float, const char*> cases[] = {
        {12.5f, "12.5"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {-30.0f, "-30"},
        {123456789.0f, "1.2345679e+08"},
        {1e-45f, "1.4012985e-45"},
        {NAN, "0"},
        {INFINITY, "0"},
        {-INFINITY, "0"},
    };
    for (const auto& [value, text] : cases) {
        std::string written;
        appendFloat(written, value);
        EXPECT_EQ(written, text);
    }
}

TEST(QVPSavedTextTest, NumbersAreReadInOrderUntilOneCannotBeRead) {
    // The five float reads use up the text to 1.4012985e-45, with nan, inf and the too large 1e999
    // giving 0. The integer reads then saturate twice, read 7 and stop at x.
    NumberReader reader("  +1.5 nan inf 1e999 1.4012985e-45 99999999999 -99999999999 +7 x 8");
    float floats[5] = {9, 9, 9, 9, 9};
    for (float& value : floats) {
        EXPECT_TRUE(reader.read(value));
    }
    EXPECT_THAT(floats, ElementsAre(1.5f, 0.0f, 0.0f, 0.0f, 1e-45f));
    int32_t integers[4] = {9, 9, 9, 9};
    EXPECT_TRUE(reader.read(integers[0]));
    EXPECT_TRUE(reader.read(integers[1]));
    EXPECT_TRUE(reader.read(integers[2]));
    EXPECT_FALSE(reader.read(integers[3]));
    EXPECT_THAT(integers, ElementsAre(INT_MAX, INT_MIN, 7, 9));
    // The reader does not skip x to reach the 8, and a failed read leaves its target at 9.
    float after = 9;
    EXPECT_FALSE(reader.read(after));
    EXPECT_EQ(after, 9);
}

TEST(QVPSavedTextTest, WholeNumbersSaturateToTheirType) {
    EXPECT_EQ(parseInteger<int32_t>("99999999999999999999999"), INT_MAX);
    EXPECT_EQ(parseInteger<int64_t>("-99999999999999999999999"), LLONG_MIN);
    // A negative text for an unsigned type is held at 0 instead of wrapping to the maximum.
    EXPECT_EQ(parseInteger<uint32_t>("-1"), 0u);
    EXPECT_EQ(parseInteger<uint32_t>("4294967296"), UINT32_MAX);
    EXPECT_EQ(parseInteger<int32_t>(" 12abc"), 12);
    EXPECT_EQ(parseInteger<int32_t>(""), std::nullopt);
    EXPECT_EQ(parseInteger<int32_t>("-"), std::nullopt);
}

TEST(QVPSavedTextTest, AnItemWhoseNameHoldsASemicolonIsLeftOutWithALogLine) {
    ItemWriter writer;
    ASSERT_TRUE(writer.beginItem("a:b"));
    writer.addInteger(1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writer.beginItem("x;y"));
    // This number belongs to the refused item and must vanish; it must not be appended to "a:b:1",
    // the last accepted item.
    writer.addInteger(2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("x;y"), std::string::npos);
    ASSERT_TRUE(writer.beginItem(""));
    writer.addFloat(0.5f);
    writer.addInteger(-1);
    EXPECT_EQ(writer.take(), "a:b:1;:0.5 -1");
}

TEST(QVPSavedTextTest, IdValueItemsNeedTwoNumbers) {
    // The id is unsigned and the value signed: 4294967295 is the largest 32-bit id.
    EXPECT_EQ(formatIdValue(4294967295u, -1), "4294967295:-1");
    const auto read = parseIdValue("4294967295:-1");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, 4294967295u);
    EXPECT_EQ(read->value, -1);
    for (const char* shortItem : {"", "5", "5:", ":5", "a:b"}) {
        EXPECT_FALSE(parseIdValue(shortItem)) << shortItem;
    }
}

} // namespace
