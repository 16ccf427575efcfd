/*
 * Handles the ads and the background music of a screen layer, steered by its screen model. showAds
 * counts its calls in the model and asks the shared ad controller for a banner or interstitial
 * when one is due, while removeAds passes from a screen to the screens nested in it. Music is
 * looked for in a fixed order: the screen's own, its parent's, then the main menu's.
 */
#include "player/screens/QVPScreen.h"

#include "CCArray.h"
#include "DebugLog.h"
#include "audio/SimpleAudioEngine.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelObjectButtonPurchase.h"
#include "model/store/QVModelController.h"
#include "player/QVAdController.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"
#include "player/screens/QVPScreenController.h"

using namespace cocos2d;

namespace {

constexpr const char* kMainMenuKey = "QVPScreenMainMenu";


// Plays the screen model's music as the background track, when it has one.
bool playMusicOf(const QVModelScreen& screen) {
    const std::shared_ptr<QVModelSound> music = screen.getMusic();
    if (!music) return false;
    QVSound::playAndForget(music, QVSound::kInterfaceGroup, screen.isLoopMusic(), true);
    // Tells that a track was assigned, which ends the search in playBackgroundMusic, not that it
    // could be heard.
    return true;
}

std::shared_ptr<QVModelScreen> mainMenuModel() {
    for (const auto& screen : QVModelController::shared().getModels<QVModelScreen>())
        if (screen->getKey() == kMainMenuKey) return screen;
    return nullptr;
}

bool isRemoveAdsButton(const QVPObjectButton& button) {
    const auto purchase = castModel<QVModelObjectButtonPurchase>(button.getModel());
    // Buttons for other purchases stay visible after ads are gone.
    return purchase && purchase->getType() == "kPurchaseRemoveAds";
}

// The screens held by the node's children.
void removeAdsOfScreens(CCNode* node) {
    CCObject* child = nullptr;
    // A node that never had children has a null array, which the macro skips.
    CCARRAY_FOREACH(node->getChildren(), child) {
        if (auto* screen = dynamic_cast<QVPScreen*>(child)) screen->removeAds();
    }
}

}  // namespace

void QVPScreen::showAds() {
    if (!mScreenModel) return;
    if (QVPSettingsController::shared()->isAdsRemoved()) {
        debugLog("[QVPScreen] ads are removed");
        return;
    }
    QVModelScreen& model = *mScreenModel;
    const bool banner = model.isEnableBannerAd();
    const bool interstitial = model.isEnableInterstitialAd();
    debugLog("[%s] ShowAds: isBannerAdEnabled: %i, isInterstitialAdEnabled: %i", model.getKey().c_str(),
             banner ? 1 : 0, interstitial ? 1 : 0);
    // Counts calls even while banners are disabled. With a frequency of 3, the counter reaches 1
    // and 2 without effect, and at 3 the banner shows and counting restarts from 0.
    model.setBannerCounter(model.getBannerCounter() + 1);
    if (banner && model.getAdBannerFreq() <= model.getBannerCounter()) {
        model.setBannerCounter(0);
        QVAdController::shared()->showBanner();
    } else if (!banner) {
        QVAdController::shared()->hideBanner();
    }
    // The flag spares a single call, and that call does not advance the interstitial counter
    // either.
    if (mSkipNextInterstitial) {
        mSkipNextInterstitial = false;
        return;
    }
    model.setInterstitialCounter(model.getInterstitialCounter() + 1);
    if (interstitial && model.getAdInterstitialsFreq() <= model.getInterstitialCounter()) {
        model.setInterstitialCounter(0);
        QVAdController::shared()->showInterstitial([] {});
    }
}

bool QVPScreen::willShowBanner() const {
    return mScreenModel && mScreenModel->willShowBanner();
}

void QVPScreen::hideBanner() {
    debugLog("[%s] hide ads", mScreenModel ? mScreenModel->getKey().c_str() : "");
    QVAdController::shared()->hideBanner();
}

void QVPScreen::hideAds() {
    // Music stops along with the ads, so a caller that wants it back has to start it again.
    stopBackgroundMusic();
    hideBanner();
}

void QVPScreen::removeAds() {
    hideBanner();
    for (QVPObjectButton* button : getButtons())
        if (isRemoveAdsButton(*button)) button->setVisible(false);
    removeAdsOfScreens(mUiRoot);
    // Overlays are children of the layer itself.
    removeAdsOfScreens(this);
}

void QVPScreen::stopBackgroundMusic() {
    // False keeps the track's data loaded, so it can start again quickly.
    CocosDenshion::SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(false);
}

void QVPScreen::playBackgroundMusic() {
    if (!mScreenModel) return;
    if (mScreenModel->getKey() == QVPScreenController::kStartScreenKey) {
        if (isLoading()) {
            debugLog("[QVPScreen] start screen music refused: the game is still loading");
            return;
        }
        mScreenModel->setMusic(getScreenModel(QVPScreenController::kStartScreenKey)->getMusic());
    }
    if (playMusicOf(*mScreenModel)) return;
    auto* parent = dynamic_cast<QVPScreen*>(getParent());
    if (!getParentScene() || !parent->screenModel() || playMusicOf(*parent->screenModel())) return;
    // Reached only when the parent has a model but that model has no music.
    if (const auto mainMenu = mainMenuModel()) playMusicOf(*mainMenu);
}
