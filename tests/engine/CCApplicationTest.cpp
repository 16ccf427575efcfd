/*
 * Runs a small application against the fixture's view and checks which delegate callbacks arrive
 * and in what order. Game notes the callbacks in public counters, which the tests read after run()
 * has returned. When told to start, it launches a scene whose Closer child counts updates and then
 * asks the view to close, and that is what lets run() come back. When told not to start, it
 * returns false before touching the director, so no frame is run.
 */
#include "CCApplication.h"
#include "CCScene.h"
#include "SceneGraphTest.h"

using namespace cocos2d;

namespace {

// Closes the view after a number of frames.
class Closer : public CCNode {
public:
    Closer(CCEGLView* view, int frames) : m_view(view), m_frames(frames) {}
    void update(float) override {
        // The count drops before the test, so 3 goes 2, 1, 0 and the third update asks for the
        // close. Later updates count below zero and do not ask again.
        if (--m_frames == 0) m_view->requestClose();
    }

private:
    CCEGLView* m_view;
    int m_frames;
};

class Game : public CCApplication {
public:
    Game(CCEGLView* view, bool starts) : m_view(view), m_starts(starts) {}
    bool applicationDidFinishLaunching() override {
        ++launches;
        if (!m_starts) return false;
        CCDirector::sharedDirector()->setOpenGLView(m_view);
        CCScene* scene = CCScene::create();
        auto* closer = new Closer(m_view, 3);
        scene->addChild(closer);
        closer->scheduleUpdate();
        // Gives up the reference from new. The scene took its own in addChild, so the node now
        // lives as long as the scene keeps it.
        closer->release();
        CCDirector::sharedDirector()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationMainLoopEnded() override {
        ++loopEnds;
        // No reference is taken, so after run() this pointer may be compared with null but not
        // followed.
        sceneAtLoopEnd = CCDirector::sharedDirector()->getRunningScene();
    }
    void applicationDirectorPurged() override { loopEndsBeforePurge = loopEnds; }
    int launches = 0;
    int loopEnds = 0;
    // Stays at -1 if the purge is not heard at all, which 0 could not tell from a purge that came
    // before the loop ended.
    int loopEndsBeforePurge = -1;
    CCScene* sceneAtLoopEnd = nullptr;

private:
    CCEGLView* m_view;
    bool m_starts;
};

using CCApplicationTest = SceneGraphTest;

} // namespace

TEST_F(CCApplicationTest, RunLaunchesTheDelegateAndLoopsUntilTheViewCloses) {
    Game game(&view, true);
    EXPECT_EQ(CCApplication::sharedApplication(), &game);
    game.setAnimationInterval(0.001);
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(game.launches, 1);
    EXPECT_EQ(director()->getRunningScene(), nullptr); // torn down with the loop
}

TEST_F(CCApplicationTest, TheDelegateHearsTheEndOfTheLoopWhileItsSceneStillRunsThenThePurge) {
    Game game(&view, true);
    game.setAnimationInterval(0.001);
    game.run();
    EXPECT_EQ(game.loopEnds, 1);
    EXPECT_NE(game.sceneAtLoopEnd, nullptr);
    EXPECT_EQ(game.loopEndsBeforePurge, 1);
}

TEST_F(CCApplicationTest, ADelegateThatRefusesToStartEndsTheRunAtOnce) {
    Game game(&view, false);
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(game.launches, 1);
    EXPECT_EQ(game.loopEnds, 0);
    EXPECT_EQ(game.loopEndsBeforePurge, -1);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
}
