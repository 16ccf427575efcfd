/*
 * Converts a screen's stored frequencies to whole numbers and decides whether a banner is due,
 * reading the counter without advancing it. The free functions search the shared store for a
 * screen by child or by key.
 */
#include "model/game/QVModelScreen.h"

#include "DebugLog.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelSound.h"
#include "player/QVPSettingsController.h"

#include <cstdint>

std::shared_ptr<QVModelSound> QVBaseModelScreen::getMusic() const {
    return mMusic->value();
}

void QVBaseModelScreen::setMusic(const std::shared_ptr<QVModelSound>& sound) {
    mMusic->setValue(sound);
}

int QVBaseModelScreen::getAdBannerFreq() const {
    return qvSaturate<int>(mAdBannerFreq->value());
}

int QVBaseModelScreen::getAdInterstitialsFreq() const {
    return qvSaturate<int>(mAdInterstitialsFreq->value());
}

// The counter is compared in 64 bits, so that a counter at its maximum does
// not wrap.
bool QVBaseModelScreen::willShowBanner() const {
    // With a frequency of 3, counters 0 and 1 give no banner (3 > 1, 3 > 2) and counter 2 does. A
    // frequency of 1 or less holds nothing back at any counter from 0 up.
    if (QVPSettingsController::shared()->isAdsRemoved() ||
        int64_t{getAdBannerFreq()} > int64_t{mBannerCounter} + 1 || mAdBanner->value() == "kNoAds") {
        return false;
    }
    debugLog("[QVBaseModelScreen] banner will show for: %s", getKey().c_str());
    return true;
}

std::shared_ptr<QVModelScreen> screenContainingModel(const QVModel::Pointer& model) {
    for (const std::shared_ptr<QVModelScreen>& screen : QVModelController::shared().getModels<QVModelScreen>()) {
        if (screen->hasChild(model)) {
            return screen;
        }
    }
    return nullptr;
}

std::shared_ptr<QVModelScreen> findOrCreateScreen(const std::string& key) {
    return qvFindOrCreateByKey<QVModelScreen>(key);
}
