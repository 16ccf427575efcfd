#pragma once

#include "CCGeometry.h"
#include "CCObject.h"

#include <chrono>
#include <memory>

namespace cocos2d {

class CCAccelerometer;
class CCActionManager;
class CCEGLView;
class CCKeypadDispatcher;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;

// Draw calls issued in the current frame; the director clears it at the start of each.
extern unsigned int g_uNumberOfDraws;
#define CC_INCREMENT_GL_DRAWS(count) (::cocos2d::g_uNumberOfDraws += (count))

// Runs the frames: each applies a pending scene change, delivers the finished
// sound effects' callbacks, advances the scheduler (actions first), then
// visits the running scene. It also owns the
// input dispatchers and answers the window geometry of its view.
class CCDirector : public CCObject {
public:
    static CCDirector* sharedDirector();
    CCDirector(const CCDirector&) = delete;
    CCDirector& operator=(const CCDirector&) = delete;

    // Not owned; the view must outlive its use by the director.
    void setOpenGLView(CCEGLView* view);
    CCEGLView* getOpenGLView() const { return m_pView; }

    // The first scene enters at once, so its onEnter runs inside this call.
    void runWithScene(CCScene* scene);
    // The change waits for the start of the next frame: the old scene leaves
    // (onExit) and is released, then the new one enters. The latest request wins.
    void replaceScene(CCScene* scene);
    CCScene* getRunningScene() const { return m_pRunningScene; }

    // One frame with the given time step.
    void tick(float dt);
    // One frame of the main loop: a tick with the time since the last frame,
    // skipped while the animation is stopped, then the autorelease drain.
    void mainLoop();
    void stopAnimation() { m_bAnimating = false; }
    // The first frame after a restart has a time step of 0.
    void startAnimation();
    bool isAnimating() const { return m_bAnimating; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }

    // The design size of the view (zero without a view).
    CCSize getWinSize() const;
    CCSize getVisibleSize() const;
    CCPoint getVisibleOrigin() const;
    // Minus the visible origin: how far the design area's corner lies outside the frame.
    CCPoint contentOffset() const;
    // Between view points (y down) and scene points (y up).
    CCPoint convertToGL(const CCPoint& viewPoint) const;
    CCPoint convertToUI(const CCPoint& glPoint) const;

    CCScheduler* getScheduler() const { return m_pScheduler; }
    CCActionManager* getActionManager() const { return m_pActionManager; }
    // Null while the director is being torn down.
    CCTouchDispatcher* getTouchDispatcher() const { return m_pTouchDispatcher; }
    CCKeypadDispatcher* getKeypadDispatcher() const { return m_pKeypadDispatcher; }
    CCAccelerometer* getAccelerometer() const { return m_pAccelerometer.get(); }

    // Ends the scenes, drops the dispatchers and the scheduler, and forgets the
    // shared director; the next sharedDirector() makes a fresh one.
    void purgeDirector();

private:
    CCDirector();
    ~CCDirector() override;

    void setNextScene();
    float takeDeltaTime();

    CCEGLView* m_pView = nullptr;
    CCScene* m_pRunningScene = nullptr;
    CCScene* m_pNextScene = nullptr;
    CCScheduler* m_pScheduler;
    CCActionManager* m_pActionManager;
    CCTouchDispatcher* m_pTouchDispatcher;
    CCKeypadDispatcher* m_pKeypadDispatcher;
    std::unique_ptr<CCAccelerometer> m_pAccelerometer;
    bool m_bAnimating = true;
    bool m_bNextDeltaTimeZero = true;
    std::chrono::steady_clock::time_point m_lastFrame;
    unsigned int m_uTotalFrames = 0;
};

} // namespace cocos2d
