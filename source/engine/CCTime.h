#pragma once

namespace cocos2d {

struct cc_timeval {
    long tv_sec;  // seconds
    long tv_usec; // microseconds, 0..999999
};

// The wall clock. The second argument is ignored. Returns 0, or -1 when tv is null.
int gettimeofday(cc_timeval* tv, void* tz);

class CCTime {
public:
    static int gettimeofdayCocos2d(cc_timeval* tv, void* tz) { return gettimeofday(tv, tz); }
    // end − start in milliseconds; 0 when either is null.
    static double timersubCocos2d(const cc_timeval* start, const cc_timeval* end);
};

} // namespace cocos2d
