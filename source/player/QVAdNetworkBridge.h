#pragma once

#include <functional>
#include <map>
#include <string>

// The three kinds of ads a network can deliver.
enum class QVAdFormat { Banner, Interstitial, RewardedVideo };

// The ad networks as the desktop sees them: every request is answered at
// once, no network ever has an ad loaded and nothing is ever shown.
class QVAdNetworkBridge {
public:
    using ConfigCallback = std::function<void(bool ok, const std::string& order)>;
    using Arguments = std::map<std::string, std::string>;

    // Ad states a network reports.
    static constexpr int kStateNone = 0;
    static constexpr int kStateWaiting = 1;
    static constexpr int kStateLoading = 2;
    static constexpr int kStateFailed = 3;
    static constexpr int kStateLoaded = 4;

    // There is no remote configuration: the callback hears of a failure at once.
    void initialize(const ConfigCallback& callback);

    // One flag stands for every network.
    bool needsInit(const std::string& networkId) const;
    bool isInitialized(const std::string& networkId) const;
    void initNetwork(const std::string& networkId, const Arguments& arguments);

    int getAdState(QVAdFormat format, const std::string& networkId) const;
    bool showAd(QVAdFormat format, const std::string& networkId);
    void loadAd(QVAdFormat format, const std::string& networkId);
    // Asks the network to refresh what it keeps loaded.
    void refreshAds(QVAdFormat format, const std::string& networkId);

    bool isBannerShowing(const std::string& networkId) const;
    void hideBanner(const std::string& networkId);

private:
    bool mInitialised = false;
};
