// Naming a new world node while N world nodes with the editor's default
// names "New World 1" to "New World N" are stored, as each node of such a
// package is named when the loader creates it.
#include "model/game/QVNode.h"
#include "model/store/QVModelController.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_DefaultWorldName(benchmark::State& state) {
    QVModelController& controller = QVModelController::shared();
    controller.reset();
    const int stored = static_cast<int>(state.range(0));
    for (int n = 1; n <= stored; ++n) {
        controller.addModel(QVNodeScene::createNamed("New World " + std::to_string(n)), QVModelController::kAppend);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(QVNodeScene::create());
    }
    state.SetComplexityN(state.range(0));
    controller.reset();
}
BENCHMARK(BM_DefaultWorldName)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

} // namespace
