// Depth sorting and paths, each measured against a baseline in the same run.
// Groups: one update of an auto-sorted group of 500 members in a world layer
// of 2,000 children against std::sort of the same 500 keys; counters ratio
// (group / sort) and goal_margin (4 - ratio; at least 0 meets the goal).
// Paths: one frame of 10 paths with 20 followers each (their updates) against
// the Box2D step of the same world; counters ratio (paths / step) and
// paths_ms per frame.
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectGroup.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectPath.h"
#include "player/QVPInputController.h"
#include "player/objects/QVPObjectAssetPath.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/objects/QVPObjectGroup.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPPhysics.h"

#include "CCDictionary.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCPoolManager.h"
#include "CCRandom.h"
#include "CCString.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace cocos2d;

namespace {

// Both worlds derive from Stage, which sets up the director before their own members exist and
// takes it down after those members are gone. In each frame a benchmark reads the clock three
// times and charges the two gaps to the engine's work and to its baseline. The counters come from
// these sums, not from the time the framework reports. Each Stage seeds the random generator
// again, so the worlds start from the same layout in each run.
constexpr int kChildren = 2000;
constexpr int kMembers = 500;
constexpr int kPaths = 10;
constexpr int kFollowers = 20;
constexpr float kFrame = 1.0f / 60.0f;
// The most a group update may cost as a multiple of the plain sort: a ratio of 2.5 leaves a
// goal_margin of 1.5, a ratio of 5 gives -1.
constexpr double kGoalRatio = 4.0;

double millisecondsOf(const std::chrono::steady_clock::duration& duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Gives whole coordinates below 2000, so two members can share the same x and the sort can meet
// equal keys.
float randomCoordinate() { return float(random15() % 2000); }

// A headless director, and the world layer torn down at the end.
class Stage {
public:
    // The layer's initializer runs before this body, so the layer exists before the director gets
    // its view. The retain keeps the layer until the destructor releases it, whatever happens to
    // the autorelease pool.
    Stage() {
        mView.setFrameSize(1136, 640);
        mView.setDesignResolutionSize(1136, 640, kResolutionNoBorder);
        CCDirector::sharedDirector()->setOpenGLView(&mView);
        seedRandom15(1);
        layer->retain();
    }
    // Runs after the derived world's own members are destroyed. The children leave while the layer
    // is still held, and the pool is emptied last, so that it also frees what the steps before it
    // autoreleased. mView is a member and so outlives this body: the director's purge still finds
    // its view.
    ~Stage() {
        layer->removeAllChildrenWithCleanup(true);
        layer->release();
        QVPInputController::destroyInstance();
        CCDirector::sharedDirector()->purgeDirector();
        CCPoolManager::sharedPoolManager()->finalize();
    }
    // A copy would share the layer pointer and release it a second time.
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    QVPGameFieldCamera* layer = QVPGameFieldCamera::create();

private:
    CCEGLView mView;
};

// 2,000 objects, every fourth one a member of the auto-sorted group.
class GroupWorld : public Stage {
public:
    GroupWorld() {
        mModel->attribute<QVAttributeBool>("Auto Depth Sorting")->setValue(true, true);
        for (int i = 0; i < kChildren; ++i) {
            const auto model = QVModelObject::create();
            auto* object = new QVPObject(model);
            object->setPosition(CCPoint(randomCoordinate(), randomCoordinate()));
            layer->addChild(object, i);
            // The layer retains its child, so the reference from new is given up here. The plain
            // pointers in mMembers stay good as long as the layer keeps its children.
            object->release();
            // 2000 / 500 is 4, so i = 0, 4, 8 and so on up to 1996 join the group, which makes 500
            // members.
            if (i % (kChildren / kMembers) == 0) {
                mModel->addChild(model, true);
                mMembers.push_back(object);
            }
        }
        // Comes after the loop, when the layer holds all the objects and the model all its
        // members.
        mGroup = QVPObjectGroup::createInWorld(mModel, layer);
    }

    // Every member moves a little, as walking objects do between frames.
    void move() {
        // Shifts x by a whole number from -10 to 10 (a remainder of 0 gives -10, one of 20 gives
        // 10) and leaves y alone. x is also the key that sortKeys sorts by.
        for (QVPObject* member : mMembers)
            member->setPosition(member->getPosition() + CCPoint(float(random15() % 21) - 10, 0));
    }
    void sortGroup() { mGroup->update(kFrame); }
    // The same keys sorted plainly.
    void sortKeys() {
        // clear keeps the vector's capacity, so collecting the keys allocates nothing once the
        // first frame has grown it. The collecting is timed together with the sort.
        mKeys.clear();
        for (const QVPObject* member : mMembers) mKeys.push_back(member->getPositionX());
        std::sort(mKeys.begin(), mKeys.end());
        benchmark::DoNotOptimize(mKeys.data());
    }

private:
    std::shared_ptr<QVModelObjectGroup> mModel = QVModelObjectGroup::create();
    // Not owned: the layer holds these objects until Stage's destructor removes them.
    std::vector<QVPObject*> mMembers;
    std::vector<float> mKeys;
    QVPObjectGroup* mGroup = nullptr;
};

// The move comes before the first clock reading, so it counts in neither sum, though the time the
// framework reports includes it.
void BM_GroupUpdate(benchmark::State& state) {
    GroupWorld world;
    double group = 0;
    double sort = 0;
    for (auto _ : state) {
        world.move();
        const auto start = std::chrono::steady_clock::now();
        world.sortGroup();
        const auto middle = std::chrono::steady_clock::now();
        world.sortKeys();
        const auto end = std::chrono::steady_clock::now();
        group += millisecondsOf(middle - start);
        sort += millisecondsOf(end - middle);
    }
    // A sort sum of zero yields a ratio of 0 instead of a division by zero.
    const double ratio = sort > 0 ? group / sort : 0;
    state.counters["ratio"] = ratio;
    state.counters["goal_margin"] = kGoalRatio - ratio;
}
BENCHMARK(BM_GroupUpdate)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Ten paths across the world, each with twenty units that follow it there and back.
class PathWorld : public Stage {
public:
    PathWorld() {
        const auto animation = QVModelAnimation::create();
        animation->addChild(QVModelObjectImage::create());
        const auto asset = QVModelAssetObstacle::create();
        asset->setCollisionShapeBox(CCSize(20, 20), CCPointZero);
        asset->setIdleAnimation(animation);
        for (int p = 0; p < kPaths; ++p) {
            const CCPoint origin(float(p) * 400, 0);
            addPath(origin);
            // f % 5 and f / 5 set the 20 units in four rows of five, one unit apart: f = 7 stands
            // at origin + (2, 1).
            for (int f = 0; f < kFollowers; ++f) addFollower(asset, origin + CCPoint(float(f % 5), float(f / 5)));
        }
        // One untimed frame once all paths and units exist, so that the work of a path's first
        // update stays out of the sums.
        pathFrame();
    }
    // The bodies go before their world.
    ~PathWorld() { layer->removeAllChildrenWithCleanup(true); }
    PathWorld(const PathWorld&) = delete;
    PathWorld& operator=(const PathWorld&) = delete;

    void step() { stepWorld(mWorld, kFrame, 8, 3); }
    void pathFrame() {
        for (QVPObjectAssetPath* path : mPaths) path->update(kFrame);
    }
    // Ten paths with 20 units each give 200 when every unit follows one path. A lower counter
    // tells that the measured frames carried less work than intended.
    size_t followerCount() const {
        size_t count = 0;
        for (const QVPObjectAssetPath* path : mPaths) count += path->getFollowers().size();
        return count;
    }

private:
    void addPath(const CCPoint& origin) {
        const auto model = QVModelObjectPath::create();
        model->setPosition(origin);
        model->attribute<QVAttributeStringList>("Play Mode")->setValue("kPlayModePingPong", true);
        model->attribute<QVAttributeBool>("Image Direction")->setValue(true, true);
        CCArray* points = CCArray::create();
        for (const char* point : {"{100,50}", "{200,0}", "{300,80}"}) points->addObject(CCString::create(point));
        // The points reach the model as a list of "{x,y}" texts under the key "points", through
        // the model's own dictionary loader.
        CCDictionary* dictionary = CCDictionary::create();
        dictionary->setObject(points, "points");
        model->loadFromDictionary(dictionary);
        QVPObjectAssetPath* path = QVPObjectAssetPath::create(model);
        layer->addChild(path);
        path->setWorldLayer(layer);
        path->setActive(true);
        mPaths.push_back(path);
    }
    void addFollower(const std::shared_ptr<QVModelAssetObstacle>& asset, const CCPoint& at) {
        const auto model = QVModelObjectAssetUnit::create();
        model->setAsset(asset);
        model->setPosition(at);
        QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
        layer->addChild(unit);
        unit->setWorldLayer(layer);
        unit->createPhysicsBody(mWorld, false);
        // The baseline needs moving bodies: Box2D does not simulate static ones, and a step over
        // them would cost next to nothing and inflate the ratio.
        setBodyType(*unit->getBody(), b2_dynamicBody);
    }

    // Destroyed before Stage's destructor runs, which is too early for the removal of children
    // there. The destructor above therefore empties the layer itself while this world still
    // exists.
    b2World mWorld{b2Vec2(0, -10)};
    std::vector<QVPObjectAssetPath*> mPaths;
};

void BM_PathsFrame(benchmark::State& state) {
    PathWorld world;
    double paths = 0;
    double step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.step();
        const auto middle = std::chrono::steady_clock::now();
        world.pathFrame();
        const auto end = std::chrono::steady_clock::now();
        step += millisecondsOf(middle - start);
        paths += millisecondsOf(end - middle);
    }
    state.counters["ratio"] = step > 0 ? paths / step : 0;
    // The sum covers all iterations and all ten paths, so 300 ms over 600 iterations reports 0.5
    // ms for a frame.
    state.counters["paths_ms"] = paths / double(state.iterations());
    state.counters["followers"] = double(world.followerCount());
}
BENCHMARK(BM_PathsFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
