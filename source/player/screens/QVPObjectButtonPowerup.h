#pragma once

#include "player/screens/QVPObjectButton.h"

#include <memory>

namespace cocos2d {
class CCLabelBMFont;
}
class QVModelAssetPowerup;
class QVModelObjectButtonPowerup;

// Uses a powerup from the inventory: shows how many units the player owns
// and, for powerups that refill over time, the time until the next unit;
// hides until the run has gone far enough and disables itself when the
// inventory is empty. The screen's powerup action does the using.
class QVPObjectButtonPowerup : public QVPObjectButton {
public:
    static QVPObjectButtonPowerup* create(cocos2d::CCNode* normal, cocos2d::CCNode* selected,
                                          cocos2d::CCNode* disabled) {
        return createKind<QVPObjectButtonPowerup>(normal, selected, disabled);
    }

    std::shared_ptr<QVModelAssetPowerup> getPowerupModel() const { return mPowerupModel; }
    cocos2d::CCLabelBMFont* getCountLabel() const { return mCountLabel; }
    cocos2d::CCLabelBMFont* getCountdownLabel() const { return mCountdownLabel; }

    void setModel(std::shared_ptr<QVBaseModelObjectButton> model) override;
    // With "Force Action on Press" the powerup is used as the button goes down.
    void selected() override;
    void activate() override;
    void update(float dt) override;
    // Starts the refill timer of the powerup when it refills over time.
    void startRefill();

private:
    friend class QVPObjectButton;
    QVPObjectButtonPowerup() = default;

    std::shared_ptr<QVModelObjectButtonPowerup> powerupButtonModel() const;
    cocos2d::CCLabelBMFont* makeLabel(const QVModelObjectButtonPowerup& model, float lift);
    bool isFarEnough(const QVModelObjectButtonPowerup& model) const;
    // False while the interface screen has its buttons disabled.
    static bool mayEnable();
    void showCountdown(const QVModelObjectButtonPowerup& model, int count);

    std::shared_ptr<QVModelAssetPowerup> mPowerupModel;
    cocos2d::CCLabelBMFont* mCountLabel = nullptr;
    cocos2d::CCLabelBMFont* mCountdownLabel = nullptr;
};
