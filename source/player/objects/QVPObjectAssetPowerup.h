#pragma once

#include "player/world/QVPObjectAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCLabelBMFont;
}
class QVModelObjectAssetPowerup;
class QVPObjectAssetCharacter;
class QVPScreenScene;

// A placed powerup: an asset object with a sensor body that a character
// picks up by touching it. The pick-up plays the start animation and sound,
// lets the coin and point rewards rise as labels, adds them to the scores
// once and applies the effect of its "Powerup Type" for its "Duration": a
// magnet, a strike run, invincibility, killing all enemies, run control or
// temporary gameplay values. A newer powerup of the same type ends the
// older one. Main thread only.
class QVPObjectAssetPowerup : public QVPObjectAsset {
public:
    // What a "Powerup Type" does on apply and on end.
    enum Kind {
        kKindRewardsOnly,
        kKindMagnet,
        kKindStrike,
        kKindInvincibility,
        kKindKillAllEnemies,
        kKindCheckpoint,
        kKindRestartCheckpoint,
        kKindNextCheckpoint,
        kKindGameplay,
        kKindEndGame,
    };

    explicit QVPObjectAssetPowerup(std::shared_ptr<QVModelObjectAssetPowerup> model);
    // Autoreleased.
    static QVPObjectAssetPowerup* create(std::shared_ptr<QVModelObjectAssetPowerup> model);
    // Ends an active effect, leaves the collector and releases both animations.
    ~QVPObjectAssetPowerup() override;
    QVPObjectAssetPowerup(const QVPObjectAssetPowerup&) = delete;
    QVPObjectAssetPowerup& operator=(const QVPObjectAssetPowerup&) = delete;

    // The asset object's update, the start sound's fade once no character
    // lives, the labels' rise, the placement, the duration and the pending
    // run-control steps.
    void update(float dt) override;
    // Shows the start animation while it is the powerup's own, else the idle one.
    void setVisible(bool visible) override;
    // 1 ends the running powerup of the same type, then applies; 4 after 1
    // ends; 5 ends an effect still active and leaves the collector.
    void setState(int state) override;
    // The bounds shared by every powerup, at this one's position in
    // world-layer coordinates.
    cocos2d::CCRect boundingRect() override;
    // Only with a body.
    void activate() override;
    bool blocksLight() const override;
    // A running powerup stays active.
    void setActive(bool active) override;
    // A sensor body, none without an idle animation.
    void createPhysicsBody(b2World& world, bool mayOmit) override;
    // A living character that is not a spawned copy picks a waiting powerup up.
    void beginContact(QVPObject* other) override;
    bool isSolid() override { return true; }
    // Leaving the scene graph for good ends an active effect while the
    // world is still whole.
    void cleanup() override;

    bool isEffectActive() const { return mEffectActive; }
    std::string getPowerupType() const;
    Kind getKind() const { return mKind; }
    bool hasEffect() const { return mHasEffect; }
    float getRemainingDuration() const { return mRemainingDuration; }
    QVPObjectAsset* getCollector() const { return mCollector; }
    QVPAnimationObject* getIdleAnimation() const { return mIdleAnimation; }
    QVPAnimationObject* getStartAnimation() const { return mStartAnimation; }
    cocos2d::CCLabelBMFont* getCoinLabel() const { return mCoinLabel.label; }
    cocos2d::CCLabelBMFont* getPointsLabel() const { return mPointsLabel.label; }
    QVSound* getStartSound() const { return mStartSound; }
    std::shared_ptr<QVModelObjectAssetPowerup> getPowerupModel() const;

    // The kind of a "Powerup Type"; rewards only for any other text.
    static Kind kindOf(const std::string& powerupType);
    // Forgets the bounds every powerup shares, so that the next one measures them.
    static void resetSharedBounds();

private:
    // A reward that rises as a label for one second.
    struct RewardLabel {
        bool running = false;
        float time = 0;
        // A child of the powerup; null without a font or a shown reward.
        cocos2d::CCLabelBMFont* label = nullptr;
        bool isMissing() const { return !running && !label; }
    };

    // Construction.
    void createIdleAnimation(const QVModelObjectAssetPowerup& model);
    void createStartAnimation(const QVModelObjectAssetPowerup& model);
    void createLabel(RewardLabel& reward, int amount, bool shown);

    // Effect.
    void applyEffect();
    void endEffect();
    void applyKind(QVPScreenScene* scene);
    void endKind(QVPScreenScene* scene);
    void showStartAnimation();
    void playStartSound();
    void placeStartAnimation();
    void detachStartAnimation();
    void removeStartAnimation();
    void removeIdleAnimation();
    void addRewards(QVPScreenScene* scene) const;
    void joinCharacters(bool strike);
    void leaveCharacters();
    void applyRunControl(QVPScreenScene* scene);
    void applyGameplay(QVPScreenScene* scene);
    void endGameplay(QVPScreenScene* scene);
    // The world's gravity follows the gameplay settings.
    static void takeGravity(QVPScreenScene* scene);

    // Per-frame steps.
    void fadeStartSound(float dt);
    void startLabel(RewardLabel& reward, int amount);
    void updateLabel(RewardLabel& reward, float dt);
    void followCollector();
    void centreOnScreen();
    void updateDuration(float dt);
    void runPendingSteps();

    // Callbacks.
    void onCollectorDestroyed(QVPObject* collector, QVPObject* other);
    void onStartAnimationEnd();
    void onStartSoundFinished();
    void forgetCollector();
    void deleteStartSound();

    // The world scene of the powerup's own world layer; null without one.
    QVPScreenScene* ownScene() const;
    bool isCollectorCharacter() const;
    bool isReplaceBehaviour() const;
    bool isOverlayBehaviour() const;

    // Retained, a child of the powerup while it shows; null without one.
    QVPAnimationObject* mIdleAnimation = nullptr;
    // Retained; a child of whatever shows it.
    QVPAnimationObject* mStartAnimation = nullptr;
    RewardLabel mCoinLabel;
    RewardLabel mPointsLabel;
    bool mCharacterPlacement = false;
    bool mScreenPlacement = false;
    bool mNextCheckpointPending = false;
    bool mEndGamePending = false;
    float mRemainingDuration = 0;
    Kind mKind = kKindRewardsOnly;
    bool mHasEffect = false;
    bool mEffectActive = false;
    // Not retained: its destroy callback clears it.
    QVPObjectAsset* mCollector = nullptr;
    // Deletes itself when it has played; its finish callback clears this.
    QVSound* mStartSound = nullptr;
    // The characters the effect joined, retained until it ends.
    std::vector<QVPObjectAssetCharacter*> mJoinedCharacters;
};
