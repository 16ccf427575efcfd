#pragma once

#include "CCGeometry.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

union SDL_Event;

namespace cocos2d {

class CCTouch;
class DesktopWindow;
class GlDrawingBackend;

// How the design resolution is fitted into the frame.
enum ResolutionPolicy {
    kResolutionExactFit = 0,   // each axis stretched on its own
    kResolutionNoBorder = 1,   // uniform scale filling the frame; the overflow is cropped
    kResolutionShowAll = 2,    // uniform scale fitting the frame; bars beside it
    kResolutionFixedHeight = 3, // design height kept, design width follows the frame's aspect
    kResolutionFixedWidth = 4, // design width kept, design height follows the frame's aspect
    kResolutionUnKnown = 5,    // treated as exact fit
};

// The view the game is shown in: the frame (window client area, in pixels),
// the design resolution the game is laid out in, and the policy and scale
// that map one onto the other. Without a backend it holds the numbers only;
// openWindow() gives it the desktop window, which then follows the frame size
// and the view name, turns the mouse into touches and is drawn into.
class CCEGLView {
public:
    static CCEGLView* sharedOpenGLView();
    CCEGLView();
    CCEGLView(const CCEGLView&) = delete;
    CCEGLView& operator=(const CCEGLView&) = delete;
    virtual ~CCEGLView();

    // Opens the desktop window at the frame size (960 × 640 without one) with
    // the view name as its title. False with a log line when there is no
    // display; the view then stays without a window.
    bool openWindow();
    // The window and its services; null until openWindow().
    DesktopWindow* getWindow() const { return m_pWindow.get(); }
    // What draws into the window; null until openWindow().
    GlDrawingBackend* getDrawingBackend() const { return m_pBackend.get(); }
    // Sees each window event first and takes it by returning true (see
    // DesktopWindow); kept for a window opened later.
    void setEventHook(std::function<bool(const SDL_Event&)> hook);

    // A new frame also makes the design size the frame size, at scale 1; the
    // policy is kept for the next setDesignResolutionSize. It resizes the window.
    virtual void setFrameSize(float width, float height);
    const CCSize& getFrameSize() const { return m_obFrameSize; }
    void setFrameZoomFactor(float zoomFactor) { m_fFrameZoomFactor = zoomFactor; }
    float getFrameZoomFactor() const { return m_fFrameZoomFactor; }

    // Sizes that are not positive are refused.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const CCSize& getDesignResolutionSize() const { return m_obDesignSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    // Where the design area lies in the frame, in pixels.
    const CCRect& getViewPortRect() const { return m_obViewPortRect; }
    // The part of the design area inside the frame: smaller than the design
    // size only when no border crops it.
    CCSize getVisibleSize() const;
    CCPoint getVisibleOrigin() const;

    // Also the window's title.
    virtual void setViewName(const char* name);
    const char* getViewName() const { return m_sViewName.c_str(); }

    // Asks the main loop to end.
    void requestClose() { m_bCloseRequested = true; }
    // Also true once the window has been closed.
    bool windowShouldClose() const;

    // Handles the window's waiting events: the mouse's left button becomes
    // touch 0, keys and controller buttons go to the input system and, as
    // keypad keys, to the keypad dispatcher, and when the window changes size
    // (a switch of the window mode) the frame follows and keeps the design
    // resolution and policy.
    void pollEvents();
    // Before a frame's drawing: clears the window and sets the viewport and a
    // projection in design points. Nothing without a window.
    void beginFrame();
    // Shows the frame drawn.
    void swapBuffers();

    // Touches in frame pixels (y down), passed to the director's touch
    // dispatcher in design units.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);

private:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    class WindowListener;
    void handleTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]);
    void handleMouse(const SDL_Event& event);
    void handleKeypad(const SDL_Event& event);
    void followWindowSize();

    CCSize m_obFrameSize;
    CCSize m_obDesignSize;
    CCRect m_obViewPortRect;
    ResolutionPolicy m_eResolutionPolicy = kResolutionUnKnown;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    float m_fFrameZoomFactor = 1.0f;
    std::string m_sViewName;
    bool m_bCloseRequested = false;
    std::map<int, CCTouch*> m_touches;
    std::function<bool(const SDL_Event&)> m_eventHook;
    std::unique_ptr<WindowListener> m_pWindowListener;
    std::unique_ptr<DesktopWindow> m_pWindow;
    // Goes before the window's context does.
    std::unique_ptr<GlDrawingBackend> m_pBackend;
};

} // namespace cocos2d
