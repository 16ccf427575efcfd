#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A running refill of one powerup: one unit each interval while the player
// owns fewer than maxCount.
struct QVPRefillTimer {
    // Seconds since 1970-01-01 UTC when the timer started.
    int64_t startTime = 0;
    int32_t interval = 0;
    uint32_t powerupId = 0;
    int32_t maxCount = 0;

    // now − startTime ≥ interval, for any saved values.
    bool isDue(int64_t now) const;
    // startTime + interval − now, brought into the range of int.
    int secondsLeft(int64_t now) const;

    // The saved item "powerupId:maxCount:interval:startTime".
    std::string toText() const;
    // Reads a saved item; a run of ":" is one separator. None when the item
    // holds fewer than four numbers.
    static std::optional<QVPRefillTimer> fromText(std::string_view text);
};
