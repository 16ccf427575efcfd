#pragma once

#include "CCApplicationProtocol.h"

namespace cocos2d {

// The process's one application; the game derives its delegate from it.
// `run` starts the delegate, then runs the director's frames at the animation
// interval until the view is asked to close.
class CCApplication : public CCApplicationProtocol {
public:
    // The latest application constructed; null when there is none.
    static CCApplication* sharedApplication();
    CCApplication();
    CCApplication(const CCApplication&) = delete;
    CCApplication& operator=(const CCApplication&) = delete;
    ~CCApplication() override;

    // The program's result: 0 after the window closed, also when the delegate
    // refused to start.
    int run();
    // Once the main loop has ended, before the director is purged: the scenes
    // are still running, so the delegate can stop its work and save.
    virtual void applicationMainLoopEnded() {}
    // Last, once the director is gone.
    virtual void applicationDirectorPurged() {}

    void setAnimationInterval(double interval) override { m_dAnimationInterval = interval; }
    double getAnimationInterval() const { return m_dAnimationInterval; }
    ccLanguageType getCurrentLanguage() override { return kLanguageEnglish; }
    TargetPlatform getTargetPlatform() override { return kTargetLinux; }

private:
    double m_dAnimationInterval = 1.0 / 60.0;
};

} // namespace cocos2d
