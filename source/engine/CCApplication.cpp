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
    const CCEGLView* view = director->getOpenGLView() ? director->getOpenGLView() : CCEGLView::sharedOpenGLView();
    auto nextFrame = std::chrono::steady_clock::now();
    while (!view->windowShouldClose()) {
        director->mainLoop();
        // A late frame does not make the next ones hurry.
        nextFrame = std::max(nextFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(m_dAnimationInterval)),
                             std::chrono::steady_clock::now());
        std::this_thread::sleep_until(nextFrame);
    }
    director->purgeDirector();
    return 0;
}

} // namespace cocos2d
