/*
 * Checks how QVPWindowModes keeps the window, the view's frame and the design size in step when
 * the mode or the window's size changes. Tests call applyWindowMode directly or send SDL events
 * through windowHook. The recording window and the save callback write into one list, which shows
 * what was done and in which order, while the frame and the design size are read from a real
 * CCEGLView.
 */
#include "player/desktop/QVPWindowModes.h"

#include "CCEGLView.h"
#include "desktop/DesktopWindow.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCEGLView;
using cocos2d::CCSize;
using cocos2d::DesktopWindow;

namespace {

// A window on a 1920 x 1080 display that notes what is done to it.
class RecordingWindow : public QVPWindowModes::Window {
public:
    SDL_Rect displayBounds() const override { return display; }
    void setFullscreen(bool fullscreen) override { calls.push_back(fullscreen ? "fullscreen" : "windowed"); }
    void place(int x, int y) override { calls.push_back("place " + std::to_string(x) + " " + std::to_string(y)); }
    // Asking for the size or the display leaves no entry in the list; it holds just the calls that
    // change the window.
    cocos2d::PixelSize size() const override { return windowSize; }

    SDL_Rect display{0, 0, 1920, 1080};
    cocos2d::PixelSize windowSize{800, 600};
    // The fixture's list, which its save callback also writes to, so saves and window calls appear
    // in one order.
    std::vector<std::string>& calls;

    explicit RecordingWindow(std::vector<std::string>& log) : calls(log) {}
};

// The form in which QVServices::setFullscreen queues its request: the window mode event type, with
// the mode in user.code.
SDL_Event modeRequest(bool fullscreen) {
    SDL_Event event{};
    event.type = DesktopWindow::windowModeEventType();
    event.user.code = fullscreen ? 1 : 0;
    return event;
}

// In a size change data1 and data2 carry the new width and height; the other kinds are sent with
// zeros here.
SDL_Event windowEvent(Uint8 kind, int width = 0, int height = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

class QVPWindowModesTest : public testing::Test {
protected:
    QVPWindowModesTest() { view.setDesignResolutionSize(1136, 640, cocos2d::kResolutionFixedHeight); }

    QVPWindowModes& modes(int orientation = 1) {
        // Each call makes a new object that starts in windowed mode, so a test goes on with made
        // once it has called this. Orientation 1 is landscape.
        made = std::make_unique<QVPWindowModes>(view, window, orientation, [this] { calls.push_back("save"); });
        return *made;
    }

    void expectFrame(float width, float height) const {
        EXPECT_EQ(view.getFrameSize().width, width);
        EXPECT_EQ(view.getFrameSize().height, height);
        EXPECT_EQ(view.getFrameZoomFactor(), 1.0f);
    }
    // The design size w x h fitted into the current frame with the fixture's policy.
    void expectDesign(float width, float height) const {
        // With the fixed height policy the view replaces the design width by one that fills the
        // frame, so the stored size is not the one passed in. For 1136 x 640 in a 960 x 540 frame
        // the scale is 540 / 640 = 0.84375 and the width about 1138. A second view with the same
        // frame works out the value to compare with.
        CCEGLView fitted;
        fitted.setFrameSize(view.getFrameSize().width, view.getFrameSize().height);
        fitted.setDesignResolutionSize(width, height, cocos2d::kResolutionFixedHeight);
        EXPECT_EQ(view.getResolutionPolicy(), cocos2d::kResolutionFixedHeight);
        EXPECT_TRUE(view.getDesignResolutionSize().equals(fitted.getDesignResolutionSize()))
            << view.getDesignResolutionSize().width << " x " << view.getDesignResolutionSize().height;
        EXPECT_EQ(view.getScaleY(), fitted.getScaleY());
    }

    CCEGLView view;
    std::vector<std::string> calls;
    RecordingWindow window{calls};
    // Declared last and so destroyed first, because it is given the view, the window and a
    // callback that uses the list.
    std::unique_ptr<QVPWindowModes> made;
};

TEST_F(QVPWindowModesTest, TheForcedStartAppliesTheSavedModeAndLeavesTheDesignSizeToTheDelegate) {
    // A forced call sets the frame, which overwrites the view's design size, and does not set that
    // size again. An unforced switch does.
    modes().applyWindowMode(false, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"windowed", "place 480 270"}));
    expectFrame(960, 540);
    EXPECT_EQ(view.getDesignResolutionSize().width, 960) << "the new frame is the design size until set";
    EXPECT_FALSE(made->appliedFullscreen());

    calls.clear();
    made->applyWindowMode(true, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"fullscreen"}));
    expectFrame(1920, 1080);
    EXPECT_TRUE(made->appliedFullscreen());
}

TEST_F(QVPWindowModesTest, ForceAppliesTheModeAppliedAlreadyAndNoForceDoesNot) {
    modes().applyWindowMode(false, false);
    EXPECT_TRUE(calls.empty()) << "windowed is the mode at first";
    made->applyWindowMode(false, true);
    // The two calls are the mode and the placing, made although windowed was the mode already.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(QVPWindowModesTest, ASwitchSetsFrameAndDesignSizeWithTheViewsPolicy) {
    window.display = {1920, 0, 1366, 768};
    modes().applyWindowMode(true, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"fullscreen"}));
    expectFrame(1366, 768);
    expectDesign(1136, 640);

    calls.clear();
    made->applyWindowMode(false, false);
    // The window stays on its own display: x is 1920 + 683 - 341 = 2262 and y is 384 - 192 = 192.
    EXPECT_EQ(calls, (std::vector<std::string>{"windowed", "place 2262 192"}));
    expectFrame(683, 384);
    expectDesign(1136, 640);
}

TEST_F(QVPWindowModesTest, AWindowWhoseDisplayIsUnknownStaysAsItIs) {
    // Bounds without width and height mean that the display could not be found. Even a forced call
    // must then leave the window, the frame and the noted mode alone.
    window.display = {0, 0, 0, 0};
    const CCSize frame = view.getFrameSize();
    testing::internal::CaptureStderr();
    modes().applyWindowMode(true, true);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("display is unknown"), std::string::npos);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(view.getFrameSize().equals(frame));
    EXPECT_FALSE(made->appliedFullscreen()) << "a later request tries again";
}

TEST_F(QVPWindowModesTest, AnyOrientationButLandscapeIsPortrait) {
    for (int orientation : {0, 2, -1}) {
        SCOPED_TRACE(orientation);
        calls.clear();
        // Fullscreen comes first because a new object counts as windowed, and an unforced request
        // for windowed would do nothing.
        modes(orientation).applyWindowMode(true, false);
        made->applyWindowMode(false, false);
        EXPECT_EQ(calls.back(), "place 690 60");
        expectFrame(540, 960);
        // The design size turns with the frame: 1136 x 640 becomes 640 x 1136.
        expectDesign(640, 1136);
    }
}

TEST_F(QVPWindowModesTest, AModeRequestSavesThenSwitches) {
    // True means that the hook has dealt with the event. The save has to come before the window is
    // touched.
    EXPECT_TRUE(modes().windowHook(modeRequest(true)));
    EXPECT_EQ(calls, (std::vector<std::string>{"save", "fullscreen"}));
    EXPECT_TRUE(made->appliedFullscreen());
    expectFrame(1920, 1080);
    expectDesign(1136, 640);
}

TEST_F(QVPWindowModesTest, ARequestForTheCurrentModeOnlySaves) {
    modes().applyWindowMode(true, true);
    const CCSize frame = view.getFrameSize();
    const CCSize design = view.getDesignResolutionSize();
    calls.clear();
    // The request is still taken and still saves, but without a switch, so neither the frame nor
    // the design size is set anew.
    EXPECT_TRUE(made->windowHook(modeRequest(true)));
    EXPECT_EQ(calls, (std::vector<std::string>{"save"}));
    EXPECT_TRUE(view.getFrameSize().equals(frame));
    EXPECT_TRUE(view.getDesignResolutionSize().equals(design));
}

TEST_F(QVPWindowModesTest, EverySizeChangeSetsTheWindowsSizeAsFrameWithTheDesignSize) {
    modes();
    // Maximising, restoring and a drag's end all come as size changes.
    for (cocos2d::PixelSize size : {cocos2d::PixelSize{1920, 1050}, cocos2d::PixelSize{960, 540},
                                    cocos2d::PixelSize{1201, 777}}) {
        window.windowSize = size;
        EXPECT_TRUE(made->windowHook(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, size.width, size.height)));
        expectFrame(float(size.width), float(size.height));
        expectDesign(1136, 640);
    }
    // The event says 1201 x 777 while the window says 1000 x 500. The window's answer counts, so
    // an outdated event cannot set a wrong frame.
    window.windowSize = {1000, 500};
    made->windowHook(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1201, 777));
    expectFrame(1000, 500);
    EXPECT_TRUE(calls.empty()) << "a size change neither saves nor moves the window";
}

TEST_F(QVPWindowModesTest, OtherEventsGoOnToTheEngine) {
    modes();
    const CCSize frame = view.getFrameSize();
    for (Uint8 kind : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MAXIMIZED,
                       SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_CLOSE}) {
        SCOPED_TRACE(int(kind));
        // False leaves the event to the engine. A maximised or restored window is dealt with
        // through the size change that comes with it, not here.
        EXPECT_FALSE(made->windowHook(windowEvent(kind)));
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(made->windowHook(quit));
    EXPECT_TRUE(view.getFrameSize().equals(frame));
    EXPECT_TRUE(calls.empty());
}

} // namespace
