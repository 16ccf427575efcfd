/*
 * Switches a real desktop window between windowed and fullscreen and checks its place, its size
 * and the view's design resolution. The fixture joins the view, a wrapper of its window and the
 * mode switcher, and passes the view's SDL events to the switcher through a hook. A test either
 * calls the switcher directly or asks the shared services, whose request arrives by way of that
 * hook. Changes take effect while events are polled, so the checks wait for them.
 */
#include "player/QVServices.h"
#include "player/desktop/QVPWindowModes.h"

#include "CCEGLView.h"
#include "desktop/DesktopWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

using cocos2d::CCEGLView;

namespace {

// A landscape game's window on the virtual 1920 x 1080 display, with the
// window hook set.
class QVPWindowModesWindowTest : public testing::Test {
protected:
    void SetUp() override {
        m_view.setViewName("Window Modes Test");
        ASSERT_TRUE(m_view.openWindow())
            << "the window tests need an X display: run them through scripts/with-display";
        m_view.setDesignResolutionSize(1136, 640, cocos2d::kResolutionFixedHeight);
        // The wrapper needs the opened window and the switcher needs the wrapper, so these steps
        // can't change places. The callback stands in for saving and just counts.
        m_window = QVPWindowModes::forDesktopWindow(*m_view.getWindow());
        m_modes = std::make_unique<QVPWindowModes>(m_view, *m_window, 1, [this] { ++m_saves; });
        m_view.setEventHook([this](const SDL_Event& event) { return m_modes->windowHook(event); });
    }

    // Waits about two seconds at most, 200 turns of 10 ms, and returns the condition's last
    // answer. A timeout is no failure by itself: the caller has to check the result.
    template <typename Condition> bool pollUntil(Condition condition) {
        for (int i = 0; i < 200 && !condition(); ++i) {
            m_view.pollEvents();
            SDL_Delay(10);
        }
        return condition();
    }

    cocos2d::DesktopWindow& window() { return *m_view.getWindow(); }

    void expectWindowed() {
        // Half of 1920 × 1080 is 960 × 540, and centring it leaves (1920 - 960) / 2 = 480 and
        // (1080 - 540) / 2 = 270. Size and position may arrive in separate events, so the wait
        // covers both.
        EXPECT_TRUE(pollUntil([&] { return window().size().width == 960 && window().position().x == 480; }));
        EXPECT_FALSE(window().isFullscreen());
        EXPECT_TRUE(window().isResizable());
        EXPECT_EQ(window().position().x, 480);
        EXPECT_EQ(window().position().y, 270);
        EXPECT_EQ(window().size().width, 960);
        EXPECT_EQ(window().size().height, 540);
        EXPECT_EQ(m_view.getFrameSize().width, 960);
        EXPECT_EQ(m_view.getFrameSize().height, 540);
    }

    CCEGLView m_view;
    std::unique_ptr<QVPWindowModes::Window> m_window;
    // Built from the view and the wrapper, so it's declared after them and destroyed before them.
    std::unique_ptr<QVPWindowModes> m_modes;
    int m_saves = 0;
};

TEST_F(QVPWindowModesWindowTest, WindowedIsHalfTheDisplayInItsMiddle) {
    m_modes->applyWindowMode(false, true);
    expectWindowed();
}

TEST_F(QVPWindowModesWindowTest, FullscreenCoversTheDisplayAndAFurtherSizeChangeKeepsTheDesign) {
    m_modes->applyWindowMode(true, true);
    EXPECT_TRUE(pollUntil([&] { return window().size().width == 1920; }));
    EXPECT_TRUE(window().isFullscreen());
    EXPECT_EQ(window().position().x, 0);
    EXPECT_EQ(window().position().y, 0);
    EXPECT_EQ(window().size().height, 1080);
    EXPECT_EQ(window().drawableSize().width, 1920);
    EXPECT_EQ(m_view.getFrameSize().width, 1920);
    EXPECT_EQ(m_view.getFrameSize().height, 1080);
    EXPECT_TRUE(pollUntil([&] { return m_view.getDesignResolutionSize().height == 640; }))
        << "the size change sets the design size again";
    EXPECT_EQ(m_view.getResolutionPolicy(), cocos2d::kResolutionFixedHeight);
}

TEST_F(QVPWindowModesWindowTest, TheServicesSwitchTheModeThroughTheHookWhichSavesFirst) {
    m_modes->applyWindowMode(false, true);
    expectWindowed();
    QVServices::shared().setFullscreen(true);
    EXPECT_TRUE(pollUntil([&] { return window().isFullscreen() && window().size().width == 1920; }));
    // One save, from the service's request; the direct applyWindowMode call above added none.
    EXPECT_EQ(m_saves, 1);
    EXPECT_TRUE(m_modes->appliedFullscreen());

    // Asking for the mode already in force still saves. The window looks the same afterwards, so
    // the wait is on the counter.
    QVServices::shared().setFullscreen(true);
    EXPECT_TRUE(pollUntil([&] { return m_saves == 2; }));
    EXPECT_TRUE(window().isFullscreen());

    QVServices::shared().setFullscreen(false);
    EXPECT_TRUE(pollUntil([&] { return m_saves == 3; }));
    expectWindowed();
}

} // namespace
