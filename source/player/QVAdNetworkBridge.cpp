/*
 * Answers each call on the spot; the first initNetwork call flips a flag that both init queries
 * report for whatever id they get.
 */
#include "player/QVAdNetworkBridge.h"

void QVAdNetworkBridge::initialize(const ConfigCallback& callback) {
    // QVAdController ignores the order when told of a failure.
    callback(false, "zenmo-vungle");
}

bool QVAdNetworkBridge::needsInit(const std::string&) const {
    return !mInitialised;
}

bool QVAdNetworkBridge::isInitialized(const std::string&) const {
    return mInitialised;
}

void QVAdNetworkBridge::initNetwork(const std::string&, const Arguments&) {
    mInitialised = true;
}

int QVAdNetworkBridge::getAdState(QVAdFormat, const std::string&) const {
    // In this state the controller neither loads nor shows an ad.
    return kStateNone;
}

bool QVAdNetworkBridge::showAd(QVAdFormat, const std::string&) {
    return false;
}

void QVAdNetworkBridge::loadAd(QVAdFormat, const std::string&) {}

void QVAdNetworkBridge::refreshAds(QVAdFormat, const std::string&) {}

bool QVAdNetworkBridge::isBannerShowing(const std::string&) const {
    return false;
}

void QVAdNetworkBridge::hideBanner(const std::string&) {}
