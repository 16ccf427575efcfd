// One headless director frame of a world of 2,000 objects (update, physics
// step, camera, object updates with their components, culling, queues and
// visit) against the raw Box2D step of a bare world with the same bodies,
// in the same run. The world: 1,500 static platforms of 4- to 8-vertex
// polygons with a health component, 450 dynamic bodies under a move and 50
// sensors under a motor, each with a one-frame animation; game speed 1, so
// the camera scrolls and culling runs, and no deletion thresholds, so
// nothing is deleted. Counters: times_raw_step (frame / raw step),
// goal_margin_ms (1.25 x raw + 2 ms - frame; the goal is met at 0 or more),
// p99_ms and max_ms of the frame.
#include "CCDirector.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAsset.h"
#include "model/game/QVModelPolygon.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelComponentMotor.h"
#include "model/objects/QVModelComponentMove.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/store/QVModelController.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPPhysics.h"
#include "player/world/QVPScreenScene.h"
#include "support/world/WorldHarness.h"

#include "BenchRawWorld.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kPlatforms = 1500;
constexpr int kDynamicBodies = 450;
constexpr int kSensors = 50;
constexpr int kColumns = 100;
constexpr float kSpacing = 60.0f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kIterations = 6;
// Frames the creation queue needs for the section's objects, 20 per frame.
constexpr int kCompletionFrames = kPlatforms / 20 + 10;

// A regular polygon of that many corners.
std::shared_ptr<QVModelPolygon> polygon(int corners, float radius) {
    const auto shape = QVModelPolygon::create();
    for (int i = 0; i < corners; ++i) {
        const float angle = 6.2831853f * float(i) / float(corners);
        shape->addPoint(CCPoint(radius * std::cos(angle), radius * std::sin(angle)), true);
    }
    return shape;
}

// A move that starts with the scene and never stops, pushing along x.
std::shared_ptr<QVModelComponentMove> endlessMove() {
    auto move = QVModelComponentMove::create();
    move->attribute<QVAttributeStringList>("Event")->setValue("kEventStart", true);
    move->attribute<QVAttributePoint>("Linear Velocity")->setValue(CCPoint(0.5f, 0), true);
    return move;
}

// A motor that keeps the body from spinning and leaves its fall free.
std::shared_ptr<QVModelComponentMotor> steadyMotor() {
    auto motor = QVModelComponentMotor::create();
    motor->attribute<QVAttributePoint>("Linear Velocity")->setValue(CCPointZero, true);
    return motor;
}

// An asset object that, as subclasses may, makes its body dynamic.
class DynamicBody : public QVPObjectAsset {
public:
    using QVPObjectAsset::QVPObjectAsset;

    void createPhysicsBody(b2World& world, bool mayOmit) override {
        QVPObjectAsset::createPhysicsBody(world, mayOmit);
        if (b2Body* body = getBody()) setBodyType(*body, b2_dynamicBody);
    }
};

class BenchWorld {
public:
    BenchWorld() {
        mHarness.worldModel()->attribute<QVAttributeFloat>("Game Speed Min")->setValue(1, true);
        mHarness.worldModel()->attribute<QVAttributeFloat>("Game Speed Max")->setValue(1, true);
        for (const char* threshold : {"Back Deletion Threshold", "Sides Deletion Threshold"})
            mHarness.worldModel()->attribute<QVAttributeFloat>(threshold)->setValue(-1, true);
        const auto start = mHarness.addSection("Start", kSpacing * kColumns + 2000);
        for (int i = 0; i < kPlatforms; ++i) addPlatform(start, i);
        mHarness.addCharacter(start, CCPoint(0, 200));
        mHarness.enter();
        mHarness.tick(kCompletionFrames);
        for (int i = 0; i < kDynamicBodies; ++i) addLooseObject(new DynamicBody(looseModel(i, endlessMove())));
        for (int i = 0; i < kSensors; ++i) addLooseObject(new QVPObjectAsset(looseModel(i, steadyMotor())));
        mHarness.tick();
        for (const b2Body* body = world().GetBodyList(); body; body = body->GetNext()) copyBody(mRaw, *body);
    }
    ~BenchWorld() { QVModelController::shared().reset(); }

    void frame() { mHarness.tick(); }
    void rawStep() { mRaw.Step(kFrame, kIterations, kIterations); }
    int bodyCount() const { return mHarness.bodyCount(); }

private:
    b2World& world() const { return *mHarness.world()->getWorld(); }

    // Platforms in rows of 100, each a polygon of 4 to 8 corners with a health component.
    void addPlatform(const std::shared_ptr<QVModelLevelSection>& section, int index) {
        const CCPoint place(kSpacing * float(index % kColumns), 100.0f + 40.0f * float(index / kColumns));
        const auto unit = mHarness.addPlatform(section, place, CCSize(48, 20));
        const std::shared_ptr<QVModelAsset> asset = unit->getAsset();
        asset->attribute<QVAttributeShape>("Collision Shape")->setValue(polygon(4 + index % 5, 20), true);
        asset->addChild(QVModelComponentHealth::create(), true);
    }

    // A box above the platforms whose asset carries the component.
    static std::shared_ptr<QVModelObjectAsset> looseModel(int index, std::shared_ptr<QVModelComponent> component) {
        const auto asset = QVModelAsset::create();
        asset->setCollisionShapeBox(CCSize(16, 16), CCPointZero);
        asset->addChild(std::move(component), true);
        const auto model = QVModelObjectAsset::create();
        model->setAsset(asset);
        model->setPosition(CCPoint(kSpacing * float(index % kColumns) + 20, 800.0f + 30.0f * float(index / kColumns)));
        return model;
    }

    // Placed in the world layer as the world places its objects; a plain
    // asset object that does not collide is a sensor.
    void addLooseObject(QVPObjectAsset* object) {
        object->autorelease();
        QVPGameFieldCamera* layer = mHarness.camera();
        object->setWorldLayer(layer);
        layer->addChild(object);
        object->attachObject(QVPAnimationObject::create(mHarness.animation(CCSize(16, 16)), object, false));
        object->createPhysicsBody(world(), false);
    }

    WorldHarness mHarness;
    b2World mRaw{b2Vec2(0, -10)};
};

double millisecondsOf(const std::chrono::steady_clock::duration& duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void BM_WorldFrame(benchmark::State& state) {
    BenchWorld world;
    std::vector<double> frames;
    double raw = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.frame();
        const auto middle = std::chrono::steady_clock::now();
        world.rawStep();
        raw += millisecondsOf(std::chrono::steady_clock::now() - middle);
        frames.push_back(millisecondsOf(middle - start));
    }
    const double count = double(frames.size());
    double total = 0;
    for (double frame : frames) total += frame;
    std::sort(frames.begin(), frames.end());
    state.counters["bodies"] = world.bodyCount();
    state.counters["times_raw_step"] = raw > 0 ? total / raw : 0;
    state.counters["goal_margin_ms"] = (1.25 * raw + 2.0 * count - total) / count;
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, std::size_t(count * 0.99))];
    state.counters["max_ms"] = frames.back();
}
BENCHMARK(BM_WorldFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
