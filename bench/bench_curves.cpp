// Cost of evaluating an attribute's animation curve, which runs every frame for
// every animated attribute of every live object.
#include "model/QVAnimationCurve.h"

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

} // namespace
