/*
 * Checks the random number generator and the time helpers. The generator is one sequence shared by
 * all threads, so each random test seeds it first and does not depend on what ran before.
 */
#include "CCRandom.h"
#include "CCTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

TEST(CCRandom, KnownSequenceForSeed) {
    seedRandom15(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected)
        EXPECT_EQ(random15(), e);
    seedRandom15(1);
    EXPECT_EQ(random15(), 41);
}

TEST(CCRandom, StaysInRange) {
    seedRandom15(12345);
    int lo = RANDOM15_MAX, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const int r = random15();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, RANDOM15_MAX);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        const float u = CCRANDOM_0_1();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        const float v = CCRANDOM_MINUS1_1();
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
    // With a fixed seed, reaching both ends of the range is repeatable and not a matter of luck.
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, RANDOM15_MAX);
}

TEST(CCRandom, ThreadsDrawDistinctSteps) {
    // Every step of the sequence is taken exactly once: two threads together
    // draw the same multiset of values as one thread alone.
    constexpr int kPerThread = 20000;
    seedRandom15(7);
    std::multiset<int> single;
    for (int i = 0; i < 2 * kPerThread; ++i)
        single.insert(random15());
    seedRandom15(7);
    std::vector<int> a, b;
    std::thread other([&] {
        for (int i = 0; i < kPerThread; ++i)
            b.push_back(random15());
    });
    for (int i = 0; i < kPerThread; ++i)
        a.push_back(random15());
    // The other thread writes b until it is joined, so b may be read only after this.
    other.join();
    std::multiset<int> both(a.begin(), a.end());
    both.insert(b.begin(), b.end());
    // How the threads interleave varies from run to run, so order is ignored; a step lost or taken
    // twice would still change the counts.
    EXPECT_EQ(both, single);
}

TEST(CCTime, WallClockAndDifference) {
    cc_timeval t0{}, t1{};
    ASSERT_EQ(gettimeofday(&t0, nullptr), 0);
    EXPECT_GT(t0.tv_sec, 1600000000L);
    EXPECT_GE(t0.tv_usec, 0L);
    EXPECT_LT(t0.tv_usec, 1000000L);
    ASSERT_EQ(CCTime::gettimeofdayCocos2d(&t1, nullptr), 0);
    EXPECT_GE(CCTime::timersubCocos2d(&t0, &t1), 0.0);
    EXPECT_EQ(gettimeofday(nullptr, nullptr), -1);

    const cc_timeval start{10, 900000}, end{12, 100000};
    // The result is end minus start in milliseconds. The microseconds go backwards here: 2 s - 0.8
    // s = 1.2 s = 1200 ms.
    EXPECT_DOUBLE_EQ(CCTime::timersubCocos2d(&start, &end), 1200.0);
    EXPECT_DOUBLE_EQ(CCTime::timersubCocos2d(nullptr, &end), 0.0);
}

} // namespace
