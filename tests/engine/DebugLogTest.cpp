/*
 * Captures standard error around each debugLog call and compares the whole output, so a missing
 * newline or an extra line fails too.
 */
#include "DebugLog.h"

#include <gtest/gtest.h>

#include <string>

TEST(DebugLog, WritesOneFormattedLineToStandardError) {
    testing::internal::CaptureStderr();
    debugLog("[%s] - %d items", "QVModelController", 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[QVModelController] - 3 items\n");
}

TEST(DebugLog, CutsLongTextTo254Characters) {
    const std::string longText(1000, 'x');
    testing::internal::CaptureStderr();
    // 1000 characters go in and 254 come out; the newline is added after the cut.
    debugLog("%s", longText.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(254, 'x') + "\n");
}

TEST(DebugLog, PrintsPercentSignsOfArgumentsAsTheyStand) {
    testing::internal::CaptureStderr();
    debugLog("%s", "100%d %s");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "100%d %s\n");
}
