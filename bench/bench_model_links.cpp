// Linking N models to one model, as a package whose screens all play one
// music links them when it loads, and letting them go again.
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelSound.h"
#include "model/store/QVModelController.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_LinkManyToOneModel(benchmark::State& state) {
    QVModelController::shared().reset();
    const auto music = QVModelSound::create();
    for (auto _ : state) {
        std::vector<std::shared_ptr<QVModelScreen>> screens;
        for (int64_t n = 0; n < state.range(0); ++n) {
            screens.push_back(QVModelScreen::create());
            screens.back()->setMusic(music);
        }
        benchmark::DoNotOptimize(music->referencingAttributes().size());
    }
    state.SetComplexityN(state.range(0));
    QVModelController::shared().reset();
}
BENCHMARK(BM_LinkManyToOneModel)->RangeMultiplier(4)->Range(1024, 65536)->Complexity();

} // namespace
