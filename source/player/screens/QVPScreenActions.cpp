/*
 * Connects a screen's buttons to what a press does. The buttons are gathered anew on each call by
 * walking the tagged menus under the interface root, and are then matched by the action text of
 * their models. bindButtons gives ordinary buttons the generic buttonPressed, which leaves
 * followLink to the end of the exit transition, and then points two actions at their services. A
 * coin powerup adds to the score records and saves the settings.
 */
#include "player/screens/QVPScreen.h"

#include "CCArray.h"
#include "CCMenu.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectButtonCharacterUnlock.h"
#include "model/objects/QVModelObjectButtonPowerup.h"
#include "model/objects/QVModelObjectButtonPurchase.h"
#include "player/QVPModelHolding.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/QVPurchaseStore.h"
#include "player/QVServices.h"
#include "player/screens/QVPScreenController.h"

using namespace cocos2d;

namespace {

// The button model the node was made for; null for any other node.
std::shared_ptr<QVModelObjectButton> buttonModelOf(const CCObject* sender) {
    const auto* node = dynamic_cast<const CCNode*>(sender);
    const auto* holder = node ? dynamic_cast<const QVPModelHolding*>(node->getUserObject()) : nullptr;
    // The model is read from the node's user object, not from the node's class. A null sender, a
    // node without a holder and a model of another kind all end as null.
    return holder ? castModelKindOf<QVModelObjectButton>(holder->getHeldModel()) : nullptr;
}

// Buttons that keep the selectors their kind gave them.
bool keepsOwnSelector(const QVModel& model) {
    // Compares the exact type, so a kind derived from one of these three would not match and would
    // get the generic selector.
    const QVTypeId type = model.typeId();
    return type == QVModelObjectButtonPowerup::staticTypeId() || type == QVModelObjectButtonPurchase::staticTypeId() ||
           type == QVModelObjectButtonCharacterUnlock::staticTypeId();
}

void gain(QVPWorldScores& scores, int coins, int points) {
    scores.coins.add(coins);
    scores.points.add(points);
}

}  // namespace

std::vector<QVPObjectButton*> QVPScreen::getButtons() {
    std::vector<QVPObjectButton*> buttons;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(mUiRoot->getChildren(), child) {
        auto* menu = static_cast<CCNode*>(child);
        // Other children of the root, such as plain objects, are passed over by tag; a button
        // outside a tagged menu is not found.
        if (menu->getTag() != kButtonMenuTag) continue;
        CCObject* item = nullptr;
        CCARRAY_FOREACH(menu->getChildren(), item) {
            if (auto* button = dynamic_cast<QVPObjectButton*>(item)) buttons.push_back(button);
        }
    }
    return buttons;
}

template <class Call> void QVPScreen::forEachButton(const std::string& action, Call call) {
    for (QVPObjectButton* button : getButtons()) {
        const auto model = buttonModelOf(button);
        // The text must match exactly. Several buttons may share an action, and each of them gets
        // the call.
        if (model && model->getAction() == action) call(button);
    }
}

std::vector<CCMenuItem*> QVPScreen::getButtonsForAction(const std::string& action) {
    std::vector<CCMenuItem*> buttons;
    forEachButton(action, [&buttons](QVPObjectButton* button) { buttons.push_back(button); });
    return buttons;
}

QVPObjectButton* QVPScreen::getButtonForAction(const std::string& action) {
    const std::vector<CCMenuItem*> buttons = getButtonsForAction(action);
    // The cast holds because forEachButton passes on nothing but QVPObjectButton nodes. With
    // several matches the first in scan order wins.
    return buttons.empty() ? nullptr : static_cast<QVPObjectButton*>(buttons.front());
}

void QVPScreen::setTargetForAction(const std::string& action, CCObject* target, SEL_MenuHandler selector) {
    forEachButton(action, [target, selector](QVPObjectButton* button) { button->setTarget(target, selector); });
}

void QVPScreen::setInputTargetForAction(const std::string& action, QVPObjectButton::InputHandler press,
                                        QVPObjectButton::InputHandler release) {
    forEachButton(action, [press, release](QVPObjectButton* button) { button->bindToInputController(press, release); });
}

void QVPScreen::bindButtons() {
    for (QVPObjectButton* button : getButtons()) {
        const auto model = button->getModel();
        // The generic selector goes in first, because a later setTarget replaces an earlier one. A
        // "kGameServices" button gets buttonPressed here and showGameServices below; in the
        // reverse order it would end with the generic one.
        if (model && !keepsOwnSelector(*model)) button->setTarget(this, menu_selector(QVPScreen::buttonPressed));
    }
    setTargetForAction("kRestorePurchasesButton", this, menu_selector(QVPScreen::restorePurchasesPressed));
    setTargetForAction("kGameServices", this, menu_selector(QVPScreen::showGameServices));
}

void QVPScreen::buttonPressed(CCObject* sender) {
    if (mTransitionState == kExit || mLeaving) return;
    if (const auto model = buttonModelOf(sender)) {
        // The captured pointer keeps the model alive until the exit transition ends, even if the
        // button is gone by then. The screen is captured plainly, since it stores the action
        // itself.
        runAfterTransition([this, model] { followLink(model); });
    }
}

void QVPScreen::followLink(const std::shared_ptr<QVModelObjectButton>&) {}

void QVPScreen::showGameServices(CCObject*) {
    QVServices::shared().showGameServices();
}

void QVPScreen::restorePurchasesPressed(CCObject*) {
    QVPurchaseStore::shared().restorePurchases();
}

// Powerup and purchase buttons come with their kinds; until then no button
// is of either kind and a press grants nothing.
void QVPScreen::powerupButtonPressed(CCObject*) {}

void QVPScreen::purchaseButtonPressed(CCObject*) {}

void QVPScreen::applyPowerup(const std::shared_ptr<QVModelAssetPowerup>& powerup, bool) {
    // Other powerup types are left to overrides and change neither scores nor settings here.
    if (!powerup || powerup->getPowerupType() != "kPowerupCoin") return;
    const int coins = powerup->getRewardCoins();
    const int points = powerup->getRewardPoints();
    gain(QVPScoreStore::getWorldScores(""), coins, points);
    // The current world gains only while a world screen exists. With one, a reward of 50 coins and
    // 10 points goes into both records; without one, just into the record under the empty name.
    if (QVPScreenController::shared().getWorldScreen()) gain(QVPScoreStore::getCurrentWorldScores(), coins, points);
    // Saved once, after both records have changed.
    QVPSettingsController::shared()->save();
}
