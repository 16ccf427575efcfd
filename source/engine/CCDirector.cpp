/*
 * Each pass of mainLoop measures a time step, gives it to tick while animating, and then drains
 * the autorelease pool. A scene asked for during a frame is parked in m_pNextScene and picked up
 * at the start of the next tick, so a scene is not swapped out in the middle of its own update or
 * visit. The director holds one reference to the running scene and one to the parked one.
 */
#include "CCDirector.h"

#include "CCAccelerometer.h"
#include "CCActionManager.h"
#include "CCDrawingBackend.h"
#include "CCEGLView.h"
#include "CCKeypadDispatcher.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCTouchDispatcher.h"
#include "DebugLog.h"
#include "audio/AudioEngine.h"
#include "ccMacros.h"

namespace cocos2d {

unsigned int g_uNumberOfDraws = 0;

namespace {
CCDirector* s_sharedDirector = nullptr;
} // namespace

CCDirector* CCDirector::sharedDirector() {
    if (!s_sharedDirector) s_sharedDirector = new CCDirector();
    return s_sharedDirector;
}

CCDirector::CCDirector()
    : m_pScheduler(new CCScheduler()), m_pActionManager(new CCActionManager()),
      m_pTouchDispatcher(new CCTouchDispatcher()), m_pKeypadDispatcher(new CCKeypadDispatcher()),
      m_pAccelerometer(std::make_unique<CCAccelerometer>()) {
    // The action manager is an ordinary update target, so tick moves the actions along through the
    // scheduler alone.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
}

CCDirector::~CCDirector() = default;

void CCDirector::purgeDirector() {
    // The scene leaves while the dispatchers still exist, so its onExit can reach them.
    if (m_pRunningScene) m_pRunningScene->onExit();
    // Destructors of the scenes' nodes find no dispatchers from here on.
    CC_SAFE_RELEASE_NULL(m_pTouchDispatcher);
    CC_SAFE_RELEASE_NULL(m_pKeypadDispatcher);
    m_pAccelerometer->setDelegate(nullptr);
    CC_SAFE_RELEASE_NULL(m_pRunningScene);
    CC_SAFE_RELEASE_NULL(m_pNextScene);
    // Releasing the scheduler would not stop updates while a node still holds it, so its targets
    // are dropped explicitly.
    m_pScheduler->unscheduleAll();
    // Nodes that outlive the director keep their own references to these two.
    m_pActionManager->release();
    m_pScheduler->release();
    if (s_sharedDirector == this) s_sharedDirector = nullptr;
    release();
}

void CCDirector::setOpenGLView(CCEGLView* view) { m_pView = view; }

void CCDirector::runWithScene(CCScene* scene) {
    if (!scene) return;
    if (m_pRunningScene) {
        debugLog("[CCDirector] - runWithScene with a running scene: replacing it");
        replaceScene(scene);
        return;
    }
    scene->retain();
    m_pRunningScene = scene;
    scene->onEnter();
    startAnimation();
}

void CCDirector::replaceScene(CCScene* scene) {
    if (!scene) return;
    scene->retain();
    CC_SAFE_RELEASE(m_pNextScene);
    m_pNextScene = scene;
}

// Needs a pending scene, which tick checks. The pointer is cleared first, so a replaceScene made
// inside onExit or onEnter is kept for the next frame. The reference taken by replaceScene passes
// to m_pRunningScene, hence no retain here.
void CCDirector::setNextScene() {
    CCScene* next = m_pNextScene;
    m_pNextScene = nullptr;
    if (m_pRunningScene) {
        m_pRunningScene->onExit();
        m_pRunningScene->release();
    }
    m_pRunningScene = next;
    next->onEnter();
}

void CCDirector::tick(float dt) {
    g_uNumberOfDraws = 0;
    if (m_pNextScene) setNextScene();
    // Sound effects that ended since the last frame report here, on the main thread.
    experimental::AudioEngine::dispatchFinishCallbacks();
    m_pScheduler->update(dt);
    if (m_pView) m_pView->beginFrame();
    if (m_pRunningScene) m_pRunningScene->visit();
    if (CCDrawingBackend* backend = CCDrawingBackend::current()) backend->flush();
    ++m_uTotalFrames;
}

void CCDirector::mainLoop() {
    if (m_bAnimating) tick(takeDeltaTime());
    // Drained even while stopped, so autoreleased objects made between frames do not pile up.
    CCPoolManager::sharedPoolManager()->pop();
}

void CCDirector::startAnimation() {
    m_bAnimating = true;
    // Without this, a pause of 10 seconds would reach the scheduler as one step of 10.
    m_bNextDeltaTimeZero = true;
}

float CCDirector::takeDeltaTime() {
    const auto now = std::chrono::steady_clock::now();
    const float dt = m_bNextDeltaTimeZero ? 0.0f : std::chrono::duration<float>(now - m_lastFrame).count();
    m_bNextDeltaTimeZero = false;
    m_lastFrame = now;
    return dt;
}

CCSize CCDirector::getWinSize() const { return m_pView ? m_pView->getDesignResolutionSize() : CCSizeZero; }

CCSize CCDirector::getVisibleSize() const { return m_pView ? m_pView->getVisibleSize() : CCSizeZero; }

CCPoint CCDirector::getVisibleOrigin() const { return m_pView ? m_pView->getVisibleOrigin() : CCPointZero; }

CCPoint CCDirector::contentOffset() const { return -getVisibleOrigin(); }

CCPoint CCDirector::convertToGL(const CCPoint& viewPoint) const {
    // With a height of 640, y 100 becomes 540; the same sum turns 540 back into 100.
    return CCPoint(viewPoint.x, getWinSize().height - viewPoint.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& glPoint) const {
    return CCPoint(glPoint.x, getWinSize().height - glPoint.y);
}

} // namespace cocos2d
