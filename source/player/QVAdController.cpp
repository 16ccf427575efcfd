/*
 * Turns a comma-separated network order into one list of ids per ad format, then walks those lists
 * to load and show ads. initAdNetworks starts the chain: the bridge's answer reaches
 * remoteConfigReceived, which may reorder the networks, doNetworkInit builds the lists and
 * initSdks sets up the networks that need it. Until doNetworkInit has run the lists are empty, so
 * nothing can load or show. A show request that reaches the networks tries them in list order and
 * then calls loadAds, whether or not one succeeded, to prepare for the next request.
 */
#include "player/QVAdController.h"

#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelScreenScene.h"
#include "model/game/QVModelSdk.h"
#include "model/objects/QVModelRedirect.h"
#include "model/store/QVModelController.h"
#include "player/QVPSettingsController.h"
#include "player/QVServices.h"

#include "DebugLog.h"
#include "audio/SimpleAudioEngine.h"

#include <algorithm>
#include <utility>

namespace {

QVAdController* sharedController = nullptr;

const char* const kOrderKey = "adNetworkOrder";
const char* const kAdsGroup = "ads";
const char* const kZenmoPrefix = "zenmo-";

// The words the log lines and the SDK models use for each format.
struct FormatTexts {
    const char* name;
    const char* plural;
    const char* withArticle;
    // Matched against the SDK model's supported formats in doNetworkInit, so a change here alters
    // which networks join a format's list, not just a log line.
    const char* supportedFormat;
};

// Indexed by the numeric value of QVAdFormat, so the rows must keep the enum's order. A new format
// needs a row here, an entry in kFormats and a larger mFormatNetworks array.
constexpr FormatTexts kFormatTexts[] = {
    {"banner", "banners", "a banner", "Banner"},
    {"interstitial", "interstitials", "an interstitial", "Interstitial"},
    {"rewarded video", "rewarded videos", "a rewarded video", "Rewarded Video"},
};

constexpr QVAdFormat kFormats[] = {QVAdFormat::Banner, QVAdFormat::Interstitial, QVAdFormat::RewardedVideo};

const FormatTexts& textsOf(QVAdFormat format) {
    return kFormatTexts[static_cast<size_t>(format)];
}

// Store names must match exactly. Any other name gives "Unknown", which is then used as the
// platform key for the settings lookups.
std::string platformOfStore(const std::string& storeName) {
    if (storeName == "Apple iOS App Store") {
        return "iOS";
    }
    if (storeName == "Google Play Store") {
        return "Android";
    }
    debugLog("[QVAdController] warning: unknown platform");
    return "Unknown";
}

// The platform's default order; empty when the settings have none.
std::string defaultOrder(const std::string& platform) {
    const char* order = QVModelGeneralSettings::shared()->platformValue(platform, kOrderKey);
    // A std::string cannot be built from a null pointer, so a missing value becomes an empty
    // order.
    return order != nullptr ? order : "";
}

std::shared_ptr<QVModelSdk> findAdSdk(const std::string& platform, const std::string& networkId) {
    return QVModelGeneralSettings::shared()->findSdk(platform, kAdsGroup, networkId);
}

// The text without its enclosing double quotes, when it has both.
std::string unquoted(const std::string& text) {
    // The length is checked first because a lone quote would pass as both the opening and the
    // closing one. Text quoted on one side only is returned as it is.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

std::string joined(const QVAdController::NetworkList& ids) {
    std::string text;
    for (const std::string& id : ids) {
        text += (text.empty() ? "" : ",") + id;
    }
    return text;
}

bool adsRemoved() {
    return QVPSettingsController::shared()->isAdsRemoved();
}

template <class Screen> void zeroCountersOf() {
    for (const std::shared_ptr<Screen>& screen : QVModelController::shared().getModels<Screen>()) {
        screen->setBannerCounter(0);
        screen->setInterstitialCounter(0);
    }
}

} // namespace

QVAdController* QVAdController::shared() {
    if (!sharedController) {
        sharedController = new QVAdController();
    }
    return sharedController;
}

// Pointers obtained earlier from shared() dangle after this. The next controller starts with empty
// lists and needs initAdNetworks again.
void QVAdController::destroyInstance() {
    delete sharedController;
    sharedController = nullptr;
}

QVAdController::QVAdController() : mPlatformName(platformOfStore(QVServices::shared().getStoreName())) {}

void QVAdController::initAdNetworks() {
    debugLog("[QVAdController] initAdNetworks");
    // The bridge calls back before initialize returns, so the networks are already set up when
    // this method ends.
    mBridge.initialize([this](bool ok, const std::string& order) { remoteConfigReceived(ok, order); });
}

// On failure the order argument is ignored and the saved order is used. With no saved order
// either, prioritizeNetworks is skipped and doNetworkInit falls back on the platform's default.
// Setup follows in both cases.
void QVAdController::remoteConfigReceived(bool ok, const std::string& order) {
    if (ok) {
        prioritizeNetworks(order);
    } else {
        debugLog("[QVAdController] warning: unable to update network priority from remote config");
        const std::string lastKnown = QVPSettingsController::shared()->getLastAdNetworkOrder();
        if (!lastKnown.empty()) {
            debugLog("[QVAdController] using last known config");
            prioritizeNetworks(unquoted(lastKnown));
        }
    }
    doNetworkInit();
}

// The default order decides which ids are allowed and which places are fixed. With defaults
// "zenmo-one,other,zenmo-two" and the order "zenmo-two,zenmo-one", the first and third places are
// emptied and refilled in turn, giving "zenmo-two,other,zenmo-one".
void QVAdController::prioritizeNetworks(const std::string& order) {
    const NetworkList defaults = splitNetworkList(defaultOrder(mPlatformName));
    if (defaults.empty()) {
        debugLog("[QVAdController] no networks to prioritize");
        return;
    }
    NetworkList result = defaults;
    for (std::string& id : result) {
        if (id.compare(0, std::char_traits<char>::length(kZenmoPrefix), kZenmoPrefix) == 0) {
            // An empty string marks a free place while keeping its position in the list.
            id.clear();
        }
    }
    // Ids are checked against the untouched defaults, because the "zenmo-" entries have already
    // been blanked in the result. An unknown id is skipped without using up a place.
    for (const std::string& id : splitNetworkList(order)) {
        const auto slot = std::find(result.begin(), result.end(), std::string());
        if (slot != result.end() && std::find(defaults.begin(), defaults.end(), id) != defaults.end()) {
            *slot = id;
        }
    }
    // Places that the order did not fill are still empty and go here, as does any id of a single
    // character.
    result.erase(
        std::remove_if(result.begin(), result.end(), [](const std::string& id) { return id.size() < 2; }),
        result.end());
    mNetworkOrderOverride = joined(result);
    // Saved with enclosing quotes, which both readers strip again: remoteConfigReceived through
    // unquoted(), doNetworkInit by cutting the first and last character.
    QVPSettingsController::shared()->setLastAdNetworkOrder('"' + mNetworkOrderOverride + '"');
    QVPSettingsController::shared()->save();
}

// "a,,b" gives "a", an empty piece and "b"; "a," gives just "a"; empty text gives no pieces.
QVAdController::NetworkList QVAdController::splitNetworkList(const std::string& text) {
    NetworkList pieces;
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    return pieces;
}

void QVAdController::doNetworkInit() {
    // A second call fills the lists afresh instead of repeating every network.
    mAdNetworks.clear();
    for (NetworkList& networks : mFormatNetworks) {
        networks.clear();
    }
    const std::string lastKnown = QVPSettingsController::shared()->getLastAdNetworkOrder();
    // A saved order needs at least three characters, two quotes and something between them. An
    // empty order saved as two quotes therefore falls through to the override, and then to the
    // platform's default.
    std::string order =
        lastKnown.size() >= 3 ? lastKnown.substr(1, lastKnown.size() - 2) : mNetworkOrderOverride;
    if (order.empty()) {
        order = defaultOrder(mPlatformName);
    }
    if (order.empty()) {
        debugLog("[QVAdController] doNetworkInit couldn't find ad network order?");
    }
    for (const std::string& id : splitNetworkList(order)) {
        const std::shared_ptr<QVModelSdk> sdk = findAdSdk(mPlatformName, id);
        if (!sdk) {
            debugLog("[QVAdController] ERROR: didn't find model for %s", id.c_str());
            // An id without an SDK model enters neither the overall list nor a format list, so
            // later calls never ask the bridge about it.
            continue;
        }
        mAdNetworks.push_back(id);
        for (QVAdFormat format : kFormats) {
            if (sdk->supportsFormat(textsOf(format).supportedFormat)) {
                // Ids are appended in the order they are read, so each format list keeps the
                // overall priority.
                mFormatNetworks[index(format)].push_back(id);
            }
        }
    }
    initSdks();
}

void QVAdController::initSdks() {
    debugLog("[QVAdController] init sdks");
    const std::chrono::steady_clock::time_point now = mClock();
    // With the interval of 5 seconds, a pass at second 10 makes a call at second 14 return here,
    // while one at second 15 goes ahead. The first pass has no earlier time to compare with.
    if (mLastSdkInitTime && now < *mLastSdkInitTime + mSdkInitInterval) {
        debugLog("[QVAdController] too soon to try to reinit sdks, sleeping");
        return;
    }
    mLastSdkInitTime = now;
    for (const std::string& id : mAdNetworks) {
        const std::shared_ptr<QVModelSdk> sdk = findAdSdk(mPlatformName, id);
        if (!sdk) {
            debugLog("[QVAdController] ERROR: couldn't find model for network %s", id.c_str());
        } else if (mBridge.needsInit(id)) {
            // The bridge keeps one flag for all networks, so after the first initNetwork call the
            // remaining ids take the branch below.
            mBridge.initNetwork(id, sdk->buildInitArguments());
        } else {
            debugLog("[QVAdController] no need to init network %s", id.c_str());
        }
    }
}

// Walks the networks by priority until mAdsToKeepLoaded of them, two by default, have an ad loaded
// or on its way. Networks in another state, such as failed, do not count, so the walk moves on to
// lower priorities.
void QVAdController::loadAds(QVAdFormat format, bool refresh) {
    const NetworkList& networks = getNetworks(format);
    if (refresh) {
        for (const std::string& id : networks) {
            mBridge.refreshAds(format, id);
        }
    }
    int loading = 0;
    bool initNeeded = false;
    for (auto id = networks.begin(); id != networks.end() && loading < mAdsToKeepLoaded; ++id) {
        if (mBridge.needsInit(*id)) {
            // Only noted here, so that a single initSdks pass after the loop covers all networks.
            // That pass does not load ads; a network it sets up gets its turn at the next loadAds
            // call.
            initNeeded = true;
            continue;
        }
        if (!mBridge.isInitialized(*id)) {
            continue;
        }
        const int state = mBridge.getAdState(format, *id);
        if (state == QVAdNetworkBridge::kStateWaiting) {
            mBridge.loadAd(format, *id);
        }
        // Tests the state read before loadAd, so a network that was just asked to load counts as
        // well.
        if (state == QVAdNetworkBridge::kStateWaiting || state == QVAdNetworkBridge::kStateLoading ||
            state == QVAdNetworkBridge::kStateLoaded) {
            ++loading;
        }
    }
    if (initNeeded) {
        initSdks();
    }
}

void QVAdController::hideBanner() {
    // The controller does not record which network shows the banner, so all of them are told to
    // hide it.
    for (const std::string& id : getNetworks(QVAdFormat::Banner)) {
        mBridge.hideBanner(id);
    }
    loadBanners(true);
}

bool QVAdController::isBannerShowing() const {
    const NetworkList& networks = getNetworks(QVAdFormat::Banner);
    return std::any_of(networks.begin(), networks.end(),
                       [this](const std::string& id) { return mBridge.isBannerShowing(id); });
}

bool QVAdController::showBanner() {
    if (adsRemoved()) {
        debugLog("[QVAdController] Call for showBanner(), but ads have been removed");
        return false;
    }
    if (isBannerShowing()) {
        debugLog("[QVAdController] banner is already showing");
        return true;
    }
    // nothingShown() returns false, so it serves here to log the miss and restart loading without
    // changing the result.
    return showFromFirstReady(QVAdFormat::Banner) || nothingShown(QVAdFormat::Banner);
}

bool QVAdController::showInterstitial(const InterstitialCallback& callback) {
    if (isBlockedByFullScreenAd(QVAdFormat::Interstitial)) {
        return false;
    }
    if (adsRemoved()) {
        debugLog("[QVAdController] Call for showInterstitial(), but ads have been removed");
        return false;
    }
    debugLog("[QVAdController] show interstitial");
    // Stored only after the refusals above, so a refused call leaves the callback of the ad on
    // screen in place. A refused caller hears of it through the return value alone.
    mInterstitialCallback = callback;
    if (showFromFirstReady(QVAdFormat::Interstitial)) {
        return true;
    }
    // Moved out first: the callback may ask for the next interstitial.
    if (const InterstitialCallback kept = std::exchange(mInterstitialCallback, nullptr)) {
        kept();
    }
    return nothingShown(QVAdFormat::Interstitial);
}

// Works like showInterstitial, but without asking adsRemoved(), so rewarded videos stay available
// to a player who has removed ads. On failure the callback gets false and an amount of 0.
bool QVAdController::showRewardedVideo(const RewardedVideoCallback& callback) {
    if (isBlockedByFullScreenAd(QVAdFormat::RewardedVideo)) {
        return false;
    }
    mRewardedVideoCallback = callback;
    if (showFromFirstReady(QVAdFormat::RewardedVideo)) {
        return true;
    }
    // Moved out first: the callback may ask for the next video.
    if (const RewardedVideoCallback kept = std::exchange(mRewardedVideoCallback, nullptr)) {
        kept(false, 0);
    }
    return nothingShown(QVAdFormat::RewardedVideo);
}

bool QVAdController::isBlockedByFullScreenAd(QVAdFormat format) const {
    if (!mInterstitialShowing && !mRewardedVideoShowing) {
        return false;
    }
    debugLog("[QVAdController] can't show %s right now: a full screen ad is already being displayed",
             textsOf(format).withArticle);
    return true;
}

// A network is tried only when it is initialised and reports a loaded ad. If its show call still
// fails, the search goes on with the next id.
bool QVAdController::showFromFirstReady(QVAdFormat format) {
    const char* name = textsOf(format).name;
    for (const std::string& id : getNetworks(format)) {
        if (!mBridge.isInitialized(id)) {
            continue;
        }
        const int state = mBridge.getAdState(format, id);
        if (state != QVAdNetworkBridge::kStateLoaded) {
            debugLog("[QVAdController] %s from %s is not ready (%s); continuing", name, id.c_str(),
                     getAdStateName(state).c_str());
        } else if (showFromNetwork(format, id)) {
            return true;
        }
    }
    return false;
}

bool QVAdController::showFromNetwork(QVAdFormat format, const std::string& networkId) {
    const char* name = textsOf(format).name;
    const bool fullScreen = format != QVAdFormat::Banner;
    if (fullScreen) {
        // Music stops before the ad is requested. If the request fails it is resumed below, and
        // the next network's attempt pauses it again.
        pauseMusicForAd();
    }
    if (mBridge.showAd(format, networkId)) {
        if (fullScreen) {
            debugLog("[QVAdController] show %s from %s", name, networkId.c_str());
        }
        // The ad just used leaves a gap, so loading for this format restarts at once.
        loadAds(format, true);
        if (fullScreen) {
            (format == QVAdFormat::Interstitial ? mInterstitialShowing : mRewardedVideoShowing) = true;
        }
        return true;
    }
    if (fullScreen) {
        resumeMusicAfterAd();
    }
    debugLog("[QVAdController] show %s from %s failed; continuing", name, networkId.c_str());
    return false;
}

bool QVAdController::nothingShown(QVAdFormat format) {
    debugLog("[QVAdController] no %s were ready to show", textsOf(format).plural);
    loadAds(format, true);
    return false;
}

void QVAdController::pauseMusicForAd() {
    // The flag keeps a repeated call from pausing music that an ad has already paused.
    if (!mMusicPausedByAd) {
        mMusicPausedByAd = true;
        CocosDenshion::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    }
}

void QVAdController::resumeMusicAfterAd() {
    if (!QVPSettingsController::shared()->muteBackgroundSound) {
        mMusicPausedByAd = false;
        CocosDenshion::SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    }
}

// A given id is asked directly, without checking that it is in the rewarded-video list. With no
// id, an empty list answers false.
bool QVAdController::isRewardedVideoReady(const std::optional<std::string>& networkId) const {
    const auto loaded = [this](const std::string& id) {
        return mBridge.getAdState(QVAdFormat::RewardedVideo, id) == QVAdNetworkBridge::kStateLoaded;
    };
    if (networkId) {
        return loaded(*networkId);
    }
    const NetworkList& networks = getNetworks(QVAdFormat::RewardedVideo);
    return std::any_of(networks.begin(), networks.end(), loaded);
}

void QVAdController::resetAdCounters() {
    zeroCountersOf<QVModelScreen>();
    zeroCountersOf<QVModelScreenScene>();
    zeroCountersOf<QVModelRedirect>();
}

std::string QVAdController::getAdStateName(int state) {
    // The position of each name is the value of the bridge's state constant, from kStateNone at 0
    // to kStateLoaded at 4. A number outside the table is spelled out, so 7 gives
    // "WARNING_UNKNOWN_STATE_#7".
    static const char* const names[] = {"None", "Waiting", "Loading", "Failed", "Loaded"};
    if (state >= 0 && state < static_cast<int>(std::size(names))) {
        return names[state];
    }
    return "WARNING_UNKNOWN_STATE_#" + std::to_string(state);
}
