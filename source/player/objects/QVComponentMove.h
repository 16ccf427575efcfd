#pragma once

#include "player/objects/QVComponent.h"

#include "CCPoint.h"

#include <memory>

namespace cocos2d {
class CCNode;
}
class QVModelComponentMove;
class QVModelPolygon;
class QVPAnimationObject;
class QVPObject;
class QVSound;

// The advanced move: while it runs it imposes its linear and angular velocity
// on the owner's body, shows its own animation and shape at priority 4 and
// pauses the owner's self-movement. A bound control, a contact or the
// scene's start starts it; a control or its timeout stops it. Control and
// contact starts are exclusive: every other move component of the owner
// goes off first. An active iso-jump holds back a pending start.
class QVComponentMove : public QVComponent {
public:
    enum Operation { kReplace = 0, kAdd = 1, kMultiply = 2 };

    QVComponentMove();
    // Releases its animation and deletes its sound.
    ~QVComponentMove() override;

    void update(float dt) override;
    void setModel(std::shared_ptr<QVModelComponent> model) override;
    void setOwner(QVPObjectAsset* owner) override;
    void ownerStateChanged() override;
    void setActive(bool active) override;

    // Nothing changes while the owner dies or is destroyed. Keeping the
    // current velocity imposes the body's velocity at the switch-on.
    void setMoveActive(bool active, bool keepCurrentVelocity);
    void controlBegan(cocos2d::CCNode* sender);
    void controlEnded(cocos2d::CCNode* sender);
    // A begin contact of the owner with "kEventCollision", inside the step.
    void onContact(QVPObject* object, QVPObject* other);

    Operation getOperation() const { return mOperation; }
    bool isStartRequested() const { return mStartRequested; }
    bool isStopRequested() const { return mStopRequested; }
    float getTimeLeft() const { return mTimeLeft; }
    const cocos2d::CCPoint& getTargetVelocity() const { return mTargetVelocity; }
    float getTargetAngularVelocity() const { return mTargetAngularVelocity; }
    QVPAnimationObject* getAnimation() const { return mAnimation; }

private:
    const QVModelComponentMove& moveModel() const;
    void switchOn(bool keepCurrentVelocity);
    void switchOff();
    void showOwnAppearance();
    void hideOwnAppearance();
    bool hasAnimation() const;
    void computeTargetVelocity(bool keepCurrentVelocity);
    // One update: pending exclusive start, start, stop, then the drive.
    void step(float dt);
    void switchOffEveryMove(float dt);
    bool isoJumpActive() const;
    void driveBody();

    QVPAnimationObject* mAnimation = nullptr;
    Operation mOperation = kReplace;
    float mTimeLeft = 0;
    bool mStartRequested = false;
    bool mExclusiveStart = false;
    bool mStopRequested = false;
    cocos2d::CCPoint mTargetVelocity;
    float mTargetAngularVelocity = 0;
    std::unique_ptr<QVSound> mSound;
    // Set while its own update runs: a sibling's exclusive start then only
    // switches it off.
    bool mUpdating = false;
};
