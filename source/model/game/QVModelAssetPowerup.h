/*
 * Describes a powerup as a set of named attributes and gives read access to how it looks and
 * sounds and what it rewards. The getters read through a slot to the attribute's present value, so
 * nothing is cached and a changed attribute shows at the next call. The gameplay overrides have no
 * getter; applyGameplaySettings is the public way to put them in force, with private helpers that
 * write to a settings object passed to them. The base class holds the data, and the derived class
 * adds the names and the constructors that it takes over from QVModelClass.
 */
#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeString.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAsset.h"
#include "model/game/QVModelSound.h"

#include <memory>
#include <string>

// A forward declaration is enough here, because the private methods take the settings by
// reference. Code that reads or writes members of the settings needs the full type.
class QVPGameplaySettings;

// A powerup: what it looks and sounds like, what it rewards, and the gameplay
// values a gameplay powerup puts in force while it lasts.
class QVBaseModelAssetPowerup : public QVModelAsset {
public:
    explicit QVBaseModelAssetPowerup(const std::string& name) : QVModelAsset(name) {}
    // The slots are missing from the initializer list, so C++ builds them from their initializers
    // below, with this copy as owner, and does not copy them from the source's slots. A new slot
    // therefore needs no change here.
    QVBaseModelAssetPowerup(const QVBaseModelAssetPowerup& source) : QVModelAsset(source) {}

    // The image of the "Idle Animation".
    std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const override;

    // The caller gets a shared pointer of its own, which keeps the animation alive even if the
    // attribute is later given another one.
    std::shared_ptr<QVModelAnimation> getIdleAnimation() const { return mIdleAnimation->value(); }
    // "kPowerupCoin", "kPowerupGameplay", "kPowerupEndGame" and their like.
    const std::string& getPowerupType() const { return mPowerupType->value(); }
    std::shared_ptr<QVModelAnimation> getStartAnimation() const { return mStartAnimation->value(); }
    // "kPowerupCharacterConstraint" or "kPowerupScreenConstraint".
    const std::string& getAnimationPlacement() const { return mAnimationPlacement->value(); }
    // "kReplaceBehaviour" or "kOverlayBehaviour".
    const std::string& getAnimationBehaviour() const { return mAnimationBehaviour->value(); }
    std::shared_ptr<QVModelSound> getIdleSound() const { return mIdleSound->value(); }
    std::shared_ptr<QVModelSound> getStartSound() const { return mStartSound->value(); }
    std::shared_ptr<QVModelSound> getEndSound() const { return mEndSound->value(); }
    // Truncated toward zero.
    int getRewardCoins() const { return qvSaturate<int>(mRewardCoins->value()); }
    bool isShowCoinReward() const { return mShowCoinReward->value(); }
    // Converted the same way as the coins, so a stored 12.9 reads as 12.
    int getRewardPoints() const { return qvSaturate<int>(mRewardPoints->value()); }
    bool isShowPointsReward() const { return mShowPointsReward->value(); }
    float getDuration() const { return mDuration->value(); }
    // A percentage, truncated toward zero.
    int getAppearanceChance() const { return qvSaturate<int>(mAppearanceChance->value()); }
    float getCameraShake() const { return mCameraShake->value(); }
    float getCameraFlash() const { return mCameraFlash->value(); }

    // Saves the gameplay values in force (one push of the overrides) and
    // writes every override of this powerup in their place.
    void applyGameplaySettings() const;

private:
    // The helpers are const and write to the settings they are given, so applying a powerup leaves
    // its own attributes unchanged. The values in force have to be saved before the first of these
    // writes, or the saved set would already contain overrides.
    void applyMovement(QVPGameplaySettings& settings) const;
    void applyGameSpeed(QVPGameplaySettings& settings) const;
    void applyPhysics(QVPGameplaySettings& settings) const;

    // Members are built after the base class and in the order they stand here, so the QVModelAsset
    // part is complete when the first slot receives this as its owner.
    QVAttributeSlot<QVAttributeAnimation> mIdleAnimation{this, "Idle Animation"};
    QVAttributeSlot<QVAttributeStringList> mPowerupType{this, "Powerup Type"};
    QVAttributeSlot<QVAttributeAnimation> mStartAnimation{this, "Start Animation"};
    QVAttributeSlot<QVAttributeStringList> mAnimationPlacement{this, "Animation Placement"};
    QVAttributeSlot<QVAttributeStringList> mAnimationBehaviour{this, "Animation Behaviour"};
    QVAttributeSlot<QVAttributeSound> mIdleSound{this, "Idle Sound"};
    QVAttributeSlot<QVAttributeSound> mStartSound{this, "Start Sound"};
    QVAttributeSlot<QVAttributeSound> mEndSound{this, "End Sound"};
    // Held as a float although its getter gives an int; the fraction is lost on reading, not on
    // storing.
    QVAttributeSlot<QVAttributeFloat> mRewardCoins{this, "Reward Coins"};
    QVAttributeSlot<QVAttributeBool> mShowCoinReward{this, "Show coin reward"};
    QVAttributeSlot<QVAttributeFloat> mRewardPoints{this, "Reward Points"};
    QVAttributeSlot<QVAttributeBool> mShowPointsReward{this, "Show points reward"};
    QVAttributeSlot<QVAttributeFloat> mDuration{this, "Duration"};
    QVAttributeSlot<QVAttributeFloat> mAppearanceChance{this, "Appearance Chance"};
    QVAttributeSlot<QVAttributeFloat> mCameraShake{this, "Camera Shake"};
    QVAttributeSlot<QVAttributeFloat> mCameraFlash{this, "Camera Flash"};
    // From here to the end the slots have no getter. A new override needs a slot here and a write
    // in one of the apply methods, otherwise it has no effect on the gameplay settings.
    QVAttributeSlot<QVAttributePoint> mMaxSpeed{this, "Max Speed"};
    QVAttributeSlot<QVAttributePoint> mGravity{this, "Gravity"};
    QVAttributeSlot<QVAttributePoint> mJumpForce{this, "Jump Force"};
    QVAttributeSlot<QVAttributeFloat> mJumpCounter{this, "Jump Counter"};
    QVAttributeSlot<QVAttributeFloat> mJumpTimeout{this, "Jump Timeout"};
    // The one slot of this class with a third argument, which marks it as starting empty.
    QVAttributeSlot<QVAttributeFloat> mGroundThreshold{this, "Ground Threshold", qvStartsEmpty()};
    QVAttributeSlot<QVAttributeBool> mJumpFromGround{this, "Jump From Ground"};
    QVAttributeSlot<QVAttributeFloat> mRightLeanForce{this, "Right Lean Force"};
    QVAttributeSlot<QVAttributeFloat> mLeftLeanForce{this, "Left Lean Force"};
    QVAttributeSlot<QVAttributeFloat> mGameSpeedMin{this, "Game Speed Min"};
    QVAttributeSlot<QVAttributeFloat> mGameSpeedMax{this, "Game Speed Max"};
    QVAttributeSlot<QVAttributeFloat> mSpeedIncrease{this, "Speed Increase"};
    QVAttributeSlot<QVAttributeFloat> mFriction{this, "Friction"};
    QVAttributeSlot<QVAttributeFloat> mTimeWarp{this, "Time Warp"};
    QVAttributeSlot<QVAttributeFloat> mVelocityDrag{this, "Velocity Drag"};
    QVAttributeSlot<QVAttributeFloat> mRotationDrag{this, "Rotation Drag"};
    QVAttributeSlot<QVAttributePoint> mBounceForce{this, "Bounce Force"};
    QVAttributeSlot<QVAttributeFloat> mBounce{this, "Bounce"};
    QVAttributeSlot<QVAttributeFloat> mScoreMultiplier{this, "Score Multiplier"};
    QVAttributeSlot<QVAttributePoint> mAirDrag{this, "Air Drag"};
    QVAttributeSlot<QVAttributeFloat> mPlatformFriction{this, "Platform Friction"};
    QVAttributeSlot<QVAttributeFloat> mGameDirection{this, "Game Direction"};
    QVAttributeSlot<QVAttributeBool> mFixedRotation{this, "Fixed Rotation"};
};

class QVModelAssetPowerup : public QVModelClass<QVModelAssetPowerup, QVBaseModelAssetPowerup> {
public:
    static constexpr const char* kClassName = "QVModelAssetPowerup";
    static constexpr const char* kDefaultName = "Powerup";

    using QVModelClass::QVModelClass;
};
