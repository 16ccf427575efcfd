/*
 * Ties the polling of the input devices to the scheduler's per-frame update. mScheduler is
 * non-null exactly while the object is scheduled, and it then holds one reference that stop gives
 * back.
 */
#include "player/desktop/CaptureObject.h"

#include "CCScheduler.h"
#include "ois/JoyStick.h"
#include "ois/Keyboard.h"

CaptureObject::CaptureObject(OIS::Keyboard* keyboard, OIS::JoyStick* joystick)
    : mKeyboard(keyboard), mJoystick(joystick) {}

CaptureObject::~CaptureObject() {
    stop();
}

void CaptureObject::start(cocos2d::CCScheduler* scheduler) {
    // Without this, a second start would leave the earlier registration and its reference behind.
    stop();
    if (!scheduler) return;
    mScheduler = scheduler;
    mScheduler->retain();
    mScheduler->scheduleUpdateForTarget(this, 0, false);
}

void CaptureObject::stop() {
    if (!mScheduler) return;
    // Unscheduling comes before the release, which may drop the last reference to the scheduler.
    mScheduler->unscheduleUpdateForTarget(this);
    mScheduler->release();
    mScheduler = nullptr;
}

void CaptureObject::update(float) {
    if (mKeyboard) mKeyboard->capture();
    if (mJoystick) mJoystick->capture();
}
