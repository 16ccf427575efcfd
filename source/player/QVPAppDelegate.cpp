#include "player/QVPAppDelegate.h"

#include "model/game/QVModelGeneralSettings.h"

namespace {
QVPAppDelegate* sharedDelegate = nullptr;
std::shared_ptr<QVModelGeneralSettings> heldSettings;
}  // namespace

QVPAppDelegate::QVPAppDelegate() {
    sharedDelegate = this;
}

QVPAppDelegate::~QVPAppDelegate() {
    if (sharedDelegate == this) {
        sharedDelegate = nullptr;
    }
}

QVPAppDelegate* QVPAppDelegate::shared() {
    return sharedDelegate;
}

bool QVPAppDelegate::applicationDidFinishLaunching() {
    return true;
}

void QVPAppDelegate::applicationDidEnterBackground() {}

void QVPAppDelegate::applicationWillEnterForeground() {}

void QVPAppDelegate::finishLoading() {}

bool QVPAppDelegate::isLoadingFinished() const {
    return false;
}

void QVPAppDelegate::setArchivePassword(const std::string&) {}

void QVPAppDelegate::setGeneralSettings(std::shared_ptr<QVModelGeneralSettings> settings) {
    heldSettings = std::move(settings);
}

const std::shared_ptr<QVModelGeneralSettings>& QVPAppDelegate::generalSettings() const {
    return heldSettings;
}
