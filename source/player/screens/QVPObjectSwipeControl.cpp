/*
 * Turns a quick drag over an invisible area into one direction code for the input controller. The
 * start of a touch records a point and a time, and later moves are measured against both. The
 * first move that is far enough or too late resets them, and the reset start point makes the rest
 * of that touch be ignored.
 */
#include "player/screens/QVPObjectSwipeControl.h"

#include "CCDirector.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "model/objects/QVModelObjectSwipeControl.h"
#include "player/QVPInputController.h"
#include "player/screens/QVObjectModelHolder.h"
#include "player/screens/QVPTouchArea.h"

using namespace cocos2d;

namespace {

// A move must pass this many units within the time limit to swipe.
constexpr float kSwipeDistance = 30;
constexpr std::chrono::milliseconds kSwipeTimeLimit(500);

// The code of a move in view coordinates (y grows downwards); 0 while the
// move is too short.
int swipeCode(const CCPoint& moved) {
    // The tests run in order, so a move of (35, -80) counts as kSwipe1 although it is longer
    // vertically; exactly 30 is still too short.
    if (moved.x > kSwipeDistance) return QVPInputController::kSwipe1;
    if (moved.x < -kSwipeDistance) return QVPInputController::kSwipe0;
    if (moved.y > kSwipeDistance) return QVPInputController::kSwipe3;
    if (moved.y < -kSwipeDistance) return QVPInputController::kSwipe2;
    return 0;
}

} // namespace

QVPObjectSwipeControl* QVPObjectSwipeControl::create(const std::shared_ptr<QVModelObjectSwipeControl>& model) {
    auto* control = new QVPObjectSwipeControl();
    control->init();
    control->autorelease();
    control->setModel(model);
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(control, 0, true);
    return control;
}

void QVPObjectSwipeControl::setModel(std::shared_ptr<QVModelObjectSwipeControl> model) {
    mModel = std::move(model);
    setPosition(mModel ? mModel->getPosition(0, 0) : CCPointZero);
    setUserObject(mModel ? QVObjectModelHolder::create(mModel) : nullptr);
}

bool QVPObjectSwipeControl::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!mModel || !isTouchInControlArea(*this, *mModel, touch)) return false;
    mStartPoint = touch->getLocationInView();
    mStartTime = mClock();
    return true;
}

void QVPObjectSwipeControl::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (mStartPoint.x == 0 || mStartPoint.y == 0) return;
    // The time is tested before the distance: a move of 100 units that arrives 500 ms after the
    // start sends nothing.
    if (mClock() - mStartTime >= kSwipeTimeLimit) {
        clearSwipe();
        return;
    }
    const int code = swipeCode(touch->getLocationInView() - mStartPoint);
    if (code == 0) return;
    // Reset before the subscribers run, so nothing here reads the control's state after their
    // code.
    clearSwipe();
    QVPInputController::shared()->notifyActionSubscribers(this, code, 0);
}

void QVPObjectSwipeControl::ccTouchEnded(CCTouch*, CCEvent*) {
    clearSwipe();
}

void QVPObjectSwipeControl::clearSwipe() {
    mStartPoint = CCPointZero;
    mStartTime = {};
}
