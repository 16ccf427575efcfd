#include "CCApplication.h"

#include "CCDirector.h"
#include "CCEGLView.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace cocos2d {

namespace {
CCApplication* s_sharedApplication = nullptr;
} // namespace

CCApplication* CCApplication::sharedApplication() { return s_sharedApplication; }

CCApplication::CCApplication() { s_sharedApplication = this; }

CCApplication::~CCApplication() {
    if (s_sharedApplication == this) s_sharedApplication = nullptr;
}

int CCApplication::run() {
    if (!applicationDidFinishLaunching()) return 0;
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = director->getOpenGLView() ? director->getOpenGLView() : CCEGLView::sharedOpenGLView();
    auto nextFrame = std::chrono::steady_clock::now();
    // Window events go on while the animation is stopped (minimised); a close
    // they bring ends the loop before the next frame.
    for (view->pollEvents(); !view->windowShouldClose(); view->pollEvents()) {
        const bool drawing = director->isAnimating();
        director->mainLoop();
        if (drawing) view->swapBuffers();
        // A late frame does not make the next ones hurry.
        nextFrame = std::max(nextFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(m_dAnimationInterval)),
                             std::chrono::steady_clock::now());
        std::this_thread::sleep_until(nextFrame);
    }
    applicationMainLoopEnded();
    director->purgeDirector();
    applicationDirectorPurged();
    return 0;
}

} // namespace cocos2d
