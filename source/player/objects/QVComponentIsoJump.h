#pragma once

#include "player/objects/QVComponent.h"

#include "CCPoint.h"

#include <memory>

namespace cocos2d {
class CCNode;
}
class QVModelComponentIsoJump;
class QVPAnimationObject;
class QVSound;

// The ghost jump: the body stays where it is while the owner's current
// appearance and its attached objects are lifted along a ballistic curve,
// with an optional shadow at the owner's feet. Jumps stack up to the jump
// count, may repeat while the control is held, and end when the lift is
// back at 0 or the duration runs out. While airborne the owner's own
// self-movement pauses; the component is active exactly then.
class QVComponentIsoJump : public QVComponent {
public:
    QVComponentIsoJump();
    // Releases both animations and deletes both sounds.
    ~QVComponentIsoJump() override;

    void update(float dt) override;
    void setModel(std::shared_ptr<QVModelComponent> model) override;
    void setOwner(QVPObjectAsset* owner) override;
    // A dying or destroyed owner is moved to where its lifted appearance was.
    void ownerStateChanged() override;

    void controlBegan(cocos2d::CCNode* sender);
    void controlEnded(cocos2d::CCNode* sender);
    // Nothing without an animation of content, at the jump count or while the owner ends.
    void startJump();
    // Pops every jump entry and gives the owner its ground again.
    void land();

    bool isJumping() const { return mJumping; }
    int getJumpCount() const { return mJumpCount; }
    const cocos2d::CCPoint& getVelocity() const { return mVelocity; }
    QVPAnimationObject* getJumpAnimation() const { return mJumpAnimation; }
    QVPAnimationObject* getGroundAnimation() const { return mGroundAnimation; }
    QVSound* getJumpSound() const { return mJumpSound.get(); }
    QVSound* getDoubleJumpSound() const { return mDoubleJumpSound.get(); }

private:
    const QVModelComponentIsoJump& jumpModel() const;
    void popJumpEntries();
    void fly(float dt);
    // Moves the node and the attached objects by the offset, or puts them
    // all at (0, 0).
    void moveLifted(cocos2d::CCNode& node, const cocos2d::CCPoint* offset);
    void syncFrame();
    void landOwner();
    void liftBodyToShownPlace();

    QVPAnimationObject* mGroundAnimation = nullptr;
    QVPAnimationObject* mJumpAnimation = nullptr;
    bool mJumping = false;
    bool mHeld = false;
    bool mRising = false;
    float mElapsed = 0;
    float mSinceLastJump = 0;
    bool mJumpRequested = false;
    int mJumpCount = 0;
    cocos2d::CCPoint mVelocity;
    std::unique_ptr<QVSound> mJumpSound;
    std::unique_ptr<QVSound> mDoubleJumpSound;
};
