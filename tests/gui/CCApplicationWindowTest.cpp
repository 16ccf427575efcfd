/*
 * Runs the application's main loop with a real window and checks when frames are drawn, paused and
 * ended. A node in the running scene reports each frame's number to the test, which pushes a
 * window event at a chosen frame. The loop handles that event before the next frame and calls the
 * application's background and foreground methods, which stop and start the animation. Once run
 * returns, the test compares the frame number and the counters.
 */
#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCNode.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "desktop/DesktopWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

using namespace cocos2d;

namespace {

// Calls a function on each frame's update.
class FrameCounter : public CCNode {
public:
    static FrameCounter* create(std::function<void(int)> onFrame) {
        auto* node = new FrameCounter();
        node->init();
        // Set before updates are scheduled, because calling an empty std::function throws.
        node->m_onFrame = std::move(onFrame);
        node->scheduleUpdate();
        // The caller gets no reference of its own; adding the node to the scene is what keeps it.
        node->autorelease();
        return node;
    }
    void update(float) override { m_onFrame(++m_frames); }

private:
    std::function<void(int)> m_onFrame;
    int m_frames = 0;
};

void pushWindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // Needs the director to have its view already, so this can be called from a frame or from
    // onBackground but not before launch. SDL copies the event, so the local one may go.
    event.window.windowID =
        SDL_GetWindowID(CCDirector::sharedDirector()->getOpenGLView()->getWindow()->handle());
    event.window.event = kind;
    SDL_PushEvent(&event);
}

// Opens the window, runs a scene that calls onFrame, and stops and restarts
// the frames in the background and foreground.
class TestApplication : public CCApplication {
public:
    explicit TestApplication(std::function<void(int)> onFrame) : m_onFrame(std::move(onFrame)) {}

    bool applicationDidFinishLaunching() override {
        m_view.setFrameSize(320, 200);
        // A false return leaves launched false, which tells a missing window apart from a loop
        // that ended early.
        if (!m_view.openWindow()) return false;
        launched = true;
        CCDirector::sharedDirector()->setOpenGLView(&m_view);
        CCScene* scene = CCScene::create();
        scene->addChild(FrameCounter::create(m_onFrame));
        CCDirector::sharedDirector()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        CCDirector::sharedDirector()->stopAnimation();
        // Called after the animation has stopped, so a test can act here while no frame runs.
        if (onBackground) onBackground();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        CCDirector::sharedDirector()->startAnimation();
    }

    bool launched = false;
    int backgrounds = 0;
    int foregrounds = 0;
    // Optional; left empty, going to the background just stops the frames.
    std::function<void()> onBackground;

private:
    CCEGLView m_view;
    std::function<void(int)> m_onFrame;
};

class CCApplicationWindowTest : public testing::Test {
protected:
    // Runs after the test body, when its local application and window are already destroyed, and
    // empties the autorelease pool for the next test.
    void TearDown() override { CCPoolManager::sharedPoolManager()->finalize(); }
};

TEST_F(CCApplicationWindowTest, RunDrawsFramesUntilTheWindowCloses) {
    int frames = 0;
    TestApplication application([&](int frame) {
        frames = frame;
        if (frame == 5) pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    });
    EXPECT_EQ(application.run(), 0);
    EXPECT_TRUE(application.launched);
    EXPECT_EQ(frames, 5) << "the close is handled before the next frame";
}

// Frame 3 minimises, the background callback notes 3 and asks for the restore, then frames 4 to 6
// run and frame 6 closes. A frame drawn while minimised would spoil the noted number.
TEST_F(CCApplicationWindowTest, MinimisingStopsTheFramesAndRestoringStartsThem) {
    int frames = 0;
    int minimisedAt = 0;
    TestApplication application([&](int frame) {
        frames = frame;
        if (frame == 3) pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        if (frame == 6) DesktopWindow::postCloseRequest();
    });
    // While minimised no frame runs, but events still do: restore from there.
    application.onBackground = [&] {
        minimisedAt = frames;
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    };
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_EQ(application.foregrounds, 1);
    EXPECT_EQ(minimisedAt, 3);
    EXPECT_EQ(frames, 6);
}

// Nothing restores the window here, so run returns only if the close is handled while the frames
// are stopped. The count stays at 2.
TEST_F(CCApplicationWindowTest, AMinimisedApplicationStillCloses) {
    int frames = 0;
    TestApplication application([&](int frame) {
        frames = frame;
        if (frame == 2) pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    });
    application.onBackground = [] { DesktopWindow::postCloseRequest(); };
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_EQ(frames, 2);
}

} // namespace
