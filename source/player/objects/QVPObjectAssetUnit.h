#pragma once

#include "player/world/QVPObjectAsset.h"

#include <memory>

class QVModelObjectAssetUnit;

// A placed unit: a platform, an enemy, a decoration or a bullet. It shows its
// obstacle asset's idle animation, takes its collision, destroy, wake-up and
// sleep rules and its self-movement from the model (the random spreads are
// drawn once, at construction) and has one body, none without an idle
// animation.
class QVPObjectAssetUnit : public QVPObjectAsset {
public:
    enum WakeUpType { kNoWakeup = 0, kTimeBasedWakeup = 1, kCollisionBasedWakeup = 2 };

    explicit QVPObjectAssetUnit(std::shared_ptr<QVModelObjectAssetUnit> model);
    // Autoreleased.
    static QVPObjectAssetUnit* create(std::shared_ptr<QVModelObjectAssetUnit> model);
    // Releases the idle animation.
    ~QVPObjectAssetUnit() override;
    QVPObjectAssetUnit(const QVPObjectAssetUnit&) = delete;
    QVPObjectAssetUnit& operator=(const QVPObjectAssetUnit&) = delete;

    // Hidden, the unit hides its idle animation; shown, it shows it unless
    // it is a spawner template or dying (state 5 changes nothing).
    void setVisible(bool visible) override;
    // The local bounds around the unit's position in world-layer coordinates.
    cocos2d::CCRect boundingRect() override;
    // No body without an idle animation; a spawner's fixture is a sensor.
    void createPhysicsBody(b2World& world, bool mayOmit) override;
    // The local bounds again, from the idle animation and the scale.
    void updateBoundingRect() override;

    int getWakeUpType() const { return mWakeUpType; }
    // The idle animation's box at the unit's scale, centred on its origin.
    const cocos2d::CCRect& getLocalBounds() const { return mLocalBounds; }
    QVPAnimationObject* getIdleAnimation() const { return mIdleAnimation; }
    std::shared_ptr<QVModelObjectAssetUnit> getUnitModel() const;

private:
    void readRules(const QVModelObjectAssetUnit& model);
    void drawMovement(const QVModelObjectAssetUnit& model);
    void createIdleAnimation(const QVModelObjectAssetUnit& model);

    int mWakeUpType = kNoWakeup;
    // Retained; null without an idle animation.
    QVPAnimationObject* mIdleAnimation = nullptr;
    cocos2d::CCRect mLocalBounds;
};
