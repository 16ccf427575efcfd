// Cost of evaluating an attribute's animation curve, which runs every frame for
// every animated attribute of every live object.
#include "model/QVAnimationCurve.h"

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCString.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CurveValueAt(benchmark::State& state) {
    QVAnimationCurve curve;
    const int keyframes = static_cast<int>(state.range(0));
    for (int i = 0; i < keyframes; ++i) {
        curve.addPoint(static_cast<float>(i % 3), static_cast<float>(i));
    }
    float time = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.valueAt(time));
        time = time < static_cast<float>(keyframes) ? time + 0.37f : 0.0f;
    }
}
BENCHMARK(BM_CurveValueAt)->Arg(2)->Arg(8)->Arg(32);

// Copying an object clones its curves; a package decides how many keyframes
// they hold. Stored in descending time, each one lands before all the others.
void BM_CurveClone(benchmark::State& state) {
    cocos2d::CCArray* points = cocos2d::CCArray::create();
    for (int64_t i = state.range(0); i > 0; --i) {
        const int time = static_cast<int>(i);
        points->addObject(cocos2d::CCString::createWithFormat("{%d,%d}", time, time % 3));
        points->addObject(cocos2d::CCString::create("{0,0}"));
    }
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(points, "points");
    QVAnimationCurve curve;
    curve.loadFromDictionary(dictionary);
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.clone());
    }
}
BENCHMARK(BM_CurveClone)->RangeMultiplier(16)->Range(16, 65536);

} // namespace
