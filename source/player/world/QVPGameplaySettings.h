#pragma once

#include "CCPoint.h"

namespace cocos2d {
class CCDictionary;
}

// The runtime gameplay values of the current world, which the world reads
// every frame. Gameplay powerups override them for a while: the first of
// nested pushOverrides saves them, the matching last popOverrides restores.
class QVPGameplaySettings {
public:
    static QVPGameplaySettings& shared();

    QVPGameplaySettings(const QVPGameplaySettings&) = delete;
    QVPGameplaySettings& operator=(const QVPGameplaySettings&) = delete;

    void pushOverrides();
    void popOverrides();

    // The setters store their argument as it stands.
    void setMoveSpeed(float x, float y) { moveSpeed = cocos2d::CCPoint(x, y); }
    void setGravity(const cocos2d::CCPoint& value) { gravity = value; }
    void setUpForce(const cocos2d::CCPoint& value) { upForce = value; }
    void setUpForceCounter(float value) { upForceCounter = value; }
    void setUpForceDuration(float value) { upForceDuration = value; }
    void setJumpGroundThreshold(float value) { jumpGroundThreshold = value; }
    void setUpForceFromGround(bool value) { upForceFromGround = value; }
    void setRightLeanForce(float value) { rightLeanForce = value; }
    void setLeftLeanForce(float value) { leftLeanForce = value; }
    void setGameSpeedMin(float value) { gameSpeedMin = value; }
    void setGameSpeedMax(float value) { gameSpeedMax = value; }
    void setGameSpeedIncrease(float value) { gameSpeedIncrease = value; }
    void setFriction(float value) { friction = value; }
    void setSimulationTimeScale(float value) { simulationTimeScale = value; }
    void setVelocityScale(float value) { velocityScale = value; }
    void setRotationScale(float value) { rotationScale = value; }
    void setBounceForce(const cocos2d::CCPoint& value) { bounceForce = value; }
    void setRestitution(float value) { restitution = value; }
    void setScoreMultiplier(float value) { scoreMultiplier = value; }
    void setCharacterFriction(const cocos2d::CCPoint& value) { characterFriction = value; }
    void setPlatformFriction(float value) { platformFriction = value; }
    void setGameplayAngleDirection(float value) { gameplayAngleDirection = value; }

    const cocos2d::CCPoint& getMoveSpeed() const { return moveSpeed; }
    const cocos2d::CCPoint& getGravity() const { return gravity; }
    const cocos2d::CCPoint& getUpForce() const { return upForce; }
    float getUpForceCounter() const { return upForceCounter; }
    float getUpForceDuration() const { return upForceDuration; }
    float getJumpGroundThreshold() const { return jumpGroundThreshold; }
    bool isUpForceFromGround() const { return upForceFromGround; }
    float getRightLeanForce() const { return rightLeanForce; }
    float getLeftLeanForce() const { return leftLeanForce; }
    float getGameSpeedMin() const { return gameSpeedMin; }
    float getGameSpeedMax() const { return gameSpeedMax; }
    float getGameSpeedIncrease() const { return gameSpeedIncrease; }
    float getFriction() const { return friction; }
    float getSimulationTimeScale() const { return simulationTimeScale; }
    float getVelocityScale() const { return velocityScale; }
    float getRotationScale() const { return rotationScale; }
    const cocos2d::CCPoint& getBounceForce() const { return bounceForce; }
    float getRestitution() const { return restitution; }
    float getScoreMultiplier() const { return scoreMultiplier; }
    const cocos2d::CCPoint& getCharacterFriction() const { return characterFriction; }
    float getPlatformFriction() const { return platformFriction; }
    float getGameplayAngleDirection() const { return gameplayAngleDirection; }
    bool isFixedRotation() const { return fixedRotation; }

    // Written directly by gameplay powerups.
    bool fixedRotation = false;

private:
    struct SavedValue;
    static const SavedValue kSavedValues[];

    QVPGameplaySettings();

    cocos2d::CCPoint gravity;
    cocos2d::CCPoint moveSpeed;
    cocos2d::CCPoint bounceForce;
    cocos2d::CCPoint upForce;
    float upForceDuration = 0;
    float upForceCounter = 0;
    float jumpGroundThreshold = 0;
    float leftLeanForce = 0;
    float rightLeanForce = 0;
    float simulationTimeScale = 0;
    float friction = 0;
    cocos2d::CCPoint characterFriction;
    float velocityScale = 0;
    float rotationScale = 0;
    float restitution = 0;
    float platformFriction = 0;
    float scoreMultiplier = 0;
    bool upForceFromGround = false;
    float gameSpeedMin = 0;
    float gameSpeedMax = 0;
    float gameSpeedIncrease = 0;
    float gameplayAngleDirection = 0;
    int overrideCount = 0;
    // Owned, one reference.
    cocos2d::CCDictionary* savedValues;
};
