// One frame of a world scene whose objects are units of every movement and
// destroy type, 20 permanent spawners firing every 0.1 s and 4 characters
// on forced movement (the world's step with its contact listener, every
// object's update, the spawned copies placed and removed), against the raw
// Box2D step of the same bodies, copied anew before each frame and stepped
// once untimed, in the same run. Counters: ratio (world / raw), p99_ms of the world's frame,
// goal_margin_ms = 1.25 x raw + 2 ms - world (at least 0 meets the goal)
// live_copies, the spawned copies in the world at the end, and running, 1
// when the run was not over by then.
#include "BenchRawWorld.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/store/QVModelController.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPScreenScene.h"
#include "support/world/WorldHarness.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 10;
constexpr int kSpawners = 20;
constexpr int kCharacters = 4;
constexpr float kSpawnRate = 0.1f;
constexpr float kGameSpeed = 0.5f;
// The deadly units take a runner's health one hit at a time.
constexpr float kRunnerHealth = 1e9f;
constexpr float kWidth = 4000;
const char* const kMovements[] = {"kMovementLinear", "kMovementPhysics", "kMovementNone"};
const char* const kDestroyTypes[] = {"kDestroyNo", "kDestroyCollision", "kDestroyEnemyCollision",
                                     "kDestroyAllCollision"};

class UnitWorld {
public:
    UnitWorld() {
        // Slow enough that the view keeps the units over the frames measured.
        mHarness.setGameSpeed(kGameSpeed);
        const auto start = mHarness.addSection("Start", kWidth);
        mHarness.addPlatform(start, CCPoint(kWidth / 2, -40), CCSize(kWidth, 40));
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                addUnit(start, CCPoint(column * 40.0f, row * 40.0f), row * kColumns + column);
        for (int i = 0; i < kSpawners; ++i) addSpawner(start, CCPoint(100.0f + 50.0f * i, 600));
        for (int i = 0; i < kCharacters; ++i) addRunner(start, CCPoint(200.0f + 100.0f * i, 500));
        mHarness.enter();
    }
    ~UnitWorld() { QVModelController::shared().reset(); }

    void frame() { mHarness.tick(); }
    // A copy of the world's bodies as they are now; its first step, which
    // finds every contact anew, is not timed.
    void rawFrame(std::chrono::steady_clock::duration& stepped) {
        b2World raw(mHarness.world()->getWorld()->GetGravity());
        for (const b2Body* body = mHarness.world()->getWorld()->GetBodyList(); body; body = body->GetNext())
            copyBody(raw, *body);
        raw.Step(QVPScreenScene::kFixedStep, 6, 6);
        const auto start = std::chrono::steady_clock::now();
        raw.Step(QVPScreenScene::kFixedStep, 6, 6);
        stepped = std::chrono::steady_clock::now() - start;
    }
    // The world stands still once the run is over: the figures count only while it runs.
    bool isRunning() const { return !mHarness.world()->isGameOver(); }
    std::size_t liveCopies() const {
        return mHarness.objectsOfType(QVPObject::kTypeUnit | QVPObject::kTypeSpawnedCopy).size();
    }

private:
    void addUnit(const std::shared_ptr<QVModelLevelSection>& section, const CCPoint& position, int kind) {
        const auto unit = mHarness.addPlatform(section, position, CCSize(30, 30));
        unit->setMovementType(kMovements[kind % 3]);
        unit->setDestroyType(kDestroyTypes[(kind / 3) % 4]);
        unit->setLinearVelocity(CCPoint(kind % 2 ? 2.0f : -2.0f, 0));
    }
    void addSpawner(const std::shared_ptr<QVModelLevelSection>& section, const CCPoint& position) {
        const auto spawner = mHarness.addPlatform(section, position, CCSize(10, 10));
        spawner->setMovementType("kMovementLinear");
        spawner->setLinearVelocity(CCPoint(0, -4));
        spawner->setSpawnerEnabled(true);
        spawner->setSpawnAction("kPermanentSpawning");
        spawner->setSpawnRate(kSpawnRate);
    }
    void addRunner(const std::shared_ptr<QVModelLevelSection>& section, const CCPoint& position) {
        const auto runner = mHarness.addCharacter(section, position);
        const auto asset = runner->getAssetCharacter();
        asset->childOfType<QVModelComponentCharacterGameplaySettings>()
            ->attribute<QVAttributeBool>("Forced Movement")
            ->setValue(true, true);
        const auto health = QVModelComponentHealth::create();
        health->attribute<QVAttributeFloat>("Health")->setValue(kRunnerHealth, true);
        asset->addChild(health, true);
    }

    WorldHarness mHarness{false};
};

double millisecondsOf(const std::chrono::steady_clock::duration& duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void BM_WorldUnitsFrame(benchmark::State& state) {
    UnitWorld world;
    std::vector<double> frames;
    double units = 0;
    double raw = 0;
    for (auto _ : state) {
        std::chrono::steady_clock::duration stepped{};
        world.rawFrame(stepped);
        raw += millisecondsOf(stepped);
        const auto start = std::chrono::steady_clock::now();
        world.frame();
        frames.push_back(millisecondsOf(std::chrono::steady_clock::now() - start));
        units += frames.back();
    }
    const double count = double(frames.size());
    std::sort(frames.begin(), frames.end());
    state.counters["ratio"] = raw > 0 ? units / raw : 0;
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, std::size_t(count * 0.99))];
    state.counters["goal_margin_ms"] = (1.25 * raw + 2.0 * count - units) / count;
    state.counters["live_copies"] = double(world.liveCopies());
    state.counters["running"] = world.isRunning() ? 1 : 0;
}
// The first 200 frames, while the field of units is in view: later the
// runners leave it behind and the world empties.
BENCHMARK(BM_WorldUnitsFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
