/*
 * Stores the velocities a motor gives, the multipliers that go with them, the triggering event and
 * the asset concerned. Numbers and points are returned as stored, while the asset is kept as text
 * and turned into an id when asked for. The base class carries the data and the final class names
 * the kind.
 */
#pragma once

#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelComponent.h"

#include "CCPoint.h"

#include <string>

// A motor velocity given to an asset, on a button or on a collision.
class QVBaseModelComponentMotor : public QVModelComponent {
public:
    explicit QVBaseModelComponentMotor(const std::string& name) : QVModelComponent(name) {}
    // The slots are built with the copy as their owner, since only the base is named here.
    QVBaseModelComponentMotor(const QVBaseModelComponentMotor& source) : QVModelComponent(source) {}

    const cocos2d::CCPoint& getLinearVelocity() const { return mLinearVelocity->value(); }
    float getAngularVelocity() const { return mAngularVelocity->value(); }
    // "kEventButton" or "kEventCollision".
    const std::string& getEvent() const { return mEvent->value(); }
    const cocos2d::CCPoint& getLinearMultiplier() const { return mLinearMultiplier->value(); }
    float getAngularMultiplier() const { return mAngularMultiplier->value(); }
    // The id of the asset that the motor drives; 0 for none.
    unsigned int getAffectedAsset() const;

private:
    QVAttributeSlot<QVAttributePoint> mLinearVelocity{this, "Linear Velocity"};
    QVAttributeSlot<QVAttributeFloat> mAngularVelocity{this, "Angular Velocity"};
    QVAttributeSlot<QVAttributeStringList> mEvent{this, "Event"};
    // Both multipliers start at 1, the factor that leaves a value as it is: (4, 2) times (1, 1)
    // stays (4, 2).
    QVAttributeSlot<QVAttributePoint> mLinearMultiplier{this, "Linear Multiplier",
                                                        qvDefault(cocos2d::CCPoint(1, 1))};
    QVAttributeSlot<QVAttributeFloat> mAngularMultiplier{this, "Angular Multiplier", qvDefault(1.0f)};
    // Held as text, so getAffectedAsset parses it anew on each call.
    QVAttributeSlot<QVAttributeStringList> mAffectedAsset{this, "Affected asset"};
};

// Adds the names and constructors; the attributes stay in the base.
class QVModelComponentMotor : public QVModelClass<QVModelComponentMotor, QVBaseModelComponentMotor> {
public:
    static constexpr const char* kClassName = "QVModelComponentMotor";
    static constexpr const char* kDefaultName = "Motor";

    using QVModelClass::QVModelClass;
    QVModelComponentMotor(const QVModelComponentMotor& source) : QVModelClass(source) {}
};
