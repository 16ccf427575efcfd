// One frame of a world scene (its physics step, camera, object updates and
// creation queue) with a character on a floor of platforms, against the
// frame of the same world without platforms in the same run.
#include "CCDirector.h"
#include "model/store/QVModelController.h"
#include "support/world/WorldHarness.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kBaselineFrames = 300;

// A world whose start section holds the platforms side by side, 50 points
// apart, and one character above the first.
class PlatformWorld {
public:
    explicit PlatformWorld(int platforms) {
        const auto start = mHarness.addSection("Start", 50.0f * float(platforms) + 2000);
        for (int i = 0; i < platforms; ++i) {
            mHarness.addPlatform(start, cocos2d::CCPoint(50.0f * float(i), 100), cocos2d::CCSize(48, 20));
        }
        mHarness.addCharacter(start, cocos2d::CCPoint(0, 200));
        mHarness.enter();
    }
    ~PlatformWorld() { QVModelController::shared().reset(); }

    WorldHarness& harness() { return mHarness; }

private:
    WorldHarness mHarness;
};

// Seconds per frame of a world without platforms.
double baselineFrameSeconds() {
    PlatformWorld world(0);
    const auto start = std::chrono::steady_clock::now();
    world.harness().tick(kBaselineFrames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kBaselineFrames;
}

void BM_WorldFrame(benchmark::State& state) {
    const double baseline = baselineFrameSeconds();
    PlatformWorld world(int(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.harness().tick();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["bodies"] = world.harness().bodyCount();
    state.counters["times_empty_world"] = seconds / double(state.iterations()) / baseline;
}
BENCHMARK(BM_WorldFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
