// Loading N named world nodes from one attributes pack into an empty store:
// the time per node stays flat as N grows (the complexity row).
#include "BenchKeyTable.h"
#include "model/QVPackMap.h"
#include "model/game/QVNode.h"
#include "model/store/QVModelController.h"

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <string>

namespace {

// The pack of N world nodes named "Level n", written with a key table of
// the names the records use, which stays installed.
std::string worldPack(int count) {
    QVModelController& controller = QVModelController::shared();
    controller.reset();
    QVModel::List worlds;
    for (int n = 1; n <= count; ++n) {
        worlds.push_back(QVNodeScene::createNamed("Level " + std::to_string(n)));
    }
    installKeysOf(worlds);
    msgpack::sbuffer buffer;
    for (const QVModel::Pointer& world : worlds) {
        msgpack::zone zone;
        QVPackMap map(zone);
        world->pack(map);
        msgpack::pack(buffer, msgpack::object(map.values(), zone));
    }
    controller.reset();
    return std::string(buffer.data(), buffer.size());
}

void BM_LoadNamedWorldNodes(benchmark::State& state) {
    const std::string pack = worldPack(static_cast<int>(state.range(0)));
    QVModelController& controller = QVModelController::shared();
    for (auto _ : state) {
        state.PauseTiming();
        controller.reset();
        state.ResumeTiming();
        controller.parsePack(reinterpret_cast<const unsigned char*>(pack.data()), pack.size(), false);
    }
    state.SetComplexityN(state.range(0));
    controller.reset();
}
BENCHMARK(BM_LoadNamedWorldNodes)->RangeMultiplier(2)->Range(1000, 16000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
