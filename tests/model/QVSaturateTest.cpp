/*
 * Pins down how doubles become integers: qvSaturate cuts off the fraction and clamps to the target
 * type's range, and qvFrameIndex wraps a frame number into a frame count. Both tests walk a table
 * that includes infinities, NaN and huge values, for which a plain C++ cast to a type too small
 * for them would be undefined behaviour.
 */
#include "model/QVSaturate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(QVSaturateTest, TruncatesTowardZeroAndClampsToTheTargetRange) {
    struct Case {
        double value;
        int32_t asInt;
        uint32_t asUInt;
        int64_t asInt64;
        uint8_t asByte;
    };
    // Infinities end at the limits of the type, but NaN of either sign gives 0. 4294967295.5 is no
    // overflow for uint32, since dropping the fraction leaves exactly the maximum.
    const Case cases[] = {
        {0.0, 0, 0u, 0, 0},
        {2.9, 2, 2u, 2, 2},
        {-0.5, 0, 0u, 0, 0},
        {-2.9, -2, 0u, -2, 0},
        {255.5, 255, 255u, 255, 255},
        {256.0, 256, 256u, 256, 255},
        {2147483647.0, 2147483647, 2147483647u, 2147483647, 255},
        {2147483648.0, 2147483647, 2147483648u, 2147483648, 255},
        {-2147483649.0, -2147483647 - 1, 0u, -2147483649, 0},
        {4294967295.5, 2147483647, 4294967295u, 4294967295, 255},
        {1e300, 2147483647, 4294967295u, std::numeric_limits<int64_t>::max(), 255},
        {-1e300, -2147483647 - 1, 0u, std::numeric_limits<int64_t>::min(), 0},
        {kInfinity, 2147483647, 4294967295u, std::numeric_limits<int64_t>::max(), 255},
        {-kInfinity, -2147483647 - 1, 0u, std::numeric_limits<int64_t>::min(), 0},
        {kNaN, 0, 0u, 0, 0},
        {-kNaN, 0, 0u, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qvSaturate<int32_t>(c.value), c.asInt) << c.value;
        EXPECT_EQ(qvSaturate<uint32_t>(c.value), c.asUInt) << c.value;
        EXPECT_EQ(qvSaturate<int64_t>(c.value), c.asInt64) << c.value;
        EXPECT_EQ(qvSaturate<uint8_t>(c.value), c.asByte) << c.value;
    }
}

TEST(QVSaturateTest, FrameIndexLoopsOverTheFramesAndFallsBackToTheFirst) {
    struct Case {
        double index;
        std::size_t frameCount;
        std::size_t frame;
    };
    // Negative and non-finite indexes give frame 0, and so does a count of 0, which has no frame
    // at all. 4294967297 of 3 frames is 2; cut to 32 bits first, it would be 1. 1e19 lies above
    // the int64 maximum and still wraps properly, to 3 of 7.
    const Case cases[] = {
        {0.0, 4, 0},          {3.99, 4, 3},  {4.0, 4, 0},  {9.5, 4, 1},        {-0.5, 4, 0},
        {-7.0, 4, 0},         {kNaN, 4, 0},  {kInfinity, 4, 0}, {-kInfinity, 4, 0}, {5.0, 0, 0},
        {5.0, 1, 0},          {4294967297.0, 3, 2},       {1e19, 7, 3},      {1e19, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qvFrameIndex(c.index, c.frameCount), c.frame) << c.index << " of " << c.frameCount;
    }
}

}  // namespace
