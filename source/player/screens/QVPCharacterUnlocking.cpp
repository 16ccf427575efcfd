/*
 * Runs a character's unlock by its purchase method. Coins unlock at once, a rewarded video when
 * its answer reports something earned, and a web link after a countdown; these three end in
 * unlockAndSelect. A store purchase is only started here. The owner must call countDownWebLink
 * regularly for a web-link unlock to finish.
 */
#include "player/screens/QVPCharacterUnlocking.h"

#include "CCObject.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/store/QVModelController.h"
#include "player/QVAdController.h"
#include "player/QVPCoins.h"
#include "player/QVPSettingsController.h"
#include "player/QVPurchaseStore.h"
#include "player/QVServices.h"

namespace {

// A web-link unlock waits this many updates, giving the browser the time to open.
constexpr int32_t kWebLinkUpdates = 10;

} // namespace

std::vector<std::shared_ptr<QVModelAssetCharacter>> QVPCharacterUnlocking::storedCharacters() {
    return QVModelController::shared().getModels<QVModelAssetCharacter>();
}

void QVPCharacterUnlocking::requestUnlock(int32_t index) {
    const auto characters = storedCharacters();
    // The index is a position in the stored characters' list, and one outside it is ignored.
    if (index < 0 || static_cast<size_t>(index) >= characters.size()) return;
    const QVModelAssetCharacter& character = *characters[static_cast<size_t>(index)];
    const std::string& method = character.getPurchaseMethod();
    if (method == "kInGameCurrency") {
        if (QVPCoins::spendCoins(character.getPrice())) {
            unlockAndSelect(index);
        } else {
            refusedForCoins();
            QVPCoins::tellNotEnoughCoins();
        }
    } else if (method == "kInAppPurchase") {
        if (!character.getStoreIdentifier().empty())
            QVPurchaseStore::shared().purchase(character.getStoreIdentifier(), false);
    } else if (method == "kRewardedVideos") {
        unlockAfterRewardedVideo(index);
    } else if (method == "kWebLink") {
        openWebLink(character, index);
    }
}

void QVPCharacterUnlocking::unlockAfterRewardedVideo(int32_t index) {
    cocos2d::CCObject& object = unlockingObject();
    object.retain();
    // The answer holds the object until it is called or dropped.
    const std::shared_ptr<cocos2d::CCObject> kept(&object, [](cocos2d::CCObject* held) { held->release(); });
    // The answer may come much later and uses this object through a bare pointer, so the captured
    // reference has to travel with it.
    QVAdController::shared()->showRewardedVideo([this, kept, index](bool, int earned) {
        if (earned) unlockAndSelect(index);
    });
}

void QVPCharacterUnlocking::openWebLink(const QVModelAssetCharacter& character, int32_t index) {
    if (!character.getWebLink().empty()) QVServices::shared().openUrl(character.getWebLink().c_str());
    // One web-link unlock can wait at a time: a new request replaces the index and restarts the
    // countdown.
    mWebLinkPending = true;
    mWebLinkCountdown = kWebLinkUpdates;
    mWebLinkIndex = index;
}

void QVPCharacterUnlocking::countDownWebLink() {
    // The counter moves only while an unlock is pending. From 10, nine calls return early and the
    // tenth unlocks.
    if (!mWebLinkPending || --mWebLinkCountdown > 0) return;
    mWebLinkPending = false;
    unlockAndSelect(mWebLinkIndex);
}

void QVPCharacterUnlocking::unlockAndSelect(int32_t index) {
    QVPSettingsController& settings = *QVPSettingsController::shared();
    settings.unlockCharacter(static_cast<unsigned>(index));
    settings.setSelectedCharacter(index);
    settings.save();
    // The hook runs last, after the unlock and the selection have been stored.
    unlocked(index);
}
