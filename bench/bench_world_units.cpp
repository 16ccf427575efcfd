// One frame of a world of units of every movement and destroy type (the
// world's step with its contact listener, then each unit's update) against
// the raw Box2D step of the same bodies, in the same run. Counters:
// ratio (units / raw), p99_ms of the units' frame, and goal_margin_ms =
// 1.25 x raw + 2 ms - units (at least 0 meets the goal).
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelAnimation.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectImage.h"
#include "player/QVPInputController.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPContactListener.h"
#include "player/world/QVPPhysics.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCPoolManager.h"
#include "CCRandom.h"

#include "BenchRawWorld.h"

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
constexpr float kFrame = 1.0f / 60.0f;
const char* const kMovements[] = {"kMovementLinear", "kMovementPhysics", "kMovementNone"};
const char* const kDestroyTypes[] = {"kDestroyNo", "kDestroyCollision", "kDestroyEnemyCollision",
                                     "kDestroyAllCollision"};

std::shared_ptr<QVModelObjectAssetUnit> unitModel(const CCPoint& position, int kind) {
    const auto animation = QVModelAnimation::create();
    animation->addChild(QVModelObjectImage::create());
    const auto asset = QVModelAssetObstacle::create();
    asset->setCollisionShapeBox(CCSize(30, 30), CCPointZero);
    asset->setIdleAnimation(animation);
    const auto model = QVModelObjectAssetUnit::create();
    model->setAsset(asset);
    model->setCollisionType("kCharacterCollision");
    model->setMovementType(kMovements[kind % 3]);
    model->setDestroyType(kDestroyTypes[(kind / 3) % 4]);
    model->attribute<QVAttributePoint>("Linear Velocity")->setValue(CCPoint(kind % 2 ? 2.0f : -2.0f, 0), true);
    model->setPosition(position);
    return model;
}

class UnitWorld {
public:
    UnitWorld() {
        m_view.setFrameSize(1136, 640);
        m_view.setDesignResolutionSize(1136, 640, kResolutionNoBorder);
        CCDirector::sharedDirector()->setOpenGLView(&m_view);
        seedRandom15(1);
        m_world.SetContactListener(&m_listener);
        addUnit(unitModel(CCPoint(600, -40), 2), CCSize(4000, 40));
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                addUnit(unitModel(CCPoint(column * 40.0f, row * 40.0f), row * kColumns + column), CCSize());
        for (QVPObjectAssetUnit* unit : m_units) unit->activate();
        update();
        for (b2Body* body = m_world.GetBodyList(); body; body = body->GetNext()) copyBody(m_raw, *body);
    }
    ~UnitWorld() {
        for (QVPObjectAssetUnit* unit : m_units) {
            unit->cleanup();
            unit->release();
        }
        QVPInputController::destroyInstance();
        CCDirector::sharedDirector()->purgeDirector();
        CCPoolManager::sharedPoolManager()->finalize();
    }

    void frame() {
        stepWorld(m_world, kFrame, 8, 3);
        update();
    }
    void rawFrame() { m_raw.Step(kFrame, 8, 3); }

private:
    void addUnit(const std::shared_ptr<QVModelObjectAssetUnit>& model, const CCSize& ground) {
        if (ground.width > 0) model->getAssetObstacle()->setCollisionShapeBox(ground, CCPointZero);
        auto* unit = new QVPObjectAssetUnit(model);
        unit->createPhysicsBody(m_world, false);
        m_units.push_back(unit);
    }
    void update() {
        for (QVPObjectAssetUnit* unit : m_units) unit->update(kFrame);
    }

    CCEGLView m_view;
    QVPContactListener m_listener;
    b2World m_world{b2Vec2(0, -10)};
    b2World m_raw{b2Vec2(0, -10)};
    std::vector<QVPObjectAssetUnit*> m_units;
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
        const auto start = std::chrono::steady_clock::now();
        world.frame();
        const auto middle = std::chrono::steady_clock::now();
        world.rawFrame();
        const auto end = std::chrono::steady_clock::now();
        frames.push_back(millisecondsOf(middle - start));
        units += frames.back();
        raw += millisecondsOf(end - middle);
    }
    const double count = double(frames.size());
    std::sort(frames.begin(), frames.end());
    state.counters["ratio"] = raw > 0 ? units / raw : 0;
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, std::size_t(count * 0.99))];
    state.counters["goal_margin_ms"] = (1.25 * raw + 2.0 * count - units) / count;
}
BENCHMARK(BM_WorldUnitsFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
