#pragma once

#include "player/QVAdNetworkBridge.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The game's advertising: builds the list of ad networks from the general
// settings, reorders it from the remote configuration, sets the networks up
// no more often than every few seconds, keeps ads loading and shows an ad
// from the first network that has one ready.
class QVAdController {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using InterstitialCallback = std::function<void()>;
    using RewardedVideoCallback = std::function<void(bool rewarded, int amount)>;
    using NetworkList = std::vector<std::string>;

    // The one controller, created on first use.
    static QVAdController* shared();
    // Drops the controller; the next shared() creates a new one.
    static void destroyInstance();

    QVAdController(const QVAdController&) = delete;
    QVAdController& operator=(const QVAdController&) = delete;

    QVAdNetworkBridge& getBridge() { return mBridge; }
    const std::string& getPlatformName() const { return mPlatformName; }

    // Asks the bridge for the remote order, then sets the networks up.
    void initAdNetworks();
    void remoteConfigReceived(bool ok, const std::string& order);
    // Fills the "zenmo-" places of the default order with the remote order.
    void prioritizeNetworks(const std::string& order);
    // Pieces between commas as they stand; no piece after a trailing comma.
    static NetworkList splitNetworkList(const std::string& text);
    void doNetworkInit();
    void initSdks();

    void loadBanners(bool refresh) { loadAds(QVAdFormat::Banner, refresh); }
    void loadInterstitials(bool refresh) { loadAds(QVAdFormat::Interstitial, refresh); }
    void loadRewardedVideos(bool refresh) { loadAds(QVAdFormat::RewardedVideo, refresh); }

    bool showBanner();
    void hideBanner();
    bool isBannerShowing() const;
    // Both answer false after the callback heard of the failure when no
    // network had an ad; the callback may ask for the next ad.
    bool showInterstitial(const InterstitialCallback& callback);
    bool showRewardedVideo(const RewardedVideoCallback& callback);
    // Without a network id: whether any rewarded-video network has one loaded.
    bool isRewardedVideoReady(const std::optional<std::string>& networkId = std::nullopt) const;
    // Zeroes the banner and interstitial counters of every screen model.
    void resetAdCounters();

    static std::string getAdStateName(int state);

    const std::string& getNetworkOrderOverride() const { return mNetworkOrderOverride; }
    const NetworkList& getAdNetworks() const { return mAdNetworks; }
    const NetworkList& getNetworks(QVAdFormat format) const { return mFormatNetworks[index(format)]; }
    // The monotonic clock that spaces the SDK passes; the steady clock unless set.
    void setClock(Clock clock) { mClock = std::move(clock); }

private:
    QVAdController();

    static size_t index(QVAdFormat format) { return static_cast<size_t>(format); }
    void loadAds(QVAdFormat format, bool refresh);
    bool showFromFirstReady(QVAdFormat format);
    bool nothingShown(QVAdFormat format);
    bool showFromNetwork(QVAdFormat format, const std::string& networkId);
    // Logs the refusal when a full-screen ad is up.
    bool isBlockedByFullScreenAd(QVAdFormat format) const;
    void pauseMusicForAd();
    void resumeMusicAfterAd();

    QVAdNetworkBridge mBridge;
    int mAdsToKeepLoaded = 2;
    std::string mNetworkOrderOverride;
    NetworkList mAdNetworks;
    std::array<NetworkList, 3> mFormatNetworks;
    std::string mPlatformName;
    bool mMusicPausedByAd = false;
    bool mInterstitialShowing = false;
    bool mRewardedVideoShowing = false;
    InterstitialCallback mInterstitialCallback;
    RewardedVideoCallback mRewardedVideoCallback;
    // Empty until the first pass: a controller that has made none is never too soon.
    std::optional<std::chrono::steady_clock::time_point> mLastSdkInitTime;
    std::chrono::seconds mSdkInitInterval{5};
    Clock mClock = [] { return std::chrono::steady_clock::now(); };
};
