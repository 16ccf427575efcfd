#pragma once

#include "player/QVPInputActionObject.h"
#include "player/world/QVPObjectAsset.h"

#include <box2d/b2_math.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QVModelObjectAssetUnit;
class QVPInputController;
class QVPScreenScene;
class QVSound;

// A placed unit: a platform, an enemy, a decoration or a bullet. It shows its
// obstacle asset's idle animation, takes its collision, destroy, wake-up and
// sleep rules and its self-movement from the model (the random spreads are
// drawn once, at construction) and has one body, none without an idle
// animation. It starts moving when it wakes, lets objects pass one way
// through a one-way shape, dies through its defeated animation and, as a
// spawner template, fires copies of itself.
class QVPObjectAssetUnit : public QVPObjectAsset, public QVPInputActionObject {
public:
    enum WakeUpType { kNoWakeup = 0, kTimeBasedWakeup = 1, kCollisionBasedWakeup = 2 };
    // Activation distance of a destroyed unit and of one without a wake-up rule.
    static constexpr float kDefaultActivationDistance = 3000.0f;
    // A runaway spawner stops here; far above what a level shows at once.
    static constexpr std::size_t kMaxLiveCopies = 4096;

    explicit QVPObjectAssetUnit(std::shared_ptr<QVModelObjectAssetUnit> model);
    // Autoreleased.
    static QVPObjectAssetUnit* create(std::shared_ptr<QVModelObjectAssetUnit> model);
    // Unsubscribes a spawner, leaves its live copies, releases both
    // animations and deletes the wake-up sound.
    ~QVPObjectAssetUnit() override;
    QVPObjectAssetUnit(const QVPObjectAssetUnit&) = delete;
    QVPObjectAssetUnit& operator=(const QVPObjectAssetUnit&) = delete;

    // The asset object's update, then the movement started by activation, a
    // dying unit's sensor, spawning, the cooldown and the property operations.
    void update(float dt) override;
    // Leaving the scene for good drops the spawn subscriptions: the input
    // controller it retains would otherwise hold the characters alive.
    void cleanup() override;
    // Hidden, the unit hides its animations (a hidden spawned copy is
    // destroyed); shown, it shows the one of its state, none as a spawner
    // template (state 5 changes nothing).
    void setVisible(bool visible) override;
    // State 4 shows the defeated animation (state 5 at once without one) and
    // plays the death sound; state 5 stops the unit's sounds and input.
    void setState(int state) override;
    // The local bounds around the unit's position in world-layer coordinates.
    cocos2d::CCRect boundingRect() override;
    // Once, with a body, unless destroyed; plays the wake-up sound and makes
    // a static unit that moves start moving at the next update.
    void activate() override;
    // A template hides and fires copies by its spawn action; otherwise it
    // leaves the input controller and shows its idle animation.
    void setSpawner(bool spawner) override;
    // A spawned copy makes the units of its idle animation non-spawners.
    void setTypeFlags(uint32_t flags) override;
    void setOpacityFactor(float factor) override;
    bool blocksLight() const override;
    // No body without an idle animation; a spawner's fixture is a sensor.
    void createPhysicsBody(b2World& world, bool mayOmit) override;
    // From the contact listener (inside the step) the touching contact with
    // the other object's body is looked up; outside the step there is none.
    void beginContact(QVPObject* other) override;
    void beginContact(QVPObject* other, b2Contact* contact, bool fromPhysics);
    void endContact(QVPObject* other) override;
    void preSolve(QVPObject* other, b2Contact* contact) override;
    void spawn() override;
    float getActivationDistance() override;
    float getMoveDistanceLimit() override;
    // The local bounds again, from the idle animation and the scale.
    void updateBoundingRect() override;
    // False while an object passes through the unit the one way.
    bool isSolid() override;
    // The input controller's press and release of a spawner's action.
    void setShootPressed(bool pressed) override;

    // Whether the unit stops an object touching it along the normal (in the
    // unit's frame; zero: against the other body's velocity).
    bool isSolidForContact(QVPObject* other, b2Vec2 normal) const;

    // Taking effect at the next update: "kAdd", "kMultiply" or "kReplace"
    // applied to the node's value; any other mode leaves the value.
    void setPositionXOperation(float value, const std::string& mode);
    void setPositionYOperation(float value, const std::string& mode);
    void setRotationOperation(float value, const std::string& mode);

    // A new autoreleased copy of the unit's model as a spawned copy, not a
    // spawner, at the depth a copy takes; null when the factory makes none.
    QVPObject* createCopy();

    // The copies fired that have not gone yet.
    std::size_t getLiveCopyCount() const { return mLiveCopies.size(); }
    int getWakeUpType() const { return mWakeUpType; }
    // The idle animation's box at the unit's scale, centred on its origin.
    const cocos2d::CCRect& getLocalBounds() const { return mLocalBounds; }
    QVPAnimationObject* getIdleAnimation() const { return mIdleAnimation; }
    QVPAnimationObject* getDefeatedAnimation() const { return mDefeatedAnimation; }
    QVSound* getWakeUpSound() const { return mWakeUpSound.get(); }
    bool isMovementPending() const { return mMovementPending; }
    // The model ids of the objects passing through, one entry per begin.
    const std::vector<uint32_t>& getPassThrough() const { return mPassThrough; }
    std::shared_ptr<QVModelObjectAssetUnit> getUnitModel() const;

private:
    struct PropertyOperation {
        float value = 0;
        std::string mode = "kNone";
        // The operation applied to the current value.
        float applyTo(float current) const;
    };

    void readRules(const QVModelObjectAssetUnit& model);
    void drawMovement(const QVModelObjectAssetUnit& model);
    void createIdleAnimation(const QVModelObjectAssetUnit& model);
    void createDefeatedAnimation(const QVModelObjectAssetUnit& model);
    void defeatedAnimationEnded();
    // A copy's destroy callback.
    void copyDestroyed(QVPObject* copy, QVPObject* other);
    void keepCopy(QVPObject* copy);
    void startMovement(b2Body& body);
    void startPhysicsMovement(b2Body& body);
    void applyPropertyOperations(b2Body* body);
    bool hasPropertyOperation() const;
    // The world scene a copy may be spawned into now; null during the
    // cooldown, outside a world scene or inside the step.
    QVPScreenScene* spawnScene() const;
    void subscribeSpawnAction(const std::string& action);
    void unsubscribe();
    void showAnimations(bool shown);
    // Box2D takes only finite velocities; another is dropped with one log line.
    bool isFiniteForBody(const b2Vec2& velocity, float angular);
    b2Vec2 contactNormal(b2Contact* contact) const;
    b2Contact* touchingContactWith(const QVPObject& other) const;

    int mWakeUpType = kNoWakeup;
    // Retained; null without an idle animation.
    QVPAnimationObject* mIdleAnimation = nullptr;
    // Retained, a child only while dying; null without a defeated animation.
    QVPAnimationObject* mDefeatedAnimation = nullptr;
    cocos2d::CCRect mLocalBounds;
    bool mMovementPending = false;
    bool mSolid = true;
    std::vector<uint32_t> mPassThrough;
    PropertyOperation mPositionX;
    PropertyOperation mPositionY;
    PropertyOperation mRotation;
    std::unique_ptr<QVSound> mWakeUpSound;
    // Retained while the spawner listens to it.
    QVPInputController* mSubscribedInput = nullptr;
    bool mLoggedNonFinite = false;
    // Not retained: each tells its end through a destroy callback.
    std::vector<QVPObjectAsset*> mLiveCopies;
    bool mLoggedCopyLimit = false;
    // The asset object's reset-on-press rule, which it does not tell.
    bool mResetsTimerOnPress = true;
};
