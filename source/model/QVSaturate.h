#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

// A package number as an integer of type Int, truncated toward zero: NaN gives
// 0 and values beyond the type's range give its nearest bound.
template <class Int>
Int qvSaturate(double value) {
    static_assert(std::is_integral_v<Int>, "qvSaturate converts to integers");
    constexpr Int lowest = std::numeric_limits<Int>::min();
    constexpr Int highest = std::numeric_limits<Int>::max();
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(lowest)) {
        return lowest;
    }
    // The bound may round up to the next power of two as a double; anything
    // below it converts exactly.
    if (value >= static_cast<double>(highest)) {
        return highest;
    }
    return static_cast<Int>(value);
}

// The frame shown at a fractional frame position of a looping sequence:
// frame 0 for a negative or not finite position or no frames, otherwise the
// truncated position modulo the frame count, reduced before converting so that
// no size of position overflows.
inline std::size_t qvFrameIndex(double index, std::size_t frameCount) {
    if (frameCount == 0 || !std::isfinite(index) || index < 0) {
        return 0;
    }
    return qvSaturate<std::size_t>(std::fmod(index, static_cast<double>(frameCount)));
}
