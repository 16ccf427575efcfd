/*
 * Answers the game's requests to the system around it: closing, links and the window mode go to
 * the desktop window and the link opener, scores come from the score store, and scene and screen
 * changes go to the debug log. Questions about remote progress or confirmation are answered
 * through the caller's callback before the call returns, so a caller must be ready for its own
 * code to run inside the request.
 */
#include "player/QVServices.h"

#include "model/game/QVModelGeneralSettings.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPGameDataSerialization.h"
#include "player/QVPScoreStore.h"

#include "DebugLog.h"
#include "desktop/DesktopWindow.h"
#include "desktop/WebLinkOpener.h"

#include <cstdio>
#include <map>

// The instance is created on first use and not deleted, so code that runs during static
// destruction can still call it.
QVServices& QVServices::shared() {
    static QVServices* services = new QVServices();
    return *services;
}

void QVServices::exitGame() {
    debugLog("Exit");
    std::fputs("Doing exit...", stdout);
    // The text has no newline, so a buffered stdout could hold it back without this flush.
    std::fflush(stdout);
    cocos2d::DesktopWindow::postCloseRequest();
}

// Links come from the package: only http and https links reach the browser.
void QVServices::openUrl(const char* url) {
    if (url) cocos2d::WebLinkOpener::shared().open(url);
}

void QVServices::openFacebookPage(const std::string&, const std::string&) {}

void QVServices::setFullscreen(bool fullscreen) {
    cocos2d::DesktopWindow::postWindowModeRequest(fullscreen);
}

std::string QVServices::getStoreName() const {
    return "default";
}

bool QVServices::isFirstLaunch(const std::string&) const {
    return false;
}

void QVServices::checkRemoteProgress(const ProgressCallback& callback) {
    if (callback) {
        // The bundle is null, so the callback must test it before reading.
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
    // The answer is an immediate yes; it needs both a target and a member function to call.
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

namespace {

// The six Best and Total readers share this record; the Session readers do not use it.
const QVPWorldScores& globalScores() {
    return QVPScoreStore::getWorldScores("");
}

} // namespace

// The general settings taken before loading; the shared instance may not be
// asked for while the loader fills the store.
float QVServices::getScoreTypeValue() {
    // The table is built on the first call, but it holds functions, so each call reads the present
    // score. Counts are cast to float, which keeps whole numbers exact up to 16,777,216.
    static const std::map<std::string, float (*)()> readers = {
        {"Session Distance", [] { return QVPScoreStore::getSessionDistance(); }},
        {"Session Coins", [] { return float(QVPScoreStore::getSessionCoins()); }},
        {"Session Points", [] { return float(QVPScoreStore::getSessionPoints()); }},
        {"Best Distance", [] { return globalScores().distance.best; }},
        {"Best Coins", [] { return float(globalScores().coins.best); }},
        {"Best Points", [] { return float(globalScores().points.best); }},
        {"Total Distance", [] { return globalScores().distance.total; }},
        {"Total Coins", [] { return float(globalScores().coins.total); }},
        {"Total Points", [] { return float(globalScores().points.total); }},
    };
    const QVPAppDelegate* delegate = QVPAppDelegate::shared();
    if (!delegate || !delegate->generalSettings()) return 0;
    // The name must match a key exactly: "Best Coins" with a best of 120 gives 120, while "best
    // coins" is not found and gives 0.
    const auto reader = readers.find(delegate->generalSettings()->getScoreType());
    return reader == readers.end() ? 0 : reader->second();
}
