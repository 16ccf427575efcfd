#pragma once

#include "CCObject.h"

namespace cocos2d {
class CCScheduler;
}
namespace OIS {
class JoyStick;
class Keyboard;
}

// Delivers the input devices' buffered events once a frame: the keyboard's,
// then the joystick's when there is one.
class CaptureObject : public cocos2d::CCObject {
public:
    CaptureObject(OIS::Keyboard* keyboard, OIS::JoyStick* joystick);
    ~CaptureObject() override;

    // Runs update every frame of the scheduler, at priority 0, until stop.
    void start(cocos2d::CCScheduler* scheduler);
    void stop();

    void update(float dt) override;

private:
    OIS::Keyboard* mKeyboard;
    OIS::JoyStick* mJoystick;
    // Retained while scheduled, so stopping after the director has gone is safe.
    cocos2d::CCScheduler* mScheduler = nullptr;
};
