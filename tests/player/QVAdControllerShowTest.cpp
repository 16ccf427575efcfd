/*
 * Checks what the ad controller answers, logs and calls back when a network is configured but has
 * nothing ready. The fixture sets the network up, and the tests then ask for banners,
 * interstitials and rewarded videos. logOf runs a call and returns the text it logged, so an exact
 * comparison fixes both the wording and the order of the steps, while results and callbacks are
 * checked apart from it. The last test concerns the ad counters held by the screen models.
 */
#include "QVAdControllerFixture.h"

#include "model/game/QVModelScreen.h"
#include "model/game/QVModelScreenScene.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// The desktop controller with one network set up for every format.
class QVAdControllerShowTest : public QVAdControllerTest {
protected:
    // The order and the network's formats are in place before initAdNetworks runs. Its log goes
    // into logOf's unused result and its stdout is captured and dropped, so tests compare only
    // their own calls.
    QVAdControllerShowTest() {
        setDefaultOrder("one");
        addSdk("one", "Banner,Interstitial,Rewarded Video");
        testing::internal::CaptureStdout();
        logOf([this] { ads().initAdNetworks(); });
        testing::internal::GetCapturedStdout();
    }
};

TEST_F(QVAdControllerShowTest, NoBannerIsEverReadyOnTheDesktop) {
    // Starts as true so that a false afterwards must have come from the call.
    bool shown = true;
    EXPECT_EQ(logOf([&] { shown = ads().showBanner(); }),
              "[QVAdController] banner from one is not ready (None); continuing\n"
              "[QVAdController] no banners were ready to show\n");
    EXPECT_FALSE(shown);
    EXPECT_FALSE(ads().isBannerShowing());
    EXPECT_EQ(logOf([&] { ads().hideBanner(); }), "");
}

TEST_F(QVAdControllerShowTest, AnInterstitialCallsItsCallbackOnceAndAnswersFalse) {
    int calls = 0;
    bool shown = true;
    EXPECT_EQ(logOf([&] { shown = ads().showInterstitial([&calls] { ++calls; }); }),
              "[QVAdController] show interstitial\n"
              "[QVAdController] interstitial from one is not ready (None); continuing\n"
              "[QVAdController] no interstitials were ready to show\n");
    EXPECT_FALSE(shown);
    // The callback runs although nothing was shown, so a caller that continues from it is not left
    // waiting.
    EXPECT_EQ(calls, 1);
    // The screens ask with an empty completion.
    EXPECT_FALSE(QVAdController::shared()->showInterstitial(nullptr));
}

TEST_F(QVAdControllerShowTest, ARewardedVideoTellsItsCallbackOfTheFailureOnce) {
    std::vector<std::pair<bool, int>> answers;
    bool shown = true;
    EXPECT_EQ(logOf([&] {
                  shown = ads().showRewardedVideo(
                      [&answers](bool rewarded, int amount) { answers.emplace_back(rewarded, amount); });
              }),
              "[QVAdController] rewarded video from one is not ready (None); continuing\n"
              "[QVAdController] no rewarded videos were ready to show\n");
    EXPECT_FALSE(shown);
    // ElementsAre fixes the number of answers too: a second call would add a pair and fail here.
    EXPECT_THAT(answers, ::testing::ElementsAre(std::make_pair(false, 0)));
    EXPECT_FALSE(ads().isRewardedVideoReady());
    EXPECT_FALSE(ads().isRewardedVideoReady(std::string("one")));
}

TEST_F(QVAdControllerShowTest, ACallbackThatAsksForAnotherVideoIsSafe) {
    int outerCalls = 0;
    int innerCalls = 0;
    // The captured text lives in the callback: it must outlive the nested request.
    const std::string label(64, 'x');
    // The callback runs before the outer request logs its last line. The order is therefore outer
    // not ready, inner not ready, inner gives up, outer gives up.
    const std::string log = logOf([&] {
        ads().showRewardedVideo([&, label](bool, int) {
            ++outerCalls;
            ads().showRewardedVideo([&innerCalls](bool, int) { ++innerCalls; });
            // Read after the nested request has returned. 64 characters exceed what common
            // std::string implementations store inline, so the copy uses heap memory, which would
            // be gone if the nested request had destroyed this callback.
            EXPECT_EQ(label.size(), 64u);
        });
    });
    EXPECT_EQ(outerCalls, 1);
    EXPECT_EQ(innerCalls, 1);
    EXPECT_EQ(log, "[QVAdController] rewarded video from one is not ready (None); continuing\n"
                   "[QVAdController] rewarded video from one is not ready (None); continuing\n"
                   "[QVAdController] no rewarded videos were ready to show\n"
                   "[QVAdController] no rewarded videos were ready to show\n");
}

TEST_F(QVAdControllerShowTest, RemovedAdsRefuseBannersAndInterstitialsButNotRewardedVideos) {
    QVPSettingsController::shared()->setAdsRemoved(true);
    bool shown = true;
    EXPECT_EQ(logOf([&] { shown = ads().showBanner(); }),
              "[QVAdController] Call for showBanner(), but ads have been removed\n");
    EXPECT_FALSE(shown);

    int interstitialCalls = 0;
    EXPECT_EQ(logOf([&] { shown = ads().showInterstitial([&] { ++interstitialCalls; }); }),
              "[QVAdController] Call for showInterstitial(), but ads have been removed\n");
    EXPECT_FALSE(shown);
    // Unlike a network that is not ready, removed ads refuse the request without running the
    // callback.
    EXPECT_EQ(interstitialCalls, 0);

    std::vector<std::pair<bool, int>> answers;
    EXPECT_THAT(logOf([&] {
                    shown = ads().showRewardedVideo(
                        [&answers](bool rewarded, int amount) { answers.emplace_back(rewarded, amount); });
                }),
                HasSubstr("[QVAdController] rewarded video from one is not ready (None); continuing\n"));
    EXPECT_FALSE(shown);
    EXPECT_THAT(answers, ::testing::ElementsAre(std::make_pair(false, 0)));
}

TEST_F(QVAdControllerShowTest, ResettingTheCountersZeroesBothOfEveryScreenModel) {
    const std::vector<std::shared_ptr<QVModelScreen>> screens = {
        controller.createModel<QVModelScreen>(), controller.createModel<QVModelScreen>(),
        controller.createModel<QVModelScreenScene>()};
    // Both counters start away from zero, one above and one below, so a reset that skipped a model
    // or a sign would show.
    for (const auto& screen : screens) {
        screen->setBannerCounter(3);
        screen->setInterstitialCounter(-4);
    }
    ads().resetAdCounters();
    for (const auto& screen : screens) {
        EXPECT_EQ(screen->getBannerCounter(), 0);
        EXPECT_EQ(screen->getInterstitialCounter(), 0);
    }
}

} // namespace
