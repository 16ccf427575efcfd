#pragma once

// The process-wide 15-bit random generator that the system uses in place of
// the C library's rand(), whose range differs between C libraries: the game's
// random formulas assume 0..32767. The classic linear congruential generator
// s = s·214013 + 2531011, giving (s >> 16) & 0x7FFF.
// Safe to call from any thread. The state starts at 1 until seeded.

namespace cocos2d {

constexpr int RANDOM15_MAX = 32767;

// 0..RANDOM15_MAX.
int random15();
void seedRandom15(unsigned int seed);
// 2·random0To1() − 1, in [-1, 1].
float randomMinus1To1();
// random15() / RANDOM15_MAX, in [0, 1].
float random0To1();

} // namespace cocos2d

#define CCRANDOM_MINUS1_1() (::cocos2d::randomMinus1To1())
#define CCRANDOM_0_1() (::cocos2d::random0To1())
