#pragma once

#include "desktop/DesktopWindow.h"

#include <functional>
#include <memory>

union SDL_Event;

namespace cocos2d {
class CCEGLView;
}

// The game window's two modes, fullscreen on its display and windowed at half
// the display's size, and the window hook that keeps the view's frame and
// design sizes right whenever the window changes size.
class QVPWindowModes {
public:
    // What the modes need of the window; the desktop window, or a stand-in.
    class Window {
    public:
        virtual ~Window() = default;
        // The display the window is on.
        virtual SDL_Rect displayBounds() const = 0;
        virtual void setFullscreen(bool fullscreen) = 0;
        // Windowed: puts the window at (x, y) and lets the desktop resize and maximise it.
        virtual void place(int x, int y) = 0;
        virtual cocos2d::PixelSize size() const = 0;
    };

    // The desktop window as the modes' window.
    static std::unique_ptr<Window> forDesktopWindow(cocos2d::DesktopWindow& window);

    // Orientation 1 is landscape, any other value portrait. save keeps the
    // progress before a requested switch.
    QVPWindowModes(cocos2d::CCEGLView& view, Window& window, int orientation, std::function<void()> save);

    // Applies the mode. Unless forced, an unchanged mode does nothing, and a
    // change also sets the design size with the view's current policy.
    void applyWindowMode(bool fullscreen, bool force);
    bool appliedFullscreen() const { return mAppliedFullscreen; }

    // The view's event hook: takes the window-mode requests and the size
    // changes; everything else goes on to the engine.
    bool windowHook(const SDL_Event& event);

private:
    void resize();
    void setDesignSize();

    cocos2d::CCEGLView& mView;
    Window& mWindow;
    bool mLandscape;
    std::function<void()> mSave;
    bool mAppliedFullscreen = false;
};
