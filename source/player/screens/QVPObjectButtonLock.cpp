/*
 * Keeps a button's look and press action in step with a lock flag that lives in the lock-state
 * table, not in the button. bindLockFlag takes the flag's address, update swaps the images when
 * the flag differs from the state shown, and activate either tries to open the lock or leads on.
 * Coins open it at once, a store purchase only when the completion notification arrives.
 */
#include "player/screens/QVPObjectButtonLock.h"

#include "CCNotificationCenter.h"
#include "CCString.h"
#include "DebugLog.h"
#include "model/objects/QVModelObjectLockButton.h"
#include "player/QVPCoins.h"
#include "player/QVPLockStateTable.h"
#include "player/QVPSettingsController.h"
#include "player/QVPurchaseStore.h"
#include "player/screens/QVPPurchaseNotification.h"
#include "player/screens/QVPScreenController.h"

using namespace cocos2d;

QVPObjectButtonLock::QVPObjectButtonLock() {
    QVPLockStateTable::addListener(this, [this] { bindLockFlag(); });
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(QVPObjectButtonLock::onPurchaseComplete), kPurchaseCompleteNotification, nullptr);
}

QVPObjectButtonLock::~QVPObjectButtonLock() {
    // Both registrations refer to the button by address and would call a destroyed object if they
    // stayed.
    QVPLockStateTable::removeListeners(this);
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kPurchaseCompleteNotification);
}

std::shared_ptr<QVModelObjectLockButton> QVPObjectButtonLock::lockModel() const {
    return castModelKindOf<QVModelObjectLockButton>(getModel());
}

void QVPObjectButtonLock::setModel(std::shared_ptr<QVBaseModelObjectButton> model) {
    QVPObjectButton::setModel(std::move(model));
    bindLockFlag();
}

void QVPObjectButtonLock::bindLockFlag() {
    const auto model = lockModel();
    mLockFlag = model ? &QVPLockStateTable::getLockFlag(model->name()) : nullptr;
    mShownLocked = mLockFlag ? *mLockFlag : true;
    refreshImages();
}

void QVPObjectButtonLock::refreshImages() {
    const auto model = lockModel();
    if (!model) {
        showImages(nullptr, nullptr);
    } else if (mShownLocked) {
        showImages(model->getLockedImage(), model->getLockedImageSelected());
    } else {
        showImages(model->getSpriteContainer(), model->getImageSelected());
    }
}

void QVPObjectButtonLock::update(float dt) {
    if (mLockFlag && *mLockFlag != mShownLocked) {
        mShownLocked = *mLockFlag;
        refreshImages();
    }
    QVPObjectButton::update(dt);
}

void QVPObjectButtonLock::activate() {
    const auto model = lockModel();
    if (!model) return;
    // The shown state decides, not the flag, so a flag changed elsewhere counts only after the
    // next update.
    if (mShownLocked) {
        openLock(*model);
    } else {
        leadOn(*model);
    }
    QVPSettingsController::shared()->save();
}

void QVPObjectButtonLock::openLock(const QVModelObjectLockButton& model) {
    if (model.getUnlock() == "kInAppPurchase") {
        if (!model.getStoreIdentifier().empty()) QVPurchaseStore::shared().purchase(model.getStoreIdentifier(), false);
    } else if (model.getUnlock() == "kInGameCurrency") {
        if (QVPCoins::spendCoins(model.getPrice())) {
            unlock();
        } else {
            QVPCoins::tellNotEnoughCoins();
        }
    }
}

void QVPObjectButtonLock::leadOn(const QVModelObjectLockButton& model) {
    QVPScreenController& screens = QVPScreenController::shared();
    // The section is set before the base activate runs the selector, which may already depend on
    // it. Other destinations leave it unchanged.
    if (model.getDestination() == "kSceneDestination") {
        screens.setDestinationSectionId(model.getScene());
    } else if (model.getDestination() == "kNextSceneDestination") {
        screens.setDestinationSectionId(screens.getNextSectionId(screens.getDestinationSectionId()));
    }
    // The shown state follows at the next update, so this press still leads on.
    if (model.isAutoLock() && mLockFlag) *mLockFlag = true;
    QVPObjectButton::activate();
}

void QVPObjectButtonLock::unlock() {
    if (mLockFlag) *mLockFlag = false;
    // Copies the open flag into the shown state without advancing the clock. Without it, activate
    // below would still find the button locked and pay the price again.
    update(0);
    const auto model = lockModel();
    if (model && model->isAutoFollow()) {
        activate();
    } else {
        QVPSettingsController::shared()->save();
    }
}

void QVPObjectButtonLock::onPurchaseComplete(CCObject* productId) {
    const auto model = lockModel();
    const auto* id = dynamic_cast<CCString*>(productId);
    // Each lock button hears of every completed purchase, so it must match its own store
    // identifier.
    if (!model || !id || model->getUnlock() != "kInAppPurchase" || model->getStoreIdentifier() != id->getCString())
        return;
    debugLog("unlock button IAP complete");
    unlock();
}
