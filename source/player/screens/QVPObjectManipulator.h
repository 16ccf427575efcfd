#pragma once

#include "CCAccelerometer.h"
#include "CCNode.h"
#include "CCTouchDelegate.h"

#include <memory>

class QVModelObjectAccelerometer;
class QVModelObjectManipulator;

// A control that steers the characters without keys: it holds its control
// model and whether the model's "Control Style" is absolute, and turns its
// input into calls on the input controller and the characters. No input
// with a value that is not finite is sent.
class QVPObjectManipulator : public cocos2d::CCNode {
public:
    static constexpr const char* kAbsoluteStyle = "kControlStyleAbsolute";

    const std::shared_ptr<QVModelObjectManipulator>& getModel() const { return mModel; }
    bool isAbsolute() const { return mAbsolute; }

    virtual void setModel(std::shared_ptr<QVModelObjectManipulator> model);
    // The model's "Sensitivity"; 0 when it is not finite.
    virtual float getSensitivity() const;

protected:
    QVPObjectManipulator() = default;

private:
    std::shared_ptr<QVModelObjectManipulator> mModel;
    bool mAbsolute = false;
};

// An on-screen joystick: a touch in its area of 100 × 100 times the model's
// scale, while its screen is in the running scene, steers the characters by
// the drag from the touch start (relative style) or by each move (absolute
// style), turned by the model's rotation. The screen takes it off the touch
// dispatcher.
class QVPObjectButtonJoystick : public QVPObjectManipulator, public cocos2d::CCTouchDelegate {
public:
    // The autoreleased joystick of the model, registered with the director's
    // touch dispatcher as a swallowing targeted delegate of priority 0.
    static QVPObjectButtonJoystick* create(const std::shared_ptr<QVModelObjectManipulator>& model);

    // Also places the node at the model's position.
    void setModel(std::shared_ptr<QVModelObjectManipulator> model) override;

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // Stops the characters' direction input.
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    QVPObjectButtonJoystick() = default;

    // A move in view coordinates as an upward-positive input, turned by the
    // model's rotation.
    cocos2d::CCPoint turned(const cocos2d::CCPoint& viewMove) const;

    // Where the touch began, in view coordinates.
    cocos2d::CCPoint mTouchStart;
};

// The device tilt, one per process: with a model of "Control Type"
// "kControlTypeMove" a reading moves the characters (towards a place on the
// design area in absolute style, in a direction otherwise), on the axes that
// "Active Axes" leaves; with another type, in landscape, it leans them to
// the side of the tilt. A desktop has readings only from tests.
class QVPObjectAccelerometer : public QVPObjectManipulator, public cocos2d::CCAccelerometerDelegate {
public:
    static constexpr const char* kMoveType = "kControlTypeMove";
    static constexpr const char* kAxisX = "kActiveAxeX";
    static constexpr const char* kAxisY = "kActiveAxeY";

    // The instance, made on first use as the delegate of the director's
    // accelerometer.
    static QVPObjectAccelerometer* shared();
    // Destroys the instance, if any; the accelerometer has no delegate after.
    static void destroyInstance();

    QVPObjectAccelerometer(const QVPObjectAccelerometer&) = delete;
    QVPObjectAccelerometer& operator=(const QVPObjectAccelerometer&) = delete;

    // An empty model or one that is not a tilt model makes readings do nothing.
    void setModel(std::shared_ptr<QVModelObjectManipulator> model) override;
    // 0 without a model.
    float getSensitivity() const override;

    void didAccelerate(cocos2d::CCAcceleration* acceleration) override;

private:
    QVPObjectAccelerometer() = default;
    ~QVPObjectAccelerometer() override;

    void move(cocos2d::CCPoint tilt) const;
    void lean(float tiltX) const;

    std::shared_ptr<QVModelObjectAccelerometer> mTiltModel;
};
