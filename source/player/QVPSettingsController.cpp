#include "player/QVPSettingsController.h"

#include "CCUserDefault.h"
#include "DebugLog.h"

#include <cstdio>

namespace {

std::string format(const char* pattern, long long first, long long second = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, first, second);
    return text;
}

}  // namespace

namespace {
QVPSettingsController* sharedController = nullptr;
bool progressReady = false;
}  // namespace

QVPSettingsController* QVPSettingsController::shared() {
    if (!sharedController) {
        sharedController = new QVPSettingsController();
    }
    return sharedController;
}

void QVPSettingsController::destroyInstance() {
    if (sharedController) {
        sharedController->release();
        sharedController = nullptr;
    }
}

bool QVPSettingsController::isProgressReady() {
    return progressReady;
}

void QVPSettingsController::setProgressReady(bool ready) {
    progressReady = ready;
}

void QVPSettingsController::load() {}

void QVPSettingsController::restoreGameProgress(const QVPGameDataSerialization&) {}

QVPSettingsController::QVPSettingsController() {
    reset();
}

void QVPSettingsController::reset() {
    mCharacterUnlocks[0] = true;
    mSelectedCharacter = 0;
}

void QVPSettingsController::unlockCharacter(unsigned index) {
    mCharacterUnlocks[static_cast<int>(index)] = true;
}

std::string QVPSettingsController::keyPrefix() const {
    return mGameId.empty() ? std::string() : "gameId[" + mGameId + "]_";
}

void QVPSettingsController::save() {
    debugLog("[QVPSettingsController] - Started save settings for gameId: %s", mGameId.c_str());
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    const std::string prefix = keyPrefix();
    int item = 0;
    for (const auto& [index, unlocked] : mCharacterUnlocks) {
        store->setStringForKey(prefix + format("QVP_Character_%lld", item++),
                               format("%lld:%lld", static_cast<unsigned>(index), unlocked ? 1 : 0));
    }
    store->setIntegerForKey(prefix + "QVP_Characters_count", item);
    store->setIntegerForKey(prefix + "QVP_selectedCharacter", mSelectedCharacter);
    store->setBoolForKey(prefix + "QVP_removeAds", mAdsRemoved);
    store->flush();
    debugLog("[QVPSettingsController] - save complete");
}
