#pragma once

#include "player/world/QVPObject.h"

#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

class b2Contact;
class b2World;
struct b2FixtureDef;
class QVModelObjectAsset;
class QVModelPolygon;
class QVPAnimationObject;
class QVPGameplaySettings;
class QVSound;

// The runtime object of an object placed from an asset. On top of the object
// base it owns one Box2D body with one fixture taken from a collision shape,
// a table of state animations (the lowest key is shown and gives the
// fixture), attached animation objects, callbacks run on contact and on
// destruction, and a looping idle sound that fades with the distance from
// the screen centre. It moves itself, falls asleep, activates, keeps node
// and body together and deals collision damage. 20 points make a metre.
class QVPObjectAsset : public QVPObject {
public:
    enum CollisionType { kNoCollision = 0, kCharacterCollision = 1 };
    enum DestroyType { kDestroyNo = 0, kDestroyCollision = 1, kDestroyEnemyCollision = 2, kDestroyAllCollision = 3 };
    enum SleepType { kNoSleep = 0, kDistanceBasedSleep = 1 };
    enum ObjectType { kObjectNone = 0, kObjectPlatform = 1, kObjectEnemy = 2, kObjectDecoration = 3 };
    enum CallbackKind { kDestroyCallback = 0, kBeginContactCallback = 1 };
    // Keys of the state animations pushed by components and powerups.
    enum StateAnimationKey {
        kHealthAnimation = 0,
        kPowerupAnimation = 1,
        kIsoJumpAnimation = 2,
        kRotationMapperAnimation = 3,
        kMoveAnimation = 4,
    };
    // Physics units per point.
    static constexpr float kPhysicsScale = 0.05f;

    // A callback's operation, called on its target with this object and the
    // other object of the contact (null for a destroy callback).
    typedef void (cocos2d::CCObject::*SEL_ObjectCallback)(QVPObject* object, QVPObject* other);

    // Placed from the model's transform at time 0; its components are made
    // from the asset's component models.
    explicit QVPObjectAsset(std::shared_ptr<QVModelObjectAsset> model);
    // Runs the destroy callbacks, then destroys a remaining body.
    ~QVPObjectAsset() override;

    void update(float dt) override;
    void setVisible(bool visible) override;
    void setState(int state) override;
    // Leaving the scene graph for good gives up the body, while the object
    // is still whole for the contacts that end with it.
    void cleanup() override;

    // A static body with one fixture of the model's collision shape. With
    // mayOmit an object that neither collides nor moves gets none. A second
    // call does nothing.
    virtual void createPhysicsBody(b2World& world, bool mayOmit);
    // Called by the contact listener on both objects, inside the step.
    virtual void beginContact(QVPObject* other);
    virtual void endContact(QVPObject* other);
    virtual void preSolve(QVPObject* other, b2Contact* contact);
    // Turns the velocity, keeping its length.
    virtual void setMoveDirection(float x, float y);
    virtual void spawn();
    // Points ahead of the characters at which the object activates.
    virtual float getActivationDistance();
    // Points of travel after which a distance-based sleeper stops; 0 here.
    virtual float getMoveDistanceLimit();
    virtual void updateBoundingRect();
    virtual bool isSolid();
    // The node (may be null) becomes a child; the entry with the lowest key,
    // the newest among equal keys, is shown and gives the fixture its shape.
    virtual void addStateAnimation(int key, QVPAnimationObject* node, std::shared_ptr<QVModelPolygon> shape);
    virtual void removeStateAnimation(int key, QVPAnimationObject* node, std::shared_ptr<QVModelPolygon> shape);
    virtual void attachObject(QVPAnimationObject* object);
    virtual void detachObject(QVPAnimationObject* object);

    // Whether the object is a character with an active invincibility
    // powerup; the damage rules ask it.
    virtual bool isInvincible() const;

    int getCollisionType() const { return mCollisionType; }
    int getDestroyType() const { return mDestroyType; }
    int getSleepType() const { return mSleepType; }
    int getObjectType() const { return mObjectType; }
    const cocos2d::CCPoint& getLinearVelocity() const { return mLinearVelocity; }
    void setLinearVelocity(const cocos2d::CCPoint& velocity) { mLinearVelocity = velocity; }
    float getAngularVelocity() const { return mAngularVelocity; }
    void setAngularVelocity(float velocity) { mAngularVelocity = velocity; }
    bool isLinearMovement() const { return mLinearMovement; }
    bool isFollowingNode() const { return mFollowsNode; }
    void setFollowingNode(bool follows) { mFollowsNode = follows; }
    int getLevelSectionId() const { return mLevelSectionId; }
    void setLevelSectionId(int id) { mLevelSectionId = id; }
    bool isAsleep() const { return mAsleep; }
    float getDistanceTravelled() const { return mDistanceTravelled; }
    bool isShootPressed() const { return mShootPressed; }
    // Zeroes the shot timer when the object resets it on a press.
    void setShootPressed(bool pressed);
    float getShotTimer() const { return mShotTimer; }
    void setShotTimer(float seconds) { mShotTimer = seconds; }
    bool isPendingDeath() const { return mPendingDeath; }
    // State 4 at the end of the next update.
    void requestDeath() { mPendingDeath = true; }
    std::shared_ptr<QVModelObjectAsset> getAssetModel() const;
    QVSound* getIdleSound() const { return mIdleSound.get(); }
    // The idle sound follows the object's distance from the view and fades
    // while no character lives; part of the update, also run on its own.
    void updateIdleSound(float dt);
    // The shown state animation's node; null when none is shown.
    QVPAnimationObject* getCurrentAnimationNode() const;
    int getCurrentAnimationKey() const;

    void addCallback(int kind, cocos2d::CCObject* target, SEL_ObjectCallback operation);
    // Removes the first callback of that target.
    void removeCallback(cocos2d::CCObject* target);

    // The collision damage of the dealer on the victim, inside the step.
    static void handleDamageContact(QVPObjectAsset* dealer, QVPObject* victim);

protected:
    void setCollisionType(int type) { mCollisionType = type; }
    void setDestroyType(int type) { mDestroyType = type; }
    void setSleepType(int type) { mSleepType = type; }
    void setObjectType(int type) { mObjectType = type; }
    void setLinearMovement(bool linear) { mLinearMovement = linear; }
    void setResetShotTimerOnPress(bool reset) { mResetShotTimerOnPress = reset; }
    QVPGameplaySettings& getSettings() const { return *mSettings; }
    // The density of a fixture made from the model's own shape.
    static constexpr float kFixtureDensity = 0.1f;
    // A character's fixture meets platforms only, never another character,
    // and is never a sensor.
    static void applyCharacterFilter(b2FixtureDef& definition);

private:
    struct StateAnimation {
        QVPAnimationObject* node;
        std::shared_ptr<QVModelPolygon> shape;
    };
    using StateAnimations = std::multimap<int, StateAnimation>;
    struct Callback {
        int kind;
        cocos2d::CCObject* target;
        SEL_ObjectCallback operation;
        bool operator==(const Callback& other) const;
    };

    void runCallbacks(int kind, QVPObject* other);
    void moveWithBody(b2Body& body, float dt);
    void moveBodyToNode(b2Body& body);
    bool mayOmitBody() const;
    void releaseBody(bool forget);
    void showAnimation(StateAnimations::iterator entry);
    void showFallbackAnimation();
    void replaceFixture(std::shared_ptr<QVModelPolygon> shape, bool modelShape);
    // Density, friction, restitution and the sensor rule of the model's own shape.
    void applyModelFixtureSettings(b2FixtureDef& definition);
    // The owner and, for characters, their collision filter.
    void applyOwnerFixtureSettings(b2FixtureDef& definition);

    QVPGameplaySettings* mSettings;
    int mCollisionType = kNoCollision;
    int mDestroyType = kDestroyNo;
    int mSleepType = kNoSleep;
    float mAngularVelocity = 0;
    cocos2d::CCPoint mLinearVelocity;
    bool mLinearMovement = false;
    bool mAsleep = false;
    float mDistanceTravelled = 0;
    bool mFollowsNode = false;
    bool mShootPressed = false;
    float mShotTimer = 0;
    bool mResetShotTimerOnPress = true;
    int mLevelSectionId = 0;
    int mObjectType = kObjectNone;
    bool mPendingDeath = false;
    // Nodes retained.
    StateAnimations mStateAnimations;
    StateAnimations::iterator mCurrentAnimation;
    // Retained.
    std::unordered_set<QVPAnimationObject*> mAttached;
    std::unique_ptr<QVSound> mIdleSound;
    std::vector<Callback> mCallbacks;
    // A fixture replacement refused inside the step, made at the next update.
    bool mFixturePending = false;
    std::shared_ptr<QVModelPolygon> mPendingShape;
    bool mPendingModelShape = false;
};
