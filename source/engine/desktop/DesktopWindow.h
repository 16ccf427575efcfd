#pragma once

#include <SDL_events.h>
#include <SDL_rect.h>
#include <SDL_video.h>

#include <functional>
#include <memory>
#include <string>

namespace cocos2d {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The game's one desktop window with its OpenGL 2.1 compatibility context, and
// the window services the shell needs: placement on its display, windowed and
// borderless desktop fullscreen, minimised and maximised state, title, icon,
// and the window's events.
//
// Events are handled on the main loop by processEvents(): each goes first to
// the event hook, which may take it; otherwise the window handles the close
// request, the window-mode request and minimising and restoring, and hands
// every event on. Requests may be posted from any thread.
class DesktopWindow {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void windowMinimised() {}
        virtual void windowRestored() {}
        // The window's size changed (by the program or the desktop).
        virtual void windowResized() {}
    };

    // Returns true when it took the event.
    using EventHook = std::function<bool(const SDL_Event&)>;
    using EventSink = std::function<void(const SDL_Event&)>;

    // A shown window of the size in screen coordinates, centred on the first
    // display. Null with a log line when there is no display or no context.
    static std::unique_ptr<DesktopWindow> open(const std::string& title, int width, int height);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* handle() const { return m_window; }

    void setTitle(const std::string& title);
    std::string title() const;
    // Shows the icon file's largest image; false (no icon) with a log line when
    // the file is missing or no usable icon file.
    bool setIconFromFile(const std::string& path);

    // Bounds of the display that the window is on, in screen coordinates.
    SDL_Rect displayBounds() const;
    SDL_Point position() const;
    void setPosition(int x, int y);
    PixelSize size() const;
    void setSize(int width, int height);
    // The size in pixels that drawing covers; larger than size() on high-density displays.
    PixelSize drawableSize() const;

    // Borderless desktop fullscreen, or the windowed mode with the place and
    // size the window had before it went fullscreen.
    bool setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // Whether the desktop lets the user resize and maximise the window; not at first.
    void setResizable(bool resizable);
    bool isResizable() const;
    bool isMinimised() const;
    bool isMaximised() const;

    void swapBuffers();

    void setEventHook(EventHook hook) { m_hook = std::move(hook); }
    void setListener(Listener* listener) { m_listener = listener; }

    // The event type of window-mode requests; the request's code is 1 for
    // fullscreen, 0 for windowed.
    static Uint32 windowModeEventType();
    static bool postWindowModeRequest(bool fullscreen);
    static bool postCloseRequest();

    // Handles every waiting event; the ones the hook does not take reach sink.
    void processEvents(const EventSink& sink);
    bool isClosing() const { return m_closing; }

private:
    DesktopWindow() = default;
    bool create(const std::string& title, int width, int height);
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    SDL_Rect m_windowedFrame{0, 0, 0, 0};
    bool m_videoStarted = false;
    bool m_minimised = false;
    bool m_closing = false;
    EventHook m_hook;
    Listener* m_listener = nullptr;
};

} // namespace cocos2d
