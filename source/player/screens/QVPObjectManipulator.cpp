/*
 * Turns drags on the screen and tilts of the device into steering of the input controller's
 * characters. Both controls get a model through setModel, which also settles their style, and
 * scale input by its sensitivity. A joystick touch runs from began through moved to ended, with
 * the start point kept between them. A tilt reading goes through didAccelerate to either move or
 * lean, on one shared instance.
 */
#include "player/screens/QVPObjectManipulator.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "DebugLog.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/objects/QVModelObjectManipulator.h"
#include "player/QVPInputCharacter.h"
#include "player/QVPInputController.h"
#include "player/screens/QVPTouchArea.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

// Pi / 180: the model's rotation is in degrees and rotateByAngle takes radians, so 90 becomes
// about 1.5708.
constexpr float kDegreesToRadians = 0.017453292f;
// Input per unit of drag and of sensitivity.
constexpr float kAbsoluteFactor = 0.1f;
// Scales the whole drag since the touch began: 100 units at sensitivity 1 give a direction of
// length 1.
constexpr float kRelativeFactor = 0.01f;

bool isFinite(const CCPoint& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

template <class Call>
void forEachCharacter(Call call) {
    CCObject* object = nullptr;
    CCARRAY_FOREACH(QVPInputController::shared()->getCharacters(), object) {
        if (auto* character = dynamic_cast<QVPInputCharacter*>(object)) call(*character);
    }
}

// Holds the reference from new; the destructor sets it back to null, so a later shared makes a new
// instance.
QVPObjectAccelerometer* gAccelerometer = nullptr;

} // namespace

void QVPObjectManipulator::setModel(std::shared_ptr<QVModelObjectManipulator> model) {
    mModel = std::move(model);
    // Without a model the earlier style stays; the input handlers return before they read it.
    if (mModel) mAbsolute = mModel->getControlStyle() == kAbsoluteStyle;
}

float QVPObjectManipulator::getSensitivity() const {
    const float sensitivity = mModel ? mModel->getSensitivity() : 0.0f;
    return std::isfinite(sensitivity) ? sensitivity : 0.0f;
}

QVPObjectButtonJoystick* QVPObjectButtonJoystick::create(const std::shared_ptr<QVModelObjectManipulator>& model) {
    auto* joystick = new QVPObjectButtonJoystick();
    joystick->init();
    joystick->autorelease();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(joystick, 0, true);
    joystick->setModel(model);
    return joystick;
}

void QVPObjectButtonJoystick::setModel(std::shared_ptr<QVModelObjectManipulator> model) {
    QVPObjectManipulator::setModel(std::move(model));
    if (getModel()) setPosition(getModel()->getPosition(0, 0));
}

bool QVPObjectButtonJoystick::ccTouchBegan(CCTouch* touch, CCEvent*) {
    const CCPoint local = convertTouchToNodeSpace(touch);
    debugLog("location :%f %f ", local.x, local.y);
    if (!getModel() || !isTouchInControlArea(*this, *getModel(), touch)) return false;
    // Kept in view coordinates because ccTouchMoved subtracts it from a location in the same
    // space.
    mTouchStart = touch->getLocationInView();
    return true;
}

void QVPObjectButtonJoystick::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!getModel()) return;
    const float sensitivity = getSensitivity();
    // Absolute style sends the latest step, relative style the whole drag. At sensitivity 1 and
    // rotation 0, a step of 5 to the right sends 0.5 on x, and a drag of 50 to the right gives the
    // direction (0.5, 0).
    if (isAbsolute()) {
        const CCPoint input =
            turned(touch->getLocationInView() - touch->getPreviousLocationInView()) * (sensitivity * kAbsoluteFactor);
        if (isFinite(input)) QVPInputController::shared()->applyJoystickInput(input.x, input.y);
    } else {
        const CCPoint direction = turned(touch->getLocationInView() - mTouchStart) * (sensitivity * kRelativeFactor);
        if (isFinite(direction)) QVPInputController::shared()->applyDirection(direction);
    }
}

void QVPObjectButtonJoystick::ccTouchEnded(CCTouch*, CCEvent*) {
    QVPInputController::shared()->applyDirection(CCPointZero);
}

// View y grows downwards, hence the sign change before the turn. With a rotation of 90, a drag of
// 10 to the right becomes (0, 10), upwards. The caller must have checked the model.
CCPoint QVPObjectButtonJoystick::turned(const CCPoint& viewMove) const {
    const float angle = getModel()->getRotation(0, 0) * kDegreesToRadians;
    return CCPoint(viewMove.x, -viewMove.y).rotateByAngle(CCPointZero, angle);
}

QVPObjectAccelerometer* QVPObjectAccelerometer::shared() {
    if (!gAccelerometer) {
        gAccelerometer = new QVPObjectAccelerometer();
        gAccelerometer->init();
        CCDirector::sharedDirector()->getAccelerometer()->setDelegate(gAccelerometer);
    }
    return gAccelerometer;
}

void QVPObjectAccelerometer::destroyInstance() {
    if (gAccelerometer) gAccelerometer->release();
}

QVPObjectAccelerometer::~QVPObjectAccelerometer() {
    // Clears the delegate if it is still this instance, so that another one set meanwhile stays.
    if (CCAccelerometer* accelerometer = CCDirector::sharedDirector()->getAccelerometer();
        accelerometer && accelerometer->getDelegate() == this)
        accelerometer->setDelegate(nullptr);
    gAccelerometer = nullptr;
}

void QVPObjectAccelerometer::setModel(std::shared_ptr<QVModelObjectManipulator> model) {
    // Cast before the move below empties model; the other order would leave mTiltModel empty.
    mTiltModel = std::dynamic_pointer_cast<QVModelObjectAccelerometer>(model);
    QVPObjectManipulator::setModel(std::move(model));
}

float QVPObjectAccelerometer::getSensitivity() const {
    return mTiltModel ? QVPObjectManipulator::getSensitivity() : 0.0f;
}

void QVPObjectAccelerometer::didAccelerate(CCAcceleration* acceleration) {
    if (!mTiltModel || !acceleration) return;
    CCPoint tilt(static_cast<float>(acceleration->x), static_cast<float>(acceleration->y));
    if (mTiltModel->getControlType() == kMoveType) {
        // Zeroing drops an axis from a direction, but in absolute style it aims that axis at the
        // centre. Other values keep both axes.
        if (mTiltModel->getActiveAxes() == kAxisX) {
            tilt.y = 0;
        } else if (mTiltModel->getActiveAxes() == kAxisY) {
            tilt.x = 0;
        }
        move(tilt);
        return;
    }
    const std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    if (settings && settings->getOrientation() == QVModelGeneralSettings::OrientationLandscape) lean(tilt.x);
}

// Absolute style holds the characters at the design area's centre for a
// level device and at its edges for full tilt with sensitivity 1.
void QVPObjectAccelerometer::move(CCPoint tilt) const {
    const float sensitivity = getSensitivity();
    if (!isAbsolute()) {
        const CCPoint direction = tilt * sensitivity;
        if (isFinite(direction)) QVPInputController::shared()->applyDirection(direction);
        return;
    }
    const std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    if (!settings) return;
    const CCSize half = settings->getDesignSize() / 2;
    // With a design area of 480 × 320, sensitivity 1 and a tilt of (0.5, -1), this is (240 * 0.5 +
    // 240, 160 * -1 + 160) = (360, 0).
    const CCPoint target(half.width * tilt.x * sensitivity + half.width, half.height * tilt.y * sensitivity + half.height);
    if (!isFinite(target)) return;
    forEachCharacter([&target](QVPInputCharacter& character) { character.setTargetPosition(target); });
}

// Holds the rotation towards the side the device tilts to.
void QVPObjectAccelerometer::lean(float tiltX) const {
    // NaN would fail the comparison below and count as a tilt to the left.
    if (!std::isfinite(tiltX)) return;
    forEachCharacter([tiltX](QVPInputCharacter& character) {
        // The opposite side is released too, since an earlier reading may have pressed it.
        if (tiltX > 0) {
            character.rotateRightPressed();
            character.rotateLeftReleased();
        } else {
            character.rotateLeftPressed();
            character.rotateRightReleased();
        }
    });
}
