/*
 * Holds the settings of two input controls, a joystick and a tilt control. The accelerometer
 * derives from the manipulator, so it has the sensitivity and control style too, and a C++ cast to
 * the manipulator type accepts both. A setting added to the manipulator therefore turns up on both
 * controls.
 */
#pragma once

#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelObject.h"

#include "CCGeometry.h"

#include <string>

// An on-screen joystick.
class QVModelObjectManipulator : public QVModelClass<QVModelObjectManipulator, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectManipulator";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
    QVModelObjectManipulator(const QVModelObjectManipulator& source) : QVModelClass(source) {}

    float getSensitivity() const { return mSensitivity->value(); }
    // "kControlStyleAbsolute" or another style.
    const std::string& getControlStyle() const { return mControlStyle->value(); }

private:
    QVAttributeSlot<QVAttributeFloat> mSensitivity{this, "Sensitivity"};
    QVAttributeSlot<QVAttributeStringList> mControlStyle{this, "Control Style"};
};

// The device-tilt control: the tilt moves or rotates the controlled
// characters.
class QVModelObjectAccelerometer : public QVModelClass<QVModelObjectAccelerometer, QVModelObjectManipulator> {
public:
    // Hides the manipulator's constant of the same name, so that the two classes keep distinct
    // class names.
    static constexpr const char* kClassName = "QVModelObjectAccelerometer";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
    QVModelObjectAccelerometer(const QVModelObjectAccelerometer& source) : QVModelClass(source) {}

    // A fixed size whatever the argument is; the joystick class does not override this and keeps
    // the inherited size.
    cocos2d::CCSize getSize(float) const override { return cocos2d::CCSize(60, 60); }
    // "kControlTypeMove" moves; any other text rotates.
    const std::string& getControlType() const { return mControlType->value(); }
    // "kActiveAxeX" or "kActiveAxeY".
    const std::string& getActiveAxes() const { return mActiveAxes->value(); }

private:
    // These two belong to the tilt control alone; the joystick has neither.
    QVAttributeSlot<QVAttributeStringList> mControlType{this, "Control Type"};
    QVAttributeSlot<QVAttributeStringList> mActiveAxes{this, "Active Axes"};
};
