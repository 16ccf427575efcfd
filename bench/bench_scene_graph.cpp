// One frame of the director over a tree of 10,000 nodes that update every
// frame, as a full world does: 100 groups of 100 nodes under one scene.
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCPoolManager.h"
#include "CCScene.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace cocos2d;

namespace {

constexpr int kGroups = 100;
constexpr int kNodesPerGroup = 100;

class MovingNode : public CCNode {
public:
    // Each tick shifts the node by dt, so no node keeps its position from one frame to the next.
    void update(float dt) override { setPosition(getPositionX() + dt, getPositionY()); }
};

// The running scene with its nodes; torn down with the director.
class World {
public:
    World() {
        m_view.setFrameSize(1136, 640);
        m_view.setDesignResolutionSize(1136, 640, kResolutionNoBorder);
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(&m_view);
        CCScene* scene = CCScene::create();
        director->runWithScene(scene);
        for (int g = 0; g < kGroups; ++g) {
            CCNode* group = CCNode::create();
            // Z runs from 0 to 6 and starts over, so group 7 belongs before group 1 although it
            // was added later, and children have to be put in z order.
            scene->addChild(group, g % 7);
            for (int n = 0; n < kNodesPerGroup; ++n) {
                auto* node = new MovingNode();
                group->addChild(node, n % 5);
                node->scheduleUpdate();
                // The group holds its own reference after addChild, so giving up the one from new
                // leaves the tree as owner. The pointers in m_nodes are valid only while that tree
                // lives.
                node->release();
                m_nodes.push_back(node);
            }
        }
        // The first frame brings the scene on and does the initial ordering, which keeps that
        // one-time work out of the timed loop.
        director->tick(1.0f / 60.0f);
    }
    ~World() {
        // Runs before the members are destroyed, so m_view still exists while the director shuts
        // down.
        CCDirector::sharedDirector()->purgeDirector();
        CCPoolManager::sharedPoolManager()->finalize();
    }

    // Deterministic picks, the same sequence every run.
    CCNode* pickNode() {
        // Unsigned arithmetic wraps, and the weak low 8 bits are dropped. Seed 1 becomes 2745024,
        // which shifts to 10722 and picks node 722.
        m_seed = m_seed * 214013u + 2531011u;
        return m_nodes[(m_seed >> 8) % m_nodes.size()];
    }

private:
    CCEGLView m_view;
    std::vector<CCNode*> m_nodes;
    unsigned int m_seed = 1;
};

void BM_FrameUpdateAndVisit(benchmark::State& state) {
    World world;
    CCDirector* director = CCDirector::sharedDirector();
    for (auto _ : state) director->tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kGroups * kNodesPerGroup);
}
BENCHMARK(BM_FrameUpdateAndVisit)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000ZOrderChanges(benchmark::State& state) {
    World world;
    CCDirector* director = CCDirector::sharedDirector();
    int z = 0;
    for (auto _ : state) {
        // Z cycles through -5 to 5, starting at -4, so consecutive picks get different values. The
        // picking is timed along with the frame.
        for (int i = 0; i < 1000; ++i) world.pickNode()->setZOrder(++z % 11 - 5);
        director->tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kNodesPerGroup);
}
BENCHMARK(BM_FrameWith1000ZOrderChanges)->Unit(benchmark::kMicrosecond);

} // namespace
