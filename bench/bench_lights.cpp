// One frame of 10 shadowed lights (each light's update and its draw
// preparation, headless) among M = 0, 20 and 80 static fixtures (polygons of
// 4 to 8 vertices and circles) of objects that block light, against the same
// rays cast raw with a closest-hit callback, in the same run. Counters:
// ns_per_light (per light per frame), ratio (lights / raw rays) and
// allocations_per_update, counted by this program's operator new in the
// timed frames, after the first frame.
#include "model/objects/QVModelObjectLight.h"
#include "packagewriter/ImageFiles.h"
#include "player/QVPSettingsController.h"
#include "player/objects/QVPObjectAssetLight.h"

#include "CCFileUtils.h"
#include "CCPoolManager.h"
#include "CCRandom.h"
#include "CCTextureCache.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

namespace {

// Replaces the program's global operator new and delete, so that allocations made inside the
// lights' frames can be counted. LightWorld scatters the fixtures, places the lights and runs one
// frame, then records the rays toward the targets the lights hold. Each timed iteration runs the
// lights first and casts the recorded rays second. The flag here is on around the lights' part
// alone, which keeps setup and raw casts out of the count.
std::atomic<bool> counting{false};
// Atomic, since operator new can be called from any thread. The runs for 0, 20 and 80 fixtures
// share it, so each one resets it before its loop.
std::atomic<size_t> allocations{0};

void* countedAllocation(size_t size) {
    // malloc may answer a size of 0 with null, but operator new has to return a real pointer or
    // throw, so one byte is asked for instead.
    void* pointer = std::malloc(size == 0 ? 1 : size);
    if (!pointer) throw std::bad_alloc();
    if (counting.load(std::memory_order_relaxed)) ++allocations;
    return pointer;
}

} // namespace

// The new and delete forms are replaced together, because memory that comes from malloc has to go
// back through free. The sized forms of delete have no use for the size.
void* operator new(size_t size) { return countedAllocation(size); }
void* operator new[](size_t size) { return countedAllocation(size); }
void operator delete(void* pointer) noexcept { std::free(pointer); }
void operator delete[](void* pointer) noexcept { std::free(pointer); }
void operator delete(void* pointer, size_t) noexcept { std::free(pointer); }
void operator delete[](void* pointer, size_t) noexcept { std::free(pointer); }

namespace {

using namespace cocos2d;

constexpr int kLights = 10;
// Serves both as the lights' Radius attribute and as the length of the raw rays in the physics
// world.
constexpr float kRadius = 8;
constexpr float kFrame = 1.0f / 60;

// Two rows of five, 16 apart: index 7 gives (40, 24). With a radius of 8 the circles of
// neighbouring lights just touch, and together they span the 80 by 32 field the fixtures are
// scattered over.
b2Vec2 lightCentre(int index) { return b2Vec2(8.0f + 16.0f * float(index % 5), 8.0f + 16.0f * float(index / 5)); }

float randomIn(float low, float high) { return low + (high - low) * random0To1(); }

// An obstacle for every fixture.
class Obstacle : public QVPObject {
public:
    Obstacle() : QVPObject(nullptr) {}
    bool blocksLight() const override { return true; }
};

// The nearest hit of any fixture.
class ClosestHit : public b2RayCastCallback {
public:
    // Returning the fraction cuts the ray off at this hit, so later reports can only be nearer and
    // the last point stored is the closest. A ray that meets nothing leaves hit at (0, 0).
    float ReportFixture(b2Fixture*, const b2Vec2& point, const b2Vec2&, float fraction) override {
        hit = point;
        return fraction;
    }
    b2Vec2 hit{0, 0};
};

struct Ray {
    b2Vec2 from;
    b2Vec2 to;
};

// The light map in a folder of its own, as the data directory's "/fx/lightMap.png".
class LightMapFolder {
public:
    LightMapFolder() : mFolder(std::filesystem::temp_directory_path() / "qv_bench_lights") {
        std::filesystem::create_directories(mFolder / "data/fx");
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the resource root points to the folder.
        std::ofstream(mFolder / "data/fx/lightMap.png", std::ios::binary) << pngFile(PixelImage(16, 16, 0xFFFFFFFF));
        CCFileUtils::sharedFileUtils()->setResourceRoot(mFolder.string());
    }
    ~LightMapFolder() {
        CCTextureCache::purgeSharedTextureCache();
        std::filesystem::remove_all(mFolder);
    }

private:
    std::filesystem::path mFolder;
};

class LightWorld {
public:
    // The rays are recorded after one frame because the targets are read from the lights once they
    // have updated. The bodies are static and the world is not stepped, so the raw rays keep
    // matching the scene in later frames. The seed makes the layout repeat from run to run.
    explicit LightWorld(int fixtures) {
        seedRandom15(1);
        QVPSettingsController::shared()->setSlowDevice(false);
        for (int i = 0; i < fixtures; ++i) addFixture(i);
        for (int i = 0; i < kLights; ++i) addLight(lightCentre(i));
        frame();
        for (QVPObjectAssetLight* light : mLights) addRays(*light);
    }
    // The lights are released here, while the world that holds their bodies still exists; mWorld
    // goes afterwards with the other members.
    ~LightWorld() {
        for (QVPObjectAssetLight* light : mLights) light->release();
        QVPSettingsController::destroyInstance();
        CCPoolManager::sharedPoolManager()->finalize();
    }

    void frame() {
        for (QVPObjectAssetLight* light : mLights) {
            light->update(kFrame);
            light->draw();
        }
    }
    void rawFrame() {
        for (const Ray& ray : mRays) {
            // A new callback for each ray, so that a miss does not carry over the hit of the ray
            // before.
            ClosestHit callback;
            mWorld.RayCast(&callback, ray.from, ray.to);
            benchmark::DoNotOptimize(callback.hit);
        }
    }

private:
    // Away from the lights' centres, so that every light casts its rays.
    void addFixture(int index) {
        b2Vec2 centre;
        do {
            centre.Set(randomIn(0, 80), randomIn(0, 32));
        } while (isNearALight(centre));
        b2BodyDef definition;
        definition.position = centre;
        definition.angle = randomIn(0, 3.1f);
        b2Body* body = mWorld.CreateBody(&definition);
        b2FixtureDef fixture;
        fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(&mObstacle);
        // Both shapes are declared outside the branches because the definition keeps a pointer to
        // the chosen one, which has to live until CreateFixture has cloned it.
        b2PolygonShape polygon;
        b2CircleShape circle;
        // Runs through 4 to 9 corners. 9 is above Box2D's limit of 8 and stands for a circle, so
        // every sixth fixture is one, first at index 5.
        const int corners = 4 + index % 6;
        if (corners > b2_maxPolygonVertices) {
            circle.m_radius = randomIn(0.3f, 1.0f);
            fixture.shape = &circle;
        } else {
            b2Vec2 points[b2_maxPolygonVertices];
            const float size = randomIn(0.3f, 1.0f);
            // The corners lie evenly on a circle around the body's origin, which gives the convex
            // outline that Box2D requires.
            for (int k = 0; k < corners; ++k)
                points[k].Set(size * std::cos(6.2831853f * k / corners), size * std::sin(6.2831853f * k / corners));
            polygon.Set(points, corners);
            fixture.shape = &polygon;
        }
        body->CreateFixture(&fixture);
    }
    // Fixtures reach at most 1.0 from their centre, so a distance of 1.5 leaves at least 0.5 free
    // around each light.
    static bool isNearALight(const b2Vec2& point) {
        for (int i = 0; i < kLights; ++i)
            if ((point - lightCentre(i)).Length() < 1.5f) return true;
        return false;
    }
    void addLight(const b2Vec2& centre) {
        const auto model = QVModelObjectLight::create();
        // Dividing by the scale turns physics units into the model's units; addRays multiplies by
        // it to come back.
        model->setPosition(CCPoint(centre.x / QVPObjectAsset::kPhysicsScale, centre.y / QVPObjectAsset::kPhysicsScale));
        model->attribute<QVAttributeFloat>("Radius")->setValue(kRadius);
        model->attribute<QVAttributeBool>("Cast Shadow")->setValue(true);
        // The light joins no layer, so frame() has to call its update and draw. The reference from
        // new is the one the destructor releases.
        auto* light = new QVPObjectAssetLight(model);
        light->createPhysicsBody(mWorld, true);
        mLights.push_back(light);
    }
    // The rays the light casts: from its centre toward each target, as far as the radius.
    void addRays(const QVPObjectAssetLight& light) {
        const CCPoint position = const_cast<QVPObjectAssetLight&>(light).getPosition();
        const b2Vec2 centre(position.x * QVPObjectAsset::kPhysicsScale, position.y * QVPObjectAsset::kPhysicsScale);
        for (int i = 0; i < light.getTargetCount(); ++i) {
            b2Vec2 direction = light.getTarget(i);
            // Targets are taken as offsets from the light's centre, and just their direction
            // matters here.
            direction.Normalize();
            mRays.push_back({centre, centre + kRadius * direction});
        }
    }

    // Declared first, so the light map exists before any light is made and its folder is removed
    // after the other members are gone.
    LightMapFolder mMedia;
    b2World mWorld{b2Vec2(0, 0)};
    Obstacle mObstacle;
    std::vector<QVPObjectAssetLight*> mLights;
    std::vector<Ray> mRays;
};

double nanosecondsOf(const std::chrono::steady_clock::duration& duration) {
    return std::chrono::duration<double, std::nano>(duration).count();
}

void BM_LightsFrame(benchmark::State& state) {
    LightWorld world(int(state.range(0)));
    double lights = 0;
    double raw = 0;
    allocations = 0;
    for (auto _ : state) {
        // Set before the first clock reading and cleared after the second, so that switching the
        // flag is not itself timed.
        counting = true;
        const auto start = std::chrono::steady_clock::now();
        world.frame();
        const auto middle = std::chrono::steady_clock::now();
        counting = false;
        world.rawFrame();
        const auto end = std::chrono::steady_clock::now();
        lights += nanosecondsOf(middle - start);
        raw += nanosecondsOf(end - middle);
    }
    const double frames = double(state.iterations());
    // The sum holds whole frames of ten lights: 6,000,000 ns over 600 frames gives 1,000 ns per
    // light.
    state.counters["ns_per_light"] = lights / (frames * kLights);
    state.counters["ratio"] = raw > 0 ? lights / raw : 0;
    state.counters["allocations_per_update"] = double(allocations) / (frames * kLights);
}
BENCHMARK(BM_LightsFrame)->Arg(0)->Arg(20)->Arg(80)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
