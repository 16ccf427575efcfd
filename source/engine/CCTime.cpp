/*
 * Reads the system clock as seconds and microseconds and measures the gap between two such
 * readings.
 */
#include "CCTime.h"

#include <chrono>

namespace cocos2d {

int gettimeofday(cc_timeval* tv, void* /*tz*/) {
    if (!tv) return -1;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    tv->tv_sec = static_cast<long>(us / 1000000);
    tv->tv_usec = static_cast<long>(us % 1000000);
    return 0;
}

double CCTime::timersubCocos2d(const cc_timeval* start, const cc_timeval* end) {
    if (!start || !end) return 0.0;
    // The microsecond part may be negative and still adds up: from 1 s 900000 µs to 2 s 100000 µs
    // is 1000 − 800 = 200 ms.
    return (static_cast<double>(end->tv_sec) - static_cast<double>(start->tv_sec)) * 1000.0 +
           (static_cast<double>(end->tv_usec) - static_cast<double>(start->tv_usec)) / 1000.0;
}

} // namespace cocos2d
