/*
 * Checks the desktop window itself against a real display: its OpenGL context, geometry,
 * fullscreen switch, closing, minimising and icon. The fixture opens a window, gives it a listener
 * that counts, and handles events in a loop that records the type of each one delivered. An event
 * meets the hook first; if the hook leaves it, it can act on the window and reach the recording
 * function. Requests and size changes are events too, so tests process events before they look at
 * the outcome.
 */
#include "desktop/DesktopWindow.h"

#include "engine/TemporaryFolder.h"
#include "engine/desktop/IcoFile.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace cocos2d;

namespace {

// Counts the calls rather than setting flags, so that a notice given twice shows up.
class CountingListener : public DesktopWindow::Listener {
public:
    void windowMinimised() override { ++minimised; }
    void windowRestored() override { ++restored; }
    void windowResized() override { ++resized; }
    int minimised = 0;
    int restored = 0;
    int resized = 0;
};

class DesktopWindowTest : public testing::Test {
protected:
    void SetUp() override {
        m_window = DesktopWindow::open("Window Test", 320, 200);
        ASSERT_NE(m_window, nullptr)
            << "the window tests need an X display: run them through scripts/with-display";
        m_window->setListener(&m_listener);
    }

    // Handles events until the condition holds; false when it does not within two seconds.
    template <typename Condition> bool processUntil(Condition condition) {
        // Events are processed before the condition is looked at, so even a condition that already
        // holds gets one pass.
        for (int i = 0; i < 200; ++i) {
            m_window->processEvents([this](const SDL_Event& event) { m_delivered.push_back(event.type); });
            if (condition()) return true;
            SDL_Delay(10);
        }
        return false;
    }

    void pushWindowEvent(Uint8 kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // Marks the event as coming from this window.
        event.window.windowID = SDL_GetWindowID(m_window->handle());
        event.window.event = kind;
        SDL_PushEvent(&event);
    }

    bool delivered(Uint32 type) const {
        // The list grows through the whole test and is never cleared, so this answers for
        // everything since SetUp.
        return std::find(m_delivered.begin(), m_delivered.end(), type) != m_delivered.end();
    }

    std::unique_ptr<DesktopWindow> m_window;
    CountingListener m_listener;
    std::vector<Uint32> m_delivered;
};

TEST_F(DesktopWindowTest, HasACompatibilityContextOfAtLeastOpenGl21) {
    int major = 0, minor = 0;
    // The version text starts with major.minor; both numbers must be read before they are
    // compared.
    ASSERT_EQ(std::sscanf(reinterpret_cast<const char*>(glGetString(GL_VERSION)), "%d.%d", &major, &minor),
              2);
    // Joins the two numbers into one for the comparison: 2.1 becomes 21 and 4.6 becomes 46.
    EXPECT_GE(major * 10 + minor, 21);
    EXPECT_TRUE(GLEW_VERSION_2_1);
    // Client-side vertex arrays: only a compatibility context draws from them.
    const GLfloat vertices[] = {0, 0, 1, 0, 0, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisableClientState(GL_VERTEX_ARRAY);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(DesktopWindowTest, KnowsItsTitleDisplayPlacementAndDrawableSize) {
    EXPECT_EQ(m_window->title(), "Window Test");
    m_window->setTitle("Renamed");
    EXPECT_EQ(m_window->title(), "Renamed");

    SDL_Rect display = m_window->displayBounds();
    // The tests count on a virtual display of exactly this size; the fullscreen sizes below depend
    // on it as well.
    EXPECT_EQ(display.w, 1920);
    EXPECT_EQ(display.h, 1080);
    EXPECT_EQ(m_window->size().width, 320);
    EXPECT_EQ(m_window->size().height, 200);
    EXPECT_EQ(m_window->drawableSize().width, 320);
    EXPECT_EQ(m_window->drawableSize().height, 200);

    m_window->setPosition(40, 30);
    m_window->setSize(400, 300);
    // The drawable size is compared after the listener has heard of the resize, not straight after
    // the call.
    EXPECT_TRUE(processUntil([&] { return m_listener.resized > 0; }));
    EXPECT_EQ(m_window->position().x, 40);
    EXPECT_EQ(m_window->position().y, 30);
    EXPECT_EQ(m_window->drawableSize().width, 400);
    EXPECT_EQ(m_window->drawableSize().height, 300);
    EXPECT_FALSE(m_window->isMinimised());
    EXPECT_FALSE(m_window->isMaximised());
}

TEST_F(DesktopWindowTest, SwitchesBetweenFullscreenAndWindowedThroughTheModeRequest) {
    // A place of its own, so that the return from fullscreen can be seen to restore it.
    m_window->setPosition(50, 60);
    ASSERT_TRUE(DesktopWindow::postWindowModeRequest(true));
    EXPECT_FALSE(m_window->isFullscreen()) << "a request is handled on the main loop";
    EXPECT_TRUE(processUntil([&] { return m_window->drawableSize().width == 1920; }));
    EXPECT_TRUE(m_window->isFullscreen());
    EXPECT_EQ(m_window->drawableSize().height, 1080);

    ASSERT_TRUE(DesktopWindow::postWindowModeRequest(false));
    EXPECT_TRUE(processUntil([&] { return m_window->drawableSize().width == 320; }));
    EXPECT_FALSE(m_window->isFullscreen());
    EXPECT_EQ(m_window->drawableSize().height, 200);
    EXPECT_EQ(m_window->position().x, 50);
    EXPECT_EQ(m_window->position().y, 60);
}

TEST_F(DesktopWindowTest, IsMadeResizableOnlyWhenAsked) {
    EXPECT_FALSE(m_window->isResizable());
    m_window->setResizable(true);
    EXPECT_TRUE(m_window->isResizable());
    m_window->setResizable(false);
    EXPECT_FALSE(m_window->isResizable());
}

TEST_F(DesktopWindowTest, TheHookSeesEveryEventFirstAndMayTakeIt) {
    std::vector<Uint32> hooked;
    m_window->setEventHook([&](const SDL_Event& event) {
        hooked.push_back(event.type);
        // Takes the two requests and lets everything else pass. A taken event neither changes the
        // window nor reaches the recording function, which the four checks below confirm.
        return event.type == DesktopWindow::windowModeEventType() || event.type == SDL_QUIT;
    });
    DesktopWindow::postWindowModeRequest(true);
    DesktopWindow::postCloseRequest();
    processUntil([&] { return hooked.size() >= 2; });
    EXPECT_FALSE(m_window->isFullscreen());
    EXPECT_FALSE(m_window->isClosing());
    EXPECT_FALSE(delivered(SDL_QUIT));
    EXPECT_FALSE(delivered(DesktopWindow::windowModeEventType()));

    // Without a hook the same close request goes all the way: the window starts closing and
    // SDL_QUIT is delivered.
    m_window->setEventHook(nullptr);
    DesktopWindow::postCloseRequest();
    EXPECT_TRUE(processUntil([&] { return m_window->isClosing(); }));
    EXPECT_TRUE(delivered(SDL_QUIT)) << "events the hook leaves reach the sink";
}

TEST_F(DesktopWindowTest, ClosingTheWindowEndsIt) {
    // Here the close is a window event, as from the title bar's button, unlike postCloseRequest,
    // which arrives as SDL_QUIT.
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(processUntil([&] { return m_window->isClosing(); }));
}

TEST_F(DesktopWindowTest, MinimisingAndRestoringAreToldOnceEach) {
    // The first restore has nothing to undo and counts for nothing. Then comes a minimise (1), a
    // repeat, a restore (1), a repeat, a minimise (2), and a maximise, which counts as the second
    // restore because it ends the minimised state.
    for (Uint8 kind : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_MAXIMIZED})
        pushWindowEvent(kind);
    processUntil([&] { return m_listener.restored == 2; });
    EXPECT_EQ(m_listener.minimised, 2);
    EXPECT_EQ(m_listener.restored, 2);
}

TEST_F(DesktopWindowTest, ShowsTheIconFileAndDoesWithoutAMissingOne) {
    TemporaryFolder folder;
    const std::uint32_t pixels[2][2] = {{0xFF112233, 0x80445566}, {0x00778899, 0x40AABBCC}};
    // Builds an icon file in memory with a single 2 × 2 image of 32 bits per pixel. It's written
    // to disk because the window loads icons by path.
    Bytes file = icoFile({{2, 2, 32, bitmap32(pixels)}});
    auto path = folder.write("icon.ico", std::string(file.begin(), file.end()));
    EXPECT_TRUE(m_window->setIconFromFile(path.string()));
    // A missing file is reported by the return value, and the window carries on without it.
    EXPECT_FALSE(m_window->setIconFromFile((folder.path() / "none.ico").string()));
}

} // namespace
