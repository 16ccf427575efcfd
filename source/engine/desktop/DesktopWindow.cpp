/*
 * Opens an SDL window with an OpenGL 2.1 context, wraps its placement and mode, and turns SDL's
 * event queue into state changes and listener calls. Opening goes in a fixed order: video, context
 * attributes, window, context, then GLEW, and the destructor undoes whichever steps were reached.
 * Requests for closing or for another window mode are posted as SDL events, so they take effect
 * when processEvents() next empties the queue. The minimised and closing flags are changed only by
 * that event path.
 */
#include "desktop/DesktopWindow.h"

#include "DebugLog.h"
#include "desktop/WindowIcon.h"

#include <GL/glew.h>
#include <SDL.h>

namespace cocos2d {

namespace {

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both. The sizes are minimums: the driver may give more bits.
void requestCompatibilityContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Needs a current context, which SDL_GL_CreateContext has just provided. The experimental flag
// makes GLEW load entry points even where the driver does not list their extension.
bool startGlew() {
    glewExperimental = GL_TRUE;
    GLenum result = glewInit();
    if (result != GLEW_OK) {
        debugLog("[DesktopWindow] - GLEW does not start: %s",
                 reinterpret_cast<const char*>(glewGetErrorString(result)));
        return false;
    }
    // GLEW may leave an error behind from probing extensions.
    while (glGetError() != GL_NO_ERROR) {
    }
    return true;
}

bool pushUserEvent(Uint32 type, Sint32 code) {
    // SDL_RegisterEvents returns this value when no event numbers are left, so there is no type to
    // post under.
    if (type == Uint32(-1)) return false;
    SDL_Event event{};
    event.type = type;
    event.user.code = code;
    // SDL returns 1 for a queued event, 0 for one dropped by a filter and a negative number for an
    // error; only the first counts as posted.
    return SDL_PushEvent(&event) == 1;
}

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, int width, int height) {
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    // When create() stops halfway, the unique_ptr runs the destructor, which releases the steps
    // that did succeed.
    if (!window->create(title, width, height)) return nullptr;
    return window;
}

bool DesktopWindow::create(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        debugLog("[DesktopWindow] - no video: %s", SDL_GetError());
        return false;
    }
    // Set only after a successful start, so that the destructor's SDL_QuitSubSystem matches
    // exactly one SDL_InitSubSystem.
    m_videoStarted = true;
    requestCompatibilityContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    m_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window) {
        debugLog("[DesktopWindow] - no window: %s", SDL_GetError());
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        debugLog("[DesktopWindow] - no OpenGL context: %s", SDL_GetError());
        return false;
    }
    // The swap interval belongs to the current context, so this follows its creation. Running
    // without vsync is logged but does not stop the window from opening.
    if (SDL_GL_SetSwapInterval(1) != 0) debugLog("[DesktopWindow] - no vsync: %s", SDL_GetError());
    return startGlew();
}

// Releases in reverse order of creation: the context before its window, and both before the video
// subsystem they depend on.
DesktopWindow::~DesktopWindow() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(m_window, title.c_str());
}

std::string DesktopWindow::title() const {
    return SDL_GetWindowTitle(m_window);
}

bool DesktopWindow::setIconFromFile(const std::string& path) {
    SurfacePtr icon = WindowIcon::load(path);
    if (!icon) return false;
    // SDL converts the surface into a copy of its own, so the loaded icon need not outlive this
    // call.
    SDL_SetWindowIcon(m_window, icon.get());
    return true;
}

SDL_Rect DesktopWindow::displayBounds() const {
    // Stays all zero when either query fails, so callers can recognise missing bounds by a width
    // of 0.
    SDL_Rect bounds{0, 0, 0, 0};
    int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0)
        debugLog("[DesktopWindow] - no display bounds: %s", SDL_GetError());
    return bounds;
}

SDL_Point DesktopWindow::position() const {
    SDL_Point point{0, 0};
    SDL_GetWindowPosition(m_window, &point.x, &point.y);
    return point;
}

void DesktopWindow::setPosition(int x, int y) {
    SDL_SetWindowPosition(m_window, x, y);
}

PixelSize DesktopWindow::size() const {
    PixelSize size;
    SDL_GetWindowSize(m_window, &size.width, &size.height);
    return size;
}

void DesktopWindow::setSize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
}

PixelSize DesktopWindow::drawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(m_window, &size.width, &size.height);
    return size;
}

bool DesktopWindow::setFullscreen(bool fullscreen) {
    bool wasFullscreen = isFullscreen();
    // The frame is taken before the switch, as afterwards SDL reports the fullscreen one. A
    // repeated fullscreen request must not overwrite it: a 1280 x 720 window at (320, 180) would
    // then come back at the desktop's size.
    if (fullscreen && !wasFullscreen)
        m_windowedFrame = {position().x, position().y, size().width, size().height};
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        debugLog("[DesktopWindow] - cannot change the window mode: %s", SDL_GetError());
        return false;
    }
    // Not every desktop gives the window its old place back.
    if (!fullscreen && wasFullscreen) {
        setSize(m_windowedFrame.w, m_windowedFrame.h);
        setPosition(m_windowedFrame.x, m_windowedFrame.y);
    }
    return true;
}

bool DesktopWindow::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for borderless fullscreen
    // too.
    return SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN;
}

void DesktopWindow::setResizable(bool resizable) {
    SDL_SetWindowResizable(m_window, resizable ? SDL_TRUE : SDL_FALSE);
}

bool DesktopWindow::isResizable() const {
    return SDL_GetWindowFlags(m_window) & SDL_WINDOW_RESIZABLE;
}

bool DesktopWindow::isMinimised() const {
    return SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED;
}

bool DesktopWindow::isMaximised() const {
    return SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED;
}

void DesktopWindow::swapBuffers() {
    SDL_GL_SwapWindow(m_window);
}

Uint32 DesktopWindow::windowModeEventType() {
    // Registered on the first call and kept, so posting and handling agree on one number.
    // Initialisation of a local static is thread-safe, which lets any thread make that first call.
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

bool DesktopWindow::postWindowModeRequest(bool fullscreen) {
    return pushUserEvent(windowModeEventType(), fullscreen ? 1 : 0);
}

bool DesktopWindow::postCloseRequest() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return SDL_PushEvent(&event) == 1;
}

void DesktopWindow::processEvents(const EventSink& sink) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // An event the hook takes reaches neither the window nor the sink, even if it asks to
        // close.
        if (m_hook && m_hook(event)) continue;
        // Runs before the sink, so the sink already sees the new closing flag or window mode.
        handleEvent(event);
        if (sink) sink(event);
    }
}

void DesktopWindow::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT)
        m_closing = true;
    else if (event.type == windowModeEventType())
        setFullscreen(event.user.code != 0);
    else if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(m_window))
        handleWindowEvent(event.window);
}

void DesktopWindow::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        m_closing = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag pairs the listener's calls: MINIMIZED, MAXIMIZED, RESTORED gives one
        // windowMinimised() and one windowRestored().
        if (m_minimised) break;
        m_minimised = true;
        if (m_listener) m_listener->windowMinimised();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // SDL also sends these when a window that was never minimised is maximised or returns from
        // that, which is no restoring for the listener.
        if (!m_minimised) break;
        m_minimised = false;
        if (m_listener) m_listener->windowRestored();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (m_listener) m_listener->windowResized();
        break;
    default:
        break;
    }
}

} // namespace cocos2d
