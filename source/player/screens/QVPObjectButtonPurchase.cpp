/*
 * Takes a press through payment to delivery. The activate method picks the payment: coin and free
 * purchases are fulfilled at once, a rewarded video fulfils from its callback, and a store
 * purchase comes back later through the purchase-complete notification. All of them meet in
 * fulfil, which clears the lock flag, hides a button sold once, plays the sound and, except for
 * store purchases, grants the goods and saves. The setModel call has to come first, because it
 * caches the powerup, the sound and the pointer to the lock flag that these steps rely on.
 */
#include "player/screens/QVPObjectButtonPurchase.h"

#include "CCNotificationCenter.h"
#include "CCString.h"
#include "DebugLog.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelObjectButtonPurchase.h"
#include "model/store/QVModelController.h"
#include "player/QVAdController.h"
#include "player/QVPCoins.h"
#include "player/QVPLockStateTable.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/QVPurchaseStore.h"
#include "player/QVSound.h"
#include "player/screens/QVPPurchaseNotification.h"
#include "player/screens/QVPScreen.h"
#include "player/screens/QVPScreenController.h"

#include <cmath>

using namespace cocos2d;

namespace {

constexpr const char* kDefault = "kDefault";
constexpr const char* kInAppPurchase = "kInAppPurchase";
constexpr const char* kRewardedVideos = "kRewardedVideos";
constexpr const char* kPurchasePowerup = "kPurchasePowerup";
constexpr const char* kPurchaseRemoveAds = "kPurchaseRemoveAds";

} // namespace

// Registered with a null object, the observer is handed whatever the notification was posted with,
// which onPurchaseComplete takes as the product id.
QVPObjectButtonPurchase::QVPObjectButtonPurchase() {
    QVPLockStateTable::addListener(this, [this] { bindLockFlag(); });
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(QVPObjectButtonPurchase::onPurchaseComplete), kPurchaseCompleteNotification,
        nullptr);
}

// Both registrations refer to this button by its address, so they must go before its memory does;
// otherwise a later reload or purchase would call into a destroyed object.
QVPObjectButtonPurchase::~QVPObjectButtonPurchase() {
    QVPLockStateTable::removeListeners(this);
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kPurchaseCompleteNotification);
}

std::shared_ptr<QVModelObjectButtonPurchase> QVPObjectButtonPurchase::purchaseModel() const {
    return castModelKindOf<QVModelObjectButtonPurchase>(getModel());
}

float QVPObjectButtonPurchase::getPrice() const {
    const auto model = purchaseModel();
    return model ? model->getPrice() : 0.0f;
}

// The base call comes first because purchaseModel reads the model back through getModel.
void QVPObjectButtonPurchase::setModel(std::shared_ptr<QVBaseModelObjectButton> model) {
    QVPObjectButton::setModel(std::move(model));
    const auto purchase = purchaseModel();
    if (!purchase) return;
    if (purchase->getType() == kPurchasePowerup) {
        const auto id = static_cast<uint32_t>(purchase->getPowerupSelectionId());
        mPowerupModel = QVModelController::shared().getModel<QVModelAssetPowerup>(id);
    } else if (purchase->getType() == kPurchaseRemoveAds) {
        mRemoveAds = true;
        if (QVPSettingsController::shared()->isAdsRemoved()) hideAndDisable();
    }
    mRewardedVideo = purchase->getPurchaseMethod() == kRewardedVideos;
    // True in the flag means still for sale, false already bought. A model with an interval of 3,
    // for example, skips this block, so an earlier purchase does not hide it here.
    if (purchase->getOneTimePurchase() != kDefault && purchase->getInterval() <= 1) {
        bindLockFlag();
        if (mLockFlag && !*mLockFlag) hideAndDisable();
    }
    if (const auto sound = purchase->getPurchaseCompleteSound())
        mCompleteSound = std::make_unique<QVSound>(sound, QVSound::kInterfaceGroup);
}

// Keeps the address of the table's own flag, so fulfil writes straight into the table. Without a
// purchase model the pointer is null, which setModel and fulfil test before using it.
void QVPObjectButtonPurchase::bindLockFlag() {
    const auto model = purchaseModel();
    mLockFlag = model ? &QVPLockStateTable::getLockFlag(model->name()) : nullptr;
}

void QVPObjectButtonPurchase::hideAndDisable() {
    setVisible(false);
    setEnabled(false);
}

void QVPObjectButtonPurchase::hideAndDisableWhenShown() {
    if (getNormalImage()) hideAndDisable();
}

void QVPObjectButtonPurchase::activate() {
    const auto model = purchaseModel();
    if (!model) return;
    const std::string& method = model->getPurchaseMethod();
    if (method == kInAppPurchase) {
        // Nothing is fulfilled here; onPurchaseComplete does that once the store reports back. An
        // empty identifier makes the press do nothing.
        if (!model->getStoreIdentifier().empty())
            QVPurchaseStore::shared().purchase(model->getStoreIdentifier(),
                                               model->getOneTimePurchase() != "kOneTimePurchase");
    } else if (method == kRewardedVideos) {
        fulfilAfterRewardedVideo();
    } else if (method == "kInGameCurrency") {
        // Checks and pays in one step, before anything is granted, so a refused payment leaves the
        // lock flag and the inventory as they were.
        if (!QVPCoins::spendCoins(model->getPrice())) {
            debugLog("[QVPObjectButtonPurchase] not enough coins to purchase");
            return;
        }
        fulfil();
    } else {
        // Any method other than the three above ends up here and costs nothing.
        debugLog("[QVPObjectButtonPurchase] purchasing for free");
        fulfil();
    }
}

void QVPObjectButtonPurchase::fulfilAfterRewardedVideo() {
    // Paired with the release in the deleter below, which runs once when the last copy of the
    // pointer goes, whether or not a reward was earned.
    retain();
    // The completion holds the button until it is called or dropped.
    const std::shared_ptr<QVPObjectButtonPurchase> kept(this,
                                                        [](QVPObjectButtonPurchase* button) { button->release(); });
    QVAdController::shared()->showRewardedVideo([kept](bool, int earned) {
        if (earned) kept->fulfil();
    });
}

void QVPObjectButtonPurchase::fulfil() {
    debugLog("[QVPObjectButtonPurchase] didPurchase, fulfilling purchase");
    const auto model = purchaseModel();
    if (!model) return;
    // Removing ads counts as bought for good even when the model's one-time setting is the
    // default.
    if (model->getOneTimePurchase() != kDefault || model->getType() == kPurchaseRemoveAds) {
        if (mLockFlag) *mLockFlag = false;
        hideAndDisableWhenShown();
    }
    if (mCompleteSound) mCompleteSound->play(false, false);
    // Store purchases stop after the flag and the sound; the grant, the save and the ad counters
    // below are for the other methods.
    if (model->getPurchaseMethod() == kInAppPurchase) return;
    grant(*model);
    QVPSettingsController::shared()->save();
    if (mRewardedVideo) QVAdController::shared()->resetAdCounters();
}

// Chooses by what is sold, not by how it was paid. An unknown type is only logged, and fulfil
// still saves afterwards.
void QVPObjectButtonPurchase::grant(const QVModelObjectButtonPurchase& model) {
    if (model.getType() == kPurchasePowerup) {
        grantPowerup(model);
    } else if (model.getType() == kPurchaseRemoveAds) {
        QVPSettingsController::shared()->setAdsRemoved(true);
        hideAndDisableWhenShown();
        if (QVPScreen* screen = QVPScreen::getCurrentScreen()) screen->removeAds();
    } else {
        debugLog("[QVPObjectButtonPurchase] ERROR: unrecognized action type %s", model.getType().c_str());
    }
}

void QVPObjectButtonPurchase::grantPowerup(const QVModelObjectButtonPurchase& model) {
    if (!mPowerupModel) return;
    QVPSettingsController& settings = *QVPSettingsController::shared();
    if (!model.isBuyAndUse()) {
        // A quantity that is not a number changes nothing rather than emptying the inventory.
        const double quantity = std::isnan(model.getQuantity()) ? 0.0 : model.getQuantity();
        const int count = settings.getInventoryCount(mPowerupModel);
        // Added as doubles, so a large sum cannot overflow before qvSaturate makes it an int
        // again: 3 owned plus 2 bought stores 5, while 2147483647 plus 5 would not fit an int.
        settings.setInventoryCount(mPowerupModel, qvSaturate<int>(static_cast<double>(count) + quantity));
    } else if (QVPScreen* world = QVPScreenController::shared().getWorldScreen()) {
        // Buy-and-use applies the powerup to the running world and leaves the inventory count
        // alone.
        world->applyPowerup(mPowerupModel, true);
    } else if (mPowerupModel->getPowerupType() == "kPowerupCoin") {
        QVPWorldScores& global = QVPScoreStore::getWorldScores("");
        global.coins.add(mPowerupModel->getRewardCoins());
        global.points.add(mPowerupModel->getRewardPoints());
    }
}

// Each living purchase button hears the notification, so one for another product, or with
// something other than a string, is dropped before fulfil.
void QVPObjectButtonPurchase::onPurchaseComplete(CCObject* productId) {
    const auto model = purchaseModel();
    const auto* id = dynamic_cast<CCString*>(productId);
    if (!model || !id || model->getPurchaseMethod() != kInAppPurchase ||
        model->getStoreIdentifier() != id->getCString())
        return;
    debugLog("purchase button IAP complete");
    fulfil();
}

void QVPObjectButtonPurchase::update(float dt) {
    QVPObjectButton::update(dt);
    // Leaves before the setVisible below, which could otherwise show a button that was hidden as
    // bought or by the rules for its kind.
    if (!isEnabled() || !showsForItsKind()) return;
    const auto model = purchaseModel();
    const float threshold = model ? model->getVisibilityThreshold() : 0.0f;
    const bool inWorld = QVPScreenController::shared().getWorldScreen() != nullptr;
    // With a threshold of 500 in a world, the button shows at distance 499 and hides at 500.
    // Outside a world, or with a threshold of 0, it shows.
    setVisible(!(threshold > 0 && inWorld) || threshold > QVPScoreStore::getCurrentWorldScores().distance.current);
}

// The rewarded-video rule is tested first and settles the answer alone. Its true result sets no
// visibility, leaving that to the threshold in update.
bool QVPObjectButtonPurchase::showsForItsKind() {
    if (mRewardedVideo) {
        const auto model = getModel();
        const bool ready = QVAdController::shared()->isRewardedVideoReady() && model && model->isIntervalDue();
        if (!ready) setVisible(false);
        return ready;
    }
    if (!mRemoveAds) return true;
    const bool removed = QVPSettingsController::shared()->isAdsRemoved();
    setVisible(!removed);
    setEnabled(!removed);
    return !removed;
}

void QVPObjectButtonPurchase::resetPerGamePurchases() {
    // The flag is returned by reference, so this writes into the same table entry that
    // bindLockFlag points buttons to.
    for (const auto& model : QVModelController::shared().getModels<QVModelObjectButtonPurchase>())
        if (model->getOneTimePurchase() == "kPerGamePurchase") QVPLockStateTable::getLockFlag(model->name()) = true;
}
