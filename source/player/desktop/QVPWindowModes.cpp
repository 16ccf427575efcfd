/*
 * Switches the game window between fullscreen and windowed and keeps the engine view's sizes in
 * step with it. A mode request reaches windowHook as an event, which runs the save callback and
 * then applyWindowMode, where the frame is computed from the display. A size-change event goes to
 * resize instead, which reads the window's actual size. mAppliedFullscreen remembers the last mode
 * applied, so a repeated request changes nothing.
 */
#include "player/desktop/QVPWindowModes.h"

#include "player/desktop/QVPWindowFrame.h"

#include "CCEGLView.h"
#include "DebugLog.h"

#include <SDL_events.h>

namespace {

// setDesignSize gives the long side to the width in landscape and to the height in portrait.
constexpr float kDesignLong = 1136;
constexpr float kDesignShort = 640;

// Forwards to a window it holds by reference, so that window has to outlive it.
class DesktopModeWindow : public QVPWindowModes::Window {
public:
    explicit DesktopModeWindow(cocos2d::DesktopWindow& window) : mWindow(window) {}
    SDL_Rect displayBounds() const override { return mWindow.displayBounds(); }
    void setFullscreen(bool fullscreen) override { mWindow.setFullscreen(fullscreen); }
    void place(int x, int y) override {
        mWindow.setResizable(true);
        mWindow.setPosition(x, y);
    }
    cocos2d::PixelSize size() const override { return mWindow.size(); }

private:
    cocos2d::DesktopWindow& mWindow;
};

} // namespace

std::unique_ptr<QVPWindowModes::Window> QVPWindowModes::forDesktopWindow(cocos2d::DesktopWindow& window) {
    return std::make_unique<DesktopModeWindow>(window);
}

QVPWindowModes::QVPWindowModes(cocos2d::CCEGLView& view, Window& window, int orientation,
                               std::function<void()> save)
    : mView(view), mWindow(window), mLandscape(orientation == 1), mSave(std::move(save)) {}

void QVPWindowModes::applyWindowMode(bool fullscreen, bool force) {
    // mAppliedFullscreen starts as false, so a first call for windowed mode has to be forced, or
    // it would return here with nothing placed.
    if (!force && fullscreen == mAppliedFullscreen) return;
    const SDL_Rect display = mWindow.displayBounds();
    // Leaving before the mode is recorded lets the same request be tried again later.
    if (display.w <= 0 || display.h <= 0) {
        debugLog("[QVPWindowModes] the window's display is unknown: the window stays as it is");
        return;
    }
    mAppliedFullscreen = fullscreen;
    const QVPWindowFrame frame =
        fullscreen ? QVPWindowFrame::fullscreen(display) : QVPWindowFrame::windowed(display, mLandscape);
    mWindow.setFullscreen(fullscreen);
    // In fullscreen only the frame's size is used, for the view below; its corner matters to a
    // windowed placement alone.
    if (!fullscreen) mWindow.place(frame.x, frame.y);
    mView.setFrameSize(float(frame.width), float(frame.height));
    mView.setFrameZoomFactor(1.0f);
    if (!force) setDesignSize();
}

bool QVPWindowModes::windowHook(const SDL_Event& event) {
    if (event.type == cocos2d::DesktopWindow::windowModeEventType()) {
        if (mSave) mSave();
        // The event's code carries the wanted mode: 0 is windowed, any other value fullscreen.
        applyWindowMode(event.user.code != 0, false);
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        resize();
        return true;
    }
    return false;
}

// The window's size now, not the event's: a later change may already have
// overtaken the event.
void QVPWindowModes::resize() {
    const cocos2d::PixelSize size = mWindow.size();
    mView.setFrameSize(float(size.width), float(size.height));
    mView.setFrameZoomFactor(1.0f);
    setDesignSize();
}

void QVPWindowModes::setDesignSize() {
    const cocos2d::ResolutionPolicy policy = mView.getResolutionPolicy();
    if (mLandscape)
        mView.setDesignResolutionSize(kDesignLong, kDesignShort, policy);
    else
        mView.setDesignResolutionSize(kDesignShort, kDesignLong, policy);
}
