#pragma once

#include "player/screens/QVPObjectButton.h"

#include <memory>

class QVModelAssetPowerup;
class QVModelObjectButtonPurchase;
class QVSound;

// Sells a powerup, the removal of advertising or only the purchase itself,
// for coins, a store purchase or a rewarded video, or for free. A one-time
// purchase is remembered in the lock-state flag of the model's name, a
// per-game one until the world restarts; the button hides once it is bought.
class QVPObjectButtonPurchase : public QVPObjectButton {
public:
    static QVPObjectButtonPurchase* create(cocos2d::CCNode* normal, cocos2d::CCNode* selected,
                                           cocos2d::CCNode* disabled) {
        return createKind<QVPObjectButtonPurchase>(normal, selected, disabled);
    }
    ~QVPObjectButtonPurchase() override;

    void setModel(std::shared_ptr<QVBaseModelObjectButton> model) override;
    // Pays by the purchase method and fulfils; the only way a press buys.
    void activate() override;
    void update(float dt) override;

    // Completes the purchase: marks it bought, plays its sound, grants what
    // it sells and saves the progress.
    void fulfil();
    // Shows a rewarded video and fulfils when its reward was earned. The
    // button lives until the answer comes.
    void fulfilAfterRewardedVideo();
    // A store purchase of the model's store identifier completed.
    void onPurchaseComplete(cocos2d::CCObject* productId);
    // Takes the flag of the model's lock id; also run when the lock states
    // were loaded again.
    void bindLockFlag();
    float getPrice() const;

    // Every per-game purchase of the game can be bought again.
    static void resetPerGamePurchases();

private:
    friend class QVPObjectButton;
    QVPObjectButtonPurchase();

    std::shared_ptr<QVModelObjectButtonPurchase> purchaseModel() const;
    void hideAndDisable();
    void hideAndDisableWhenShown();
    void grant(const QVModelObjectButtonPurchase& model);
    void grantPowerup(const QVModelObjectButtonPurchase& model);
    // The rewarded-video and removal-of-ads rules; false when they hide it.
    bool showsForItsKind();

    std::shared_ptr<QVModelAssetPowerup> mPowerupModel;
    bool mRewardedVideo = false;
    bool mRemoveAds = false;
    bool* mLockFlag = nullptr;
    std::unique_ptr<QVSound> mCompleteSound;
};
