/*
 * Drives the director by hand through tick() and mainLoop() and checks scene changes, frame
 * counting, teardown and window geometry. LoggedScene writes its entry, exit, updates, draws and
 * destruction into a log owned by the fixture, and the tests compare that log as a sequence. A
 * replaced scene is not swapped at once: the change waits for the start of the next frame. Several
 * tests drain the autorelease pool themselves, so that the director is left as the owner of the
 * scenes.
 */
#include "CCScene.h"
#include "CCTouchDispatcher.h"
#include "SceneGraphTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;
using testing::ElementsAre;

namespace {

// A scene that logs its entries, exits, frames and destruction.
class LoggedScene : public CCScene {
public:
    // The update is scheduled before the scene is entered. The log must be set here and must
    // outlive the scene, since even the destructor writes to it.
    static LoggedScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* scene = new LoggedScene();
        scene->init();
        scene->m_name = name;
        scene->m_log = log;
        scene->scheduleUpdate();
        scene->autorelease();
        return scene;
    }
    ~LoggedScene() override { m_log->push_back(m_name + " gone"); }
    void onEnter() override {
        CCScene::onEnter();
        m_log->push_back(m_name + " enter");
    }
    void onExit() override {
        CCScene::onExit();
        m_log->push_back(m_name + " exit");
    }
    void update(float) override {
        m_log->push_back(m_name + " update");
        // The hook runs after the entry is logged, so whatever it sets off appears behind this
        // scene's own update.
        if (onUpdate) onUpdate();
    }
    void draw() override { m_log->push_back(m_name + " draw"); }
    std::function<void()> onUpdate;

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

class CCDirectorTest : public SceneGraphTest {
protected:
    std::vector<std::string> log;
};

} // namespace

TEST_F(CCDirectorTest, TheFirstSceneEntersInsideRunWithScene) {
    LoggedScene* first = LoggedScene::create("first", &log);
    director()->runWithScene(first);
    // No update or draw is logged, as those need a tick.
    EXPECT_THAT(log, ElementsAre("first enter"));
    EXPECT_EQ(director()->getRunningScene(), first);
}

TEST_F(CCDirectorTest, ASceneReplacedDuringAnUpdateTakesOverAtTheStartOfTheNextFrame) {
    LoggedScene* first = LoggedScene::create("first", &log);
    LoggedScene* second = LoggedScene::create("second", &log);
    // Keeps second alive until the callback has passed it to replaceScene(). From then on the
    // director holds it, so the callback can release this reference.
    second->retain();
    director()->runWithScene(first);
    first->onUpdate = [&] {
        director()->replaceScene(second);
        second->release();
    };
    log.clear();

    director()->tick(0.1f);
    // The old scene is still drawn in the frame that asked for the change, and it stays the
    // running scene until the next tick.
    EXPECT_THAT(log, ElementsAre("first update", "first draw"));
    EXPECT_EQ(director()->getRunningScene(), first);

    log.clear();
    // Takes away the pool's reference to first. The director's is then the last one, so first is
    // destroyed during the swap, after its exit and before second enters.
    CCPoolManager::sharedPoolManager()->finalize();
    director()->tick(0.1f);
    EXPECT_THAT(log, ElementsAre("first exit", "first gone", "second enter", "second update", "second draw"));
}

TEST_F(CCDirectorTest, AStoppedAnimationSkipsTheFramesOfTheMainLoop) {
    director()->runWithScene(LoggedScene::create("scene", &log));
    director()->mainLoop();
    director()->stopAnimation();
    director()->mainLoop();
    director()->mainLoop();
    // One frame ran before the stop, and the two calls after it added nothing.
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    director()->startAnimation();
    director()->mainLoop();
    EXPECT_EQ(director()->getTotalFrames(), 2u);
}

TEST_F(CCDirectorTest, NodesGoingWithTheDirectorFindNoTouchDispatcher) {
    // Asks for the dispatcher from inside its destructor, which shows what a node finds while the
    // director is being torn down. Node destructors must cope with null there.
    struct Probe : CCNode {
        explicit Probe(std::vector<std::string>* log) : log(log) {}
        ~Probe() override {
            log->push_back(CCDirector::sharedDirector()->getTouchDispatcher() ? "dispatcher" : "none");
        }
        std::vector<std::string>* log;
    };
    CCScene* scene = CCScene::create();
    auto* probe = new Probe(&log);
    scene->addChild(probe);
    probe->release();
    director()->runWithScene(scene);
    // Leaves the director as the scene's owner, so the purge destroys the probe. With the pool
    // still holding the scene, the log would be empty at the check.
    CCPoolManager::sharedPoolManager()->finalize();
    director()->purgeDirector();
    EXPECT_THAT(log, ElementsAre("none"));
}

TEST_F(CCDirectorTest, WindowGeometryFollowsTheDesignResolutionPolicy) {
    struct Case {
        float frameWidth, frameHeight;
        ResolutionPolicy policy;
        CCSize window, visible;
        CCPoint origin;
    };
    // No border uses the larger scale, here 768 / 640 = 1.2 over 1024 / 1136 = 0.9. The design is
    // then 1363.2 wide on a frame of 1024, so 169.6 is cut off at each side, or about 141.3 in
    // design units.
    const float cropped = (1136.0f * 1.2f - 1024.0f) / 2.0f / 1.2f;
    // Fixed height and fixed width keep one side of the design and derive the other, rounded up:
    // 1024 / 1.2 = 853.3 becomes 854, and 800 / (1000 / 1136) = 908.8 becomes 909. In the second
    // row both scales are 2, so nothing is cropped.
    const Case cases[] = {
        {1024, 768, kResolutionNoBorder, {1136, 640}, {1024 / 1.2f, 640}, {cropped, 0}},
        {2272, 1280, kResolutionNoBorder, {1136, 640}, {1136, 640}, {0, 0}},
        {1024, 768, kResolutionFixedHeight, {854, 640}, {854, 640}, {0, 0}},
        {1000, 800, kResolutionFixedWidth, {1136, 909}, {1136, 909}, {0, 0}},
        {1024, 768, kResolutionUnKnown, {1136, 640}, {1136, 640}, {0, 0}},
    };
    for (const Case& c : cases) {
        view.setFrameSize(c.frameWidth, c.frameHeight);
        view.setDesignResolutionSize(1136, 640, c.policy);
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight << " policy " << c.policy);
        EXPECT_EQ(view.getResolutionPolicy(), c.policy);
        EXPECT_TRUE(director()->getWinSize().equals(c.window));
        EXPECT_NEAR(director()->getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(director()->getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_NEAR(director()->getVisibleOrigin().x, c.origin.x, 1e-3);
        EXPECT_NEAR(director()->getVisibleOrigin().y, c.origin.y, 1e-3);
        EXPECT_TRUE(director()->contentOffset().equals(-director()->getVisibleOrigin()));
    }
    // The view still has the setup of the last row, where each axis is stretched by its own scale.
    EXPECT_FLOAT_EQ(view.getScaleX(), 1024.0f / 1136.0f);
    EXPECT_FLOAT_EQ(view.getScaleY(), 1.2f);
}

TEST_F(CCDirectorTest, ANewFrameSizeIsTheWindowSizeUntilTheDesignIsSetAgain) {
    view.setDesignResolutionSize(1136, 640, kResolutionFixedHeight);
    // A new frame size replaces the design size but leaves the policy in place, so the policy can
    // be read back and passed on below.
    view.setFrameSize(800, 600);
    EXPECT_TRUE(director()->getWinSize().equals(CCSize(800, 600)));
    EXPECT_TRUE(director()->getVisibleSize().equals(CCSize(800, 600)));
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionFixedHeight);
    view.setDesignResolutionSize(1136, 640, view.getResolutionPolicy());
    // 600 / 640 gives a scale of 0.9375, and 800 / 0.9375 = 853.3 is rounded up to 854.
    EXPECT_TRUE(director()->getWinSize().equals(CCSize(854, 640)));
}
