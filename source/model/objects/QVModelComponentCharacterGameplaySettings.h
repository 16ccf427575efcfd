/*
 * Keeps a set of movement, jump and drag values that belongs to one character. The base class
 * declares the attributes and reads them back, while the final class at the end adds the class
 * name and default name. Values pass from slot to getter without conversion or range check, so
 * limits are up to the reader. There is no query for a value left unset, so a reader gets a value
 * for each setting whether or not the character changed it.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSlot.h"
#include "model/objects/QVModelComponent.h"

#include "CCPoint.h"

// A character's own values for the world's gameplay settings, applied while
// that character is played.
class QVBaseModelComponentCharacterGameplaySettings : public QVModelComponent {
public:
    explicit QVBaseModelComponentCharacterGameplaySettings(const std::string& name) : QVModelComponent(name) {}
    // The slots have initializers that take this, and they run here too because the list names
    // only the base. The copy's slots are thus bound to the copy, not to the source.
    QVBaseModelComponentCharacterGameplaySettings(const QVBaseModelComponentCharacterGameplaySettings& source)
        : QVModelComponent(source) {}

    // Points are returned by reference; copy the point to keep it beyond the component's life or a
    // later change of the attribute.
    const cocos2d::CCPoint& getMaxSpeed() const { return mMaxSpeed->value(); }
    const cocos2d::CCPoint& getBounceForce() const { return mBounceForce->value(); }
    const cocos2d::CCPoint& getJumpForce() const { return mJumpForce->value(); }
    float getJumpTimeout() const { return mJumpTimeout->value(); }
    // Stays a float here; a reader that counts whole jumps has to convert it.
    float getJumpCounter() const { return mJumpCounter->value(); }
    float getGroundThreshold() const { return mGroundThreshold->value(); }
    bool isJumpFromGround() const { return mJumpFromGround->value(); }
    float getLeftLeanForce() const { return mLeftLeanForce->value(); }
    float getRightLeanForce() const { return mRightLeanForce->value(); }
    float getPlatformFriction() const { return mPlatformFriction->value(); }
    float getRotationDrag() const { return mRotationDrag->value(); }
    const cocos2d::CCPoint& getAirDrag() const { return mAirDrag->value(); }
    bool isDirectMovement() const { return mDirectMovement->value(); }
    bool isForcedMovement() const { return mForcedMovement->value(); }
    bool isFixedRotation() const { return mFixedRotation->value(); }
    bool isImageDirection() const { return mImageDirection->value(); }

private:
    // The default limits x to 27 and has 0 for y, whereas the bounce force below has its default
    // on y alone.
    QVAttributeSlot<QVAttributePoint> mMaxSpeed{this, "Max Speed", qvDefault(cocos2d::CCPoint(27, 0))};
    QVAttributeSlot<QVAttributePoint> mBounceForce{this, "Bounce Force", qvDefault(cocos2d::CCPoint(0, 50))};
    // A slot without qvDefault starts with whatever its attribute type starts with.
    QVAttributeSlot<QVAttributePoint> mJumpForce{this, "Jump Force"};
    QVAttributeSlot<QVAttributeFloat> mJumpTimeout{this, "Jump Timeout", qvDefault(0.25f)};
    QVAttributeSlot<QVAttributeFloat> mJumpCounter{this, "Jump Counter"};
    QVAttributeSlot<QVAttributeFloat> mGroundThreshold{this, "Ground Threshold", qvDefault(0.01f)};
    QVAttributeSlot<QVAttributeBool> mJumpFromGround{this, "Jump From Ground"};
    QVAttributeSlot<QVAttributeFloat> mLeftLeanForce{this, "Left Lean Force"};
    QVAttributeSlot<QVAttributeFloat> mRightLeanForce{this, "Right Lean Force"};
    QVAttributeSlot<QVAttributeFloat> mPlatformFriction{this, "Platform Friction"};
    QVAttributeSlot<QVAttributeFloat> mRotationDrag{this, "Rotation Drag", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributePoint> mAirDrag{this, "Air Drag", qvDefault(cocos2d::CCPoint(1, 1))};
    QVAttributeSlot<QVAttributeBool> mDirectMovement{this, "Direct Movement"};
    // The one switch in this class that is given a default of true.
    QVAttributeSlot<QVAttributeBool> mForcedMovement{this, "Forced Movement", qvDefault(true)};
    QVAttributeSlot<QVAttributeBool> mFixedRotation{this, "Fixed Rotation"};
    QVAttributeSlot<QVAttributeBool> mImageDirection{this, "Image Direction"};
};

class QVModelComponentCharacterGameplaySettings
    : public QVModelClass<QVModelComponentCharacterGameplaySettings, QVBaseModelComponentCharacterGameplaySettings> {
public:
    static constexpr const char* kClassName = "QVModelComponentCharacterGameplaySettings";
    static constexpr const char* kDefaultName = "Character Gameplay Settings";

    using QVModelClass::QVModelClass;
    // Inheriting constructors does not bring in the base's copy constructor, so copying is
    // declared separately.
    QVModelComponentCharacterGameplaySettings(const QVModelComponentCharacterGameplaySettings& source)
        : QVModelClass(source) {}
};
