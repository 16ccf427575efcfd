/*
 * Draws numbers from one atomic state shared by all threads, so concurrent callers take turns in a
 * single sequence.
 */
#include "CCRandom.h"

#include <atomic>
#include <cstdint>

namespace cocos2d {

namespace {
std::atomic<std::uint32_t> g_state{1u};
}

int random15() {
    std::uint32_t current = g_state.load(std::memory_order_relaxed);
    std::uint32_t next = 0;
    do {
        // A failed exchange reloads current, so the step is recomputed; state 1 becomes 2745024
        // and returns 41.
        next = current * 214013u + 2531011u;
    } while (!g_state.compare_exchange_weak(current, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFFu);
}

void seedRandom15(unsigned int seed) {
    g_state.store(static_cast<std::uint32_t>(seed), std::memory_order_relaxed);
}

float random0To1() {
    return static_cast<float>(random15()) / static_cast<float>(RANDOM15_MAX);
}

float randomMinus1To1() {
    return 2.0f * random0To1() - 1.0f;
}

} // namespace cocos2d
