/*
 * Maps between three spaces: window points, the drawable's pixels and design units.
 * setDesignResolutionSize derives the scale and the viewport rectangle from the frame, the design
 * size and the policy; beginFrame uses the rectangle for drawing, and handleTouches uses both to
 * turn window positions back into design units, so they must change together. Events flow from
 * pollEvents through the mouse and keypad handlers to the director's dispatchers. Window, listener
 * and backend exist only after openWindow, and until then the window calls do nothing while the
 * numbers still work.
 */
#include "CCEGLView.h"

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCKeypadDispatcher.h"
#include "CCMatrixStack.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "DebugLog.h"
#include "desktop/DesktopWindow.h"
#include "desktop/GlDrawingBackend.h"
#include "desktop/GlState.h"
#include "ois/InputManager.h"
#include "ois/KeypadKeyMap.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

constexpr int kDefaultWindowWidth = 960;
constexpr int kDefaultWindowHeight = 640;
constexpr int kMouseTouchId = 0;

// Orthographic projection of the design area, z from -1024 to 1024.
kmMat4 designProjection(const CCSize& design) {
    kmMat4 projection;
    kmMat4Identity(&projection);
    // Elements 0 and 5 scale, 12 and 13 shift, so 0 to the design width becomes -1 to 1: with a
    // width of 960, x 480 gives 2 * 480 / 960 - 1 = 0, the centre.
    projection.mat[0] = 2.0f / design.width;
    projection.mat[5] = 2.0f / design.height;
    projection.mat[10] = -1.0f / 1024.0f;
    projection.mat[12] = -1.0f;
    projection.mat[13] = -1.0f;
    return projection;
}

} // namespace

// Minimising and restoring are the application's background and foreground.
class CCEGLView::WindowListener : public DesktopWindow::Listener {
public:
    explicit WindowListener(CCEGLView& view) : m_view(view) {}
    void windowMinimised() override {
        if (CCApplication* application = CCApplication::sharedApplication())
            application->applicationDidEnterBackground();
    }
    void windowRestored() override {
        if (CCApplication* application = CCApplication::sharedApplication())
            application->applicationWillEnterForeground();
    }
    void windowResized() override { m_view.followWindowSize(); }

private:
    CCEGLView& m_view;
};

CCEGLView* CCEGLView::sharedOpenGLView() {
    static CCEGLView view;
    return &view;
}

CCEGLView::CCEGLView() = default;

CCEGLView::~CCEGLView() {
    // Touches that have not ended still hold the reference from their creation.
    for (auto& [id, touch] : m_touches) touch->release();
}

bool CCEGLView::openWindow() {
    if (m_pWindow) return true;
    // Going through setFrameSize also sets the design size, scale and viewport to match the
    // default frame.
    if (m_obFrameSize.width < 1.0f || m_obFrameSize.height < 1.0f)
        setFrameSize(kDefaultWindowWidth, kDefaultWindowHeight);
    m_pWindow = DesktopWindow::open(m_sViewName, int(std::lround(m_obFrameSize.width)),
                                    int(std::lround(m_obFrameSize.height)));
    if (!m_pWindow) return false;
    m_pWindowListener = std::make_unique<WindowListener>(*this);
    m_pWindow->setListener(m_pWindowListener.get());
    m_pWindow->setEventHook(m_eventHook);
    // This and the backend need the graphics context, so they come after the window has opened.
    GlState::setDefaults();
    m_pBackend = std::make_unique<GlDrawingBackend>();
    return true;
}

void CCEGLView::setFrameSize(float width, float height) {
    m_obFrameSize = CCSize(width, height);
    m_obDesignSize = m_obFrameSize;
    m_fScaleX = m_fScaleY = 1.0f;
    m_obViewPortRect = CCRect(CCPointZero, m_obFrameSize);
    // The numbers are stored first, so when the window reports this same size back,
    // followWindowSize finds nothing to do and the design size set here stays.
    if (m_pWindow) m_pWindow->setSize(int(std::lround(width)), int(std::lround(height)));
}

void CCEGLView::setViewName(const char* name) {
    m_sViewName = name ? name : "";
    if (m_pWindow) m_pWindow->setTitle(m_sViewName);
}

void CCEGLView::setEventHook(std::function<bool(const SDL_Event&)> hook) {
    m_eventHook = std::move(hook);
    if (m_pWindow) m_pWindow->setEventHook(m_eventHook);
}

bool CCEGLView::windowShouldClose() const {
    return m_bCloseRequested || (m_pWindow && m_pWindow->isClosing());
}

void CCEGLView::pollEvents() {
    if (!m_pWindow) return;
    // The three handlers each see the event and pick out what concerns them; none takes it from
    // the others.
    m_pWindow->processEvents([this](const SDL_Event& event) {
        handleMouse(event);
        handleKeypad(event);
        OIS::InputManager::handleEvent(event);
    });
}

// Back is key 4 like the others: the delegates make the back click of its release.
void CCEGLView::handleKeypad(const SDL_Event& event) {
    const int key = keypadKeyForEvent(event);
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    // Key 0 means the event has no keypad key, and the dispatcher is null during the director's
    // teardown.
    if (key == 0 || !dispatcher) return;
    if (event.type == SDL_KEYDOWN)
        dispatcher->dispatchKeyDown(key);
    else
        dispatcher->dispatchKeyUp(key);
}

void CCEGLView::followWindowSize() {
    PixelSize window = m_pWindow->size();
    // Compared in whole numbers, as the window was opened with rounded sizes: a frame width of
    // 960.4 matches a window of 960 and keeps its fraction.
    if (window.width == std::lround(m_obFrameSize.width) &&
        window.height == std::lround(m_obFrameSize.height))
        return;
    // The last derived design size is passed on. With a fixed height only the height counts: 1138
    // x 640 in a new frame of 1024 x 768 gives a scale of 1.2 and a width of 1024 / 1.2, rounded
    // up to 854.
    const CCSize design = m_obDesignSize;
    const ResolutionPolicy policy = m_eResolutionPolicy;
    m_obFrameSize = CCSize(float(window.width), float(window.height));
    setDesignResolutionSize(design.width, design.height, policy);
}

void CCEGLView::handleMouse(const SDL_Event& event) {
    const int ids[] = {kMouseTouchId};
    if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
        event.button.button == SDL_BUTTON_LEFT) {
        const float xs[] = {float(event.button.x)};
        const float ys[] = {float(event.button.y)};
        if (event.type == SDL_MOUSEBUTTONDOWN)
            handleTouchesBegin(1, ids, xs, ys);
        else
            handleTouchesEnd(1, ids, xs, ys);
    } else if (event.type == SDL_MOUSEMOTION && (event.motion.state & SDL_BUTTON_LMASK)) {
        const float xs[] = {float(event.motion.x)};
        const float ys[] = {float(event.motion.y)};
        handleTouchesMove(1, ids, xs, ys);
    }
}

void CCEGLView::beginFrame() {
    if (!m_pWindow) return;
    // The frame is in window points; drawing covers the drawable's pixels.
    const PixelSize pixels = m_pWindow->drawableSize();
    // On a high-density display a window 960 points wide may have 1920 pixels; the ratio of 2 then
    // doubles the viewport.
    const float ratioX = m_obFrameSize.width > 0 ? pixels.width / m_obFrameSize.width : 1.0f;
    const float ratioY = m_obFrameSize.height > 0 ? pixels.height / m_obFrameSize.height : 1.0f;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    GlState::setDesignViewport(int(std::lround(m_obViewPortRect.origin.x * ratioX)),
                               int(std::lround(m_obViewPortRect.origin.y * ratioY)),
                               int(std::lround(m_obViewPortRect.size.width * ratioX)),
                               int(std::lround(m_obViewPortRect.size.height * ratioY)));
    const kmMat4 projection = designProjection(m_obDesignSize);
    // Both matrices are replaced, so nothing left over from the previous frame carries on.
    // Model-view is selected last because the nodes' transforms belong on that stack.
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadMatrix(&projection);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
}

void CCEGLView::swapBuffers() {
    if (m_pWindow) m_pWindow->swapBuffers();
}

void CCEGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) {
        debugLog("[CCEGLView] - design resolution %f x %f refused", width, height);
        return;
    }
    // A view without a frame yet shows the design area as it is.
    if (m_obFrameSize.width <= 0.0f || m_obFrameSize.height <= 0.0f) m_obFrameSize = CCSize(width, height);
    m_obDesignSize = CCSize(width, height);
    m_eResolutionPolicy = policy;
    m_fScaleX = m_obFrameSize.width / width;
    m_fScaleY = m_obFrameSize.height / height;
    // A design of 960 x 640 in a frame of 1280 x 720 has axis scales 1.333 and 1.125. No border
    // takes 1.333 and overflows in height; show all takes 1.125 and leaves bars 100 wide at the
    // left and right.
    switch (policy) {
    case kResolutionNoBorder: m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY); break;
    case kResolutionShowAll: m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY); break;
    case kResolutionFixedHeight:
        m_fScaleX = m_fScaleY;
        // In the same frame this gives 1280 / 1.125 = 1137.8, rounded up to 1138. Rounding down
        // would leave an uncovered strip at the edges; rounding up pushes a fraction of a unit
        // outside.
        m_obDesignSize.width = std::ceil(m_obFrameSize.width / m_fScaleX);
        break;
    case kResolutionFixedWidth:
        m_fScaleY = m_fScaleX;
        m_obDesignSize.height = std::ceil(m_obFrameSize.height / m_fScaleY);
        break;
    default: break; // exact fit, also for an unknown policy
    }
    const float viewWidth = m_obDesignSize.width * m_fScaleX;
    const float viewHeight = m_obDesignSize.height * m_fScaleY;
    // Centred, so the offset is the same whether y is counted from the top, as touches do, or from
    // the bottom. It is negative where the design area overflows.
    m_obViewPortRect = CCRect((m_obFrameSize.width - viewWidth) / 2.0f, (m_obFrameSize.height - viewHeight) / 2.0f,
                              viewWidth, viewHeight);
}

CCSize CCEGLView::getVisibleSize() const {
    if (m_eResolutionPolicy != kResolutionNoBorder) return m_obDesignSize;
    // For 960 x 640 in 1280 x 720 without border this is 960 x 540.
    return CCSize(m_obFrameSize.width / m_fScaleX, m_obFrameSize.height / m_fScaleY);
}

CCPoint CCEGLView::getVisibleOrigin() const {
    if (m_eResolutionPolicy != kResolutionNoBorder) return CCPointZero;
    // Half the cropped amount, in design units: (853.3 - 720) / 2 / 1.333 = 50, so y from 50 to
    // 590 is visible.
    return CCPoint((m_obDesignSize.width * m_fScaleX - m_obFrameSize.width) / 2.0f / m_fScaleX,
                   (m_obDesignSize.height * m_fScaleY - m_obFrameSize.height) / 2.0f / m_fScaleY);
}

void CCEGLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Began, count, ids, xs, ys);
}

void CCEGLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Moved, count, ids, xs, ys);
}

void CCEGLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Ended, count, ids, xs, ys);
}

void CCEGLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Cancelled, count, ids, xs, ys);
}

// Serves all four phases. m_touches holds the touches in progress by id, so one CCTouch object
// lasts from its beginning to its end. Repeated begins are skipped, as are moves and ends of
// unknown ids, such as a button release whose press was never seen.
void CCEGLView::handleTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]) {
    CCSet touches;
    for (int i = 0; i < count; ++i) {
        auto found = m_touches.find(ids[i]);
        // A touch begins once; other phases need a touch that began.
        if ((phase == TouchPhase::Began) == (found != m_touches.end())) continue;
        // The reference from new belongs to m_touches until the touch ends or is cancelled.
        CCTouch* touch = found != m_touches.end() ? found->second : (m_touches[ids[i]] = new CCTouch());
        // With show all at scale 1.125 and a left bar of 100, the frame point (640, 360) becomes
        // (480, 320), the middle of a 960 x 640 design. The y axis still points down.
        touch->setTouchInfo(ids[i], (xs[i] - m_obViewPortRect.origin.x) / m_fScaleX,
                            (ys[i] - m_obViewPortRect.origin.y) / m_fScaleY);
        touches.addObject(touch);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            // Forgotten before the dispatch, so the same id can begin again even from inside a
            // handler.
            m_touches.erase(ids[i]);
            touch->release(); // the set still holds it
        }
    }
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // Checked only after the loop, so m_touches stays up to date even when there is no dispatcher
    // to tell.
    if (!dispatcher || touches.count() == 0) return;
    switch (phase) {
    case TouchPhase::Began: dispatcher->touchesBegan(&touches, nullptr); break;
    case TouchPhase::Moved: dispatcher->touchesMoved(&touches, nullptr); break;
    case TouchPhase::Ended: dispatcher->touchesEnded(&touches, nullptr); break;
    case TouchPhase::Cancelled: dispatcher->touchesCancelled(&touches, nullptr); break;
    }
}

} // namespace cocos2d
