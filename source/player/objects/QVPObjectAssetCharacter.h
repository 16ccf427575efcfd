#pragma once

#include "player/QVPInputCharacter.h"
#include "player/world/QVPObjectAsset.h"

#include <cstdint>
#include <memory>
#include <unordered_set>

class b2Body;
class b2MouseJoint;
struct b2WorldManifold;
class QVBaseModelSound;
class QVModelAnimation;
class QVModelObjectAssetCharacter;
class QVPScreenScene;

// The playable character: an asset object with a dynamic body that the
// player drives through the input controller. It takes its gameplay values
// from its asset's gameplay-settings component, shows one of its default,
// shooting, jump, move and defeated animations by its state, runs, jumps,
// lands by a ground probe under its feet and leans; in direct movement a
// mouse joint pulls its body to a target instead. Once dying it can only
// be destroyed; destroyed, it leaves the input controller's characters.
class QVPObjectAssetCharacter : public QVPObjectAsset, public QVPInputCharacter {
public:
    using QVPObject::kStateDestroyed;
    using QVPObject::kStateDying;

    // Bits of the movement flags.
    enum Flag : uint32_t {
        kFlagJumpHeld = 0x1,
        kFlagMoving = 0x2,
        kFlagRotateLeft = 0x4,
        kFlagRotateRight = 0x8,
        kFlagOnGround = 0x10,
        kFlagShooting = 0x20,
        kFlagBouncePending = 0x40,
    };

    explicit QVPObjectAssetCharacter(std::shared_ptr<QVModelObjectAssetCharacter> model);
    // Autoreleased.
    static QVPObjectAssetCharacter* create(std::shared_ptr<QVModelObjectAssetCharacter> model);
    // Releases the animation nodes; the ground body goes with the body.
    ~QVPObjectAssetCharacter() override;
    QVPObjectAssetCharacter(const QVPObjectAssetCharacter&) = delete;
    QVPObjectAssetCharacter& operator=(const QVPObjectAssetCharacter&) = delete;

    // Node to body, then the object base's update, jump, bounce, ground
    // test, lean, movement and the death steps.
    void update(float dt) override;
    // A change to 4 is ignored while invincible; from 4 only 5 is taken,
    // from 5 nothing.
    void setState(int state) override;
    int getState() const override { return QVPObject::getState(); }
    // Shows the one own animation that the state and the flags choose.
    void setVisible(bool visible) override;
    // Dynamic, solid, category 2 meeting only category 1, in group -1; in
    // direct movement held by a mouse joint to a ground body of its own.
    void createPhysicsBody(b2World& world, bool mayOmit) override;
    // The ground body goes with the body, while the world is whole.
    void cleanup() override;
    // Zero without a body, without a fixture or while disabled; in direct
    // movement the box stands at the joint's target.
    b2AABB getBodyAABB() const override;
    bool blocksLight() const override;
    void setActive(bool active) override;
    // Callbacks, then the damage rule unless dying.
    void beginContact(QVPObject* other) override;
    // No contact with bullets and spawners; no friction against walls.
    void preSolve(QVPObject* other, b2Contact* contact) override;
    // While an invincibility powerup is active.
    bool isInvincible() const override { return hasActivePowerups(); }
    // 100 while invincible, else 0.
    virtual float getInvincibilityValue() const;

    // Input.
    void jumpPressed() override;
    void jumpReleased() override;
    void rotateLeftPressed() override { mFlags |= kFlagRotateLeft; }
    void rotateLeftReleased() override { mFlags &= ~kFlagRotateLeft; }
    void rotateRightPressed() override { mFlags |= kFlagRotateRight; }
    void rotateRightReleased() override { mFlags &= ~kFlagRotateRight; }
    void setShooting(bool shooting) override;
    void setMoveDirection(const cocos2d::CCPoint& direction) override;
    // Stores the axis and the moving state; with auto image direction the
    // image faces the way of x and the fixture follows the new scale.
    void setMoveDirection(float x, float y) override;
    void move(float x, float y) override;
    void setAxisX(float value) override;
    void setAxisY(float value) override;
    // Without direct movement the body's velocity, else like move.
    void applyVelocity(float x, float y);
    // Landing resets the jump count, plays the landing sound and starts a bounce.
    void setOnGround(bool onGround);
    void setLeanFactor(float factor) { mLeanFactor = factor; }

    // Invincibility powerups active on the character; not owned.
    void addActivePowerup(QVPObject* powerup) { mActivePowerups.insert(powerup); }
    void removeActivePowerup(QVPObject* powerup) { mActivePowerups.erase(powerup); }
    void clearActivePowerups() override { mActivePowerups.clear(); }
    bool hasActivePowerups() const { return !mActivePowerups.empty(); }

    // The gameplay settings' fixed position ("Direct Movement").
    bool isDirectMovement() const override;
    cocos2d::CCPoint getTargetPosition() const override { return mTargetPosition; }
    void setTargetPosition(const cocos2d::CCPoint& position) override { mTargetPosition = position; }
    // Moves the body there keeping its angle; the bodies jointed to it move
    // by the same displacement.
    void setBodyPosition(const cocos2d::CCPoint& position) override;
    std::shared_ptr<QVModelObjectAssetCharacter> getCharacterModel() const override;

    uint32_t getFlags() const { return mFlags; }
    bool isOnGround() const { return (mFlags & kFlagOnGround) != 0; }
    int getJumpCount() const { return mJumpCount; }
    const cocos2d::CCPoint& getAxis() const { return mAxis; }
    bool isFalling() const { return mFalling; }
    b2MouseJoint* getMouseJoint() const { return mMouseJoint; }
    b2Body* getGroundBody() const { return mGroundBody; }
    QVPAnimationObject* getDefaultNode() const { return mDefaultNode; }
    QVPAnimationObject* getShootingNode() const { return mShootingNode; }
    QVPAnimationObject* getJumpNode() const { return mJumpNode; }
    QVPAnimationObject* getMoveNode() const { return mMoveNode; }
    QVPAnimationObject* getDefeatedNode() const { return mDefeatedNode; }
    // The hidden unit that spawns the bullets; null without one.
    QVPObjectAsset* getBulletSpawner() const;

private:
    // The mouse joint's pull while the character is active.
    static constexpr float kJointMaxForce = 10000.0f;

    // Construction and body.
    QVPAnimationObject* createNode(const std::shared_ptr<QVModelAnimation>& animation, bool visible);
    void createAnimationNodes();
    void createMouseJoint(b2World& world);
    void createBulletSpawner(b2World& world);
    void updateJointStiffness();
    void releaseGroundBody();
    void rebuildFixture();
    void followBody();

    // Per-frame steps.
    void updateJump(b2Body& body, float dt);
    void updateBounce(b2Body& body);
    void testGround(b2Body& body);
    void updateLean(b2Body& body);
    void updateMovement(b2Body& body, float dt);
    void updateDirectMovement(b2Body& body, float dt);
    void updateFalling(b2Body& body);
    void updatePendingDeath();
    void updateFixedRotation(b2Body& body);

    // States.
    void startDeath();
    void showOnly(QVPAnimationObject* shown);
    QVPAnimationObject* chooseNode() const;
    // The world scene of the character's own world layer; null without one.
    QVPScreenScene* ownScene() const;
    void endShootLoop();

    // Box2D writes that drop values that are not finite, with one log line
    // per character.
    void writeVelocity(b2Body& body, const b2Vec2& velocity);
    void writeAngularVelocity(b2Body& body, float velocity);
    bool acceptFinite(bool finite, const char* what);

    // Retained; null for animations the asset lacks.
    QVPAnimationObject* mDefaultNode = nullptr;
    QVPAnimationObject* mShootingNode = nullptr;
    QVPAnimationObject* mJumpNode = nullptr;
    QVPAnimationObject* mMoveNode = nullptr;
    QVPAnimationObject* mDefeatedNode = nullptr;
    cocos2d::CCPoint mTargetPosition;
    b2MouseJoint* mMouseJoint = nullptr;
    b2Body* mGroundBody = nullptr;
    cocos2d::CCPoint mAxis;
    cocos2d::CCPoint mVelocityAccumulator;
    uint32_t mFlags = 0;
    float mJumpTimer = 0;
    int mJumpCount = 0;
    cocos2d::CCPoint mLastBounceForce;
    float mLeanFactor = 1.0f;
    float mTilt = 0;
    bool mFalling = false;
    // The object base keeps its death request set; the character takes each
    // request once.
    bool mDeathRequestTaken = false;
    bool mFixtureRebuildPending = false;
    bool mNonFiniteLogged = false;
    std::unordered_set<QVPObject*> mActivePowerups;
    std::unique_ptr<b2WorldManifold> mWorldManifold;
    std::unique_ptr<QVSound> mShootSound;
};
