/*
 * Turns a powerup's attributes into gameplay settings and supplies its image from the idle
 * animation. Applying one pushes overrides on the shared settings, then writes movement, game
 * speed and physics in turn. The three steps only read attributes and write to the settings object
 * they are handed.
 */
#include "model/game/QVModelAssetPowerup.h"

#include "player/world/QVPGameplaySettings.h"

std::shared_ptr<QVModelSpriteContainer> QVBaseModelAssetPowerup::getSpriteContainer() const {
    return mIdleAnimation->spriteContainer();
}

void QVBaseModelAssetPowerup::applyGameplaySettings() const {
    QVPGameplaySettings& settings = QVPGameplaySettings::shared();
    // The push comes before the first setter; keep that order, so that the values are written
    // after it.
    settings.pushOverrides();
    applyMovement(settings);
    applyGameSpeed(settings);
    applyPhysics(settings);
}

// The editor's units are turned into the world's by fixed divisors.
void QVBaseModelAssetPowerup::applyMovement(QVPGameplaySettings& settings) const {
    // Both axes are divided: (30, 60) becomes (10, 20).
    const cocos2d::CCPoint maxSpeed = mMaxSpeed->value() / 3.0f;
    settings.setMoveSpeed(maxSpeed.x, maxSpeed.y);
    settings.setGravity(mGravity->value());
    settings.setUpForce(mJumpForce->value() / 4.0f);
    settings.setUpForceCounter(mJumpCounter->value());
    settings.setUpForceDuration(mJumpTimeout->value());
    // An empty threshold leaves the current setting in place, whereas the other values are written
    // unconditionally.
    if (!mGroundThreshold->isEmpty()) {
        settings.setJumpGroundThreshold(mGroundThreshold->value());
    }
    settings.setUpForceFromGround(mJumpFromGround->value());
    settings.setRightLeanForce(mRightLeanForce->value() / 100.0f);
    settings.setLeftLeanForce(mLeftLeanForce->value() / 100.0f);
}

void QVBaseModelAssetPowerup::applyGameSpeed(QVPGameplaySettings& settings) const {
    // The three speed values share one divisor, so they stay comparable: 50 becomes 2.
    settings.setGameSpeedMin(mGameSpeedMin->value() / 25.0f);
    settings.setGameSpeedMax(mGameSpeedMax->value() / 25.0f);
    settings.setGameSpeedIncrease(mSpeedIncrease->value() / 25.0f);
}

void QVBaseModelAssetPowerup::applyPhysics(QVPGameplaySettings& settings) const {
    settings.setFriction(mFriction->value() / 100.0f);
    // A value of 50 gives a time scale of 1, and 100 gives 2.
    settings.setSimulationTimeScale(mTimeWarp->value() / 50.0f);
    settings.setVelocityScale(mVelocityDrag->value());
    settings.setRotationScale(mRotationDrag->value());
    settings.setBounceForce(mBounceForce->value() / 2.0f);
    settings.setRestitution(mBounce->value() / 100.0f);
    settings.setScoreMultiplier(mScoreMultiplier->value());
    const cocos2d::CCPoint airDrag = mAirDrag->value();
    // Drag is a percentage taken away from 1 on each axis: 25 gives a factor of 0.75, and 0 gives
    // 1.
    settings.setCharacterFriction(cocos2d::CCPoint(1.0f - airDrag.x / 100.0f, 1.0f - airDrag.y / 100.0f));
    settings.setPlatformFriction(mPlatformFriction->value() / 40.0f);
    settings.setGameplayAngleDirection(mGameDirection->value());
    settings.fixedRotation = mFixedRotation->value();
}
