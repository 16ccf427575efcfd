#include "player/QVServices.h"

#include "DebugLog.h"
#include "player/QVPGameDataSerialization.h"
#include "player/QVPScoreStore.h"

QVServices& QVServices::shared() {
    static QVServices* services = new QVServices();
    return *services;
}

void QVServices::exitGame() {}

void QVServices::openUrl(const char*) {}

void QVServices::openFacebookPage(const std::string&, const std::string&) {}

void QVServices::setFullscreen(bool) {}

std::string QVServices::getStoreName() const {
    return "default";
}

bool QVServices::isFirstLaunch(const std::string&) const {
    return false;
}

void QVServices::checkRemoteProgress(const ProgressCallback& callback) {
    if (callback) {
        callback(nullptr);
    }
}

void QVServices::askRestoreProgress(const AnswerCallback& callback) {
    if (callback) {
        callback(false);
    }
}

void QVServices::askConfirmation(const std::string&, cocos2d::CCObject* target, ConfirmationCallback callback) {
    mConfirmationTarget = target;
    mConfirmationCallback = callback;
    if (target && callback) {
        (target->*callback)(true);
    }
}

bool QVServices::uploadProgress(const QVPGameDataSerialization&, const std::string&) {
    return true;
}

bool QVServices::highlightsDefaultButton() const {
    return false;
}

void QVServices::requestReview() {}

void QVServices::showGameServices() {}

void QVServices::setInAppPurchases(const QVPackMap::KeyValueList&) {}

void QVServices::onLoadingFinished(const std::string&) {}

void QVServices::onSceneEnter(const std::string& name) {
    debugLog("[QVServices] Scene On Enter: %s", name.c_str());
}

void QVServices::onSceneExit(const std::string& name) {
    debugLog("[QVServices] Scene On Exit: %s", name.c_str());
}

void QVServices::onScreenEnter(const std::string& name) {
    debugLog("[QVServices] Screen On Enter: %s", name.c_str());
}

void QVServices::onScreenExit(const std::string& name) {
    debugLog("[QVServices] Screen On Exit: %s", name.c_str());
}

QVPWorldScores& QVServices::getWorldScores(const std::string& worldName) {
    return QVPScoreStore::getWorldScores(worldName);
}

float QVServices::getScoreTypeValue() {
    return 0;
}
