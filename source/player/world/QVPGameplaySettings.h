/*
 * Declares the store of gameplay values that the camera and the world's objects read through one
 * shared instance. Values enter through setters that replace numbers that are not finite, and
 * leave through plain getters, so a change shows at the next read without any notification. A save
 * and restore pair with a nesting count lets temporary changes be undone, for the fields named in
 * a table in the source file.
 */
#pragma once

#include "CCPoint.h"

#include <memory>

namespace cocos2d {
// Declared here because the class holds just a pointer to it; code that uses the dictionary needs
// its full header.
class CCDictionary;
}

class QVBaseModelComponentCharacterGameplaySettings;
class QVBaseModelScreenScene;
class QVModelGeneralSettings;

// The runtime gameplay values of the current world, which the world reads
// every frame. Gameplay powerups override them for a while: the first of
// nested pushOverrides saves them, the matching last popOverrides restores.
class QVPGameplaySettings {
public:
    // Built from the general settings at its first use; lives until the process ends.
    static QVPGameplaySettings& shared();

    // Starts from the general settings' gameplay defaults.
    explicit QVPGameplaySettings(std::shared_ptr<QVModelGeneralSettings> general);
    // Releases the dictionary of saved values; the shared instance is never destroyed.
    ~QVPGameplaySettings();
    // Copying is barred because the dictionary is a raw counted pointer: two copies would release
    // the same reference twice.
    QVPGameplaySettings(const QVPGameplaySettings&) = delete;
    QVPGameplaySettings& operator=(const QVPGameplaySettings&) = delete;

    // A world scene's values, when the scene is set up.
    void applySceneSettings(const QVBaseModelScreenScene& scene);
    // A character's values; nothing for none.
    void applyCharacterSettings(const QVBaseModelComponentCharacterGameplaySettings* component);

    // Call before changing values, not after, since the first call records what is stored at that
    // moment.
    void pushOverrides();
    // Each call must match one pushOverrides. Changes remain in force until the outermost call,
    // and extra calls do nothing.
    void popOverrides();
    // Forgets the pushes without restoring: a new scene starts.
    void resetOverrideCount() { overrideCount = 0; }

    // The unit vector of the play direction: the angle turns clockwise from +x.
    cocos2d::CCPoint getGameplayDirection() const;

    // A number that is not finite is stored as 0: every body it touched would turn NaN.
    void setMoveSpeed(float x, float y) { moveSpeed = finite(cocos2d::CCPoint(x, y)); }
    // Each component is checked by itself: (NaN, -10) is stored as (0, -10).
    void setGravity(const cocos2d::CCPoint& value) { gravity = finite(value); }
    void setUpForce(const cocos2d::CCPoint& value) { upForce = finite(value); }
    void setUpForceCounter(float value) { upForceCounter = finite(value); }
    void setUpForceDuration(float value) { upForceDuration = finite(value); }
    // Not among the values saved by pushOverrides, so a temporary change has to be undone by the
    // caller.
    void setJumpGroundThreshold(float value) { jumpGroundThreshold = finite(value); }
    void setUpForceFromGround(bool value) { upForceFromGround = value; }
    void setRightLeanForce(float value) { rightLeanForce = finite(value); }
    void setLeftLeanForce(float value) { leftLeanForce = finite(value); }
    void setGameSpeedMin(float value) { gameSpeedMin = finite(value); }
    void setGameSpeedMax(float value) { gameSpeedMax = finite(value); }
    // The speed the camera scrolls by. Neither this setter nor the minimum and maximum setters
    // clamp it, and popOverrides does not bring back an earlier value.
    void setGameSpeedCurrent(float value) { gameSpeedCurrent = finite(value); }
    void setGameSpeedIncrease(float value) { gameSpeedIncrease = finite(value); }
    void setFriction(float value) { friction = finite(value); }
    void setSimulationTimeScale(float value) { simulationTimeScale = finite(value); }
    // Takes the final value: the constructor passes 1 minus the default, while a scene's value
    // goes in as it is.
    void setVelocityScale(float value) { velocityScale = finite(value); }
    void setRotationScale(float value) { rotationScale = finite(value); }
    void setBounceForce(const cocos2d::CCPoint& value) { bounceForce = finite(value); }
    void setRestitution(float value) { restitution = finite(value); }
    void setScoreMultiplier(float value) { scoreMultiplier = finite(value); }
    void setCharacterFriction(const cocos2d::CCPoint& value) { characterFriction = finite(value); }
    void setPlatformFriction(float value) { platformFriction = finite(value); }
    // In degrees. Values are not wrapped into 0 to 360, which the sine and cosine they feed do not
    // need.
    void setGameplayAngleDirection(float value) { gameplayAngleDirection = finite(value); }
    // Scene points by which QVPObject::isOnScreen extends the window at the bottom and at the top.
    void setSidesDeletionThreshold(float value) { sidesDeletionThreshold = finite(value); }
    // Scene points by which QVPObject::isOnScreen extends the window at the left and at the right.
    void setBackDeletionThreshold(float value) { backDeletionThreshold = finite(value); }
    // Outside the saved set, like forced movement and image direction below; fixed rotation is
    // inside it.
    void setFixedPosition(bool value) { fixedPosition = value; }
    void setForcedMovement(bool value) { forcedMovement = value; }
    void setFixedRotation(bool value) { fixedRotation = value; }
    void setAutoImageDirection(bool value) { autoImageDirection = value; }

    // The point getters return references to the live fields, so a caller that needs the value
    // from before a later change must copy it.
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
    float getGameSpeedCurrent() const { return gameSpeedCurrent; }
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
    // In degrees, clockwise from +x; getGameplayDirection gives the same angle as a vector.
    float getGameplayAngleDirection() const { return gameplayAngleDirection; }
    float getSidesDeletionThreshold() const { return sidesDeletionThreshold; }
    float getBackDeletionThreshold() const { return backDeletionThreshold; }
    bool isFixedPosition() const { return fixedPosition; }
    bool isForcedMovement() const { return forcedMovement; }
    bool isFixedRotation() const { return fixedRotation; }
    bool isAutoImageDirection() const { return autoImageDirection; }

    // Written directly by gameplay powerups.
    bool fixedRotation = false;

private:
    // Nested in the class so that its table may point at private fields; defined in the source
    // file.
    struct SavedValue;
    // Static and constant: the table holds member pointers, not values, and serves any instance.
    static const SavedValue kSavedValues[];

    // The point overload applies this one to x and y.
    static float finite(float value);
    static cocos2d::CCPoint finite(const cocos2d::CCPoint& value);

    // The points start at (0, 0) and the numbers at 0, but the constructor overwrites them before
    // the object can be used.
    cocos2d::CCPoint gravity;
    cocos2d::CCPoint moveSpeed;
    cocos2d::CCPoint bounceForce;
    cocos2d::CCPoint upForce;
    float upForceDuration = 0;
    float upForceCounter = 0;
    // Kept out of the saved table, as are the current speed and the two deletion thresholds below.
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
    bool fixedPosition = false;
    bool forcedMovement = false;
    bool autoImageDirection = false;
    float gameSpeedMin = 0;
    float gameSpeedMax = 0;
    float gameSpeedCurrent = 0;
    float gameSpeedIncrease = 0;
    float gameplayAngleDirection = 0;
    float sidesDeletionThreshold = 0;
    float backDeletionThreshold = 0;
    // Number of pushes not yet popped; above 0 means the dictionary holds the values to restore.
    // Never negative.
    int overrideCount = 0;
    // Owned, one reference.
    cocos2d::CCDictionary* savedValues;
    // Shared ownership keeps the defaults alive while the constructor reads them by reference.
    std::shared_ptr<QVModelGeneralSettings> generalSettings;
};
