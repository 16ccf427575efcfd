/*
 * Covers what a screen does around its entry and exit: counting towards ads, hiding ads and
 * purchase buttons, and starting or stopping music. The ad counters are kept in the screen model
 * and not in the screen, so a test can enter new screens of one model in turn and read how the
 * count goes on. Some effects are checked through the captured log.
 */
#include "support/screens/ScreenHarness.h"

#include "model/objects/QVModelObjectButtonPurchase.h"
#include "player/QVPAppDelegate.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using ::testing::HasSubstr;

class QVPScreenHooksTest : public ScreenHarness {
protected:
    void setAds(bool banner, float bannerFreq, bool interstitial, float interstitialFreq) {
        model->attribute<QVAttributeBool>("Enable Banner Ad")->setValue(banner);
        model->attribute<QVAttributeFloat>("Ad Banner Freq.")->setValue(bannerFreq);
        model->attribute<QVAttributeBool>("Enable Interstitial Ad")->setValue(interstitial);
        model->attribute<QVAttributeFloat>("Ad Interstitials Freq.")->setValue(interstitialFreq);
    }

    // Enters a new screen of the model and leaves it again.
    void enter() {
        TestScreen* screen = show("Menu");
        screen->removeFromParent();
        frame();
    }

    std::shared_ptr<QVModelObjectButtonPurchase> addPurchase(QVModelScreen& screen, const std::string& type) {
        const auto made = QVModelObjectButtonPurchase::create();
        made->attribute<QVAttributeStringList>("Type")->setValue(type);
        screen.addChild(made);
        return made;
    }

    const std::shared_ptr<QVModelScreen> model = screenModel("Menu");
};

TEST_F(QVPScreenHooksTest, TheBannerIsDueOnEveryThirdEntryAndPredictedJustBefore) {
    // The fraction is dropped, so 3.9 counts as 3. The entries take the counter from 0 to 1, 2 and
    // back to 0, and the entry that wraps is the one with the banner. The prediction is asked
    // before each entry, so it is true when the counter stands at 2.
    setAds(true, 3.9f, false, 0);
    std::vector<int> counters;
    std::vector<bool> predicted;
    for (int i = 0; i < 6; ++i) {
        predicted.push_back(model->willShowBanner());
        enter();
        counters.push_back(model->getBannerCounter());
    }
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(predicted, (std::vector<bool>{false, false, true, false, false, true}));
}

TEST_F(QVPScreenHooksTest, InterstitialsAreRequestedByFrequencyExceptRightAfterASkip) {
    // The counter is the value expected right after the entry. A frequency of 0 or 1 leaves it at
    // 0. With 3 the entry raises it from 0 to 1 and the extra showAds to 2; with a skip the entry
    // leaves 0 and showAds gives 1.
    const struct {
        float frequency;
        bool skip;
        int counter;
    } rows[] = {{1, false, 0}, {0, false, 0}, {3, false, 1}, {3, true, 0}};
    for (const auto& row : rows) {
        setAds(false, 1, true, row.frequency);
        model->setInterstitialCounter(0);
        TestScreen* screen = TestScreen::create("Menu");
        // The skip has to be set before the screen joins the scene, since joining is the entry
        // that counts.
        if (row.skip) screen->skipNextInterstitial();
        scene->addChild(screen);
        EXPECT_EQ(model->getInterstitialCounter(), row.counter) << row.frequency << (row.skip ? " skipped" : "");
        screen->showAds();
        EXPECT_EQ(model->getInterstitialCounter(), row.frequency < 2 ? 0 : row.counter + 1) << "the skip lasts one entry";
        screen->removeFromParent();
        frame();
    }
}

TEST_F(QVPScreenHooksTest, WithAdsRemovedNothingCounts) {
    // With these settings an entry would otherwise take both counters to 1.
    setAds(true, 3, true, 3);
    QVPSettingsController::shared()->setAdsRemoved(true);
    const std::string log = logOf([this] { enter(); });
    EXPECT_THAT(log, HasSubstr("[QVPScreen] ads are removed"));
    EXPECT_EQ(model->getBannerCounter(), 0);
    EXPECT_EQ(model->getInterstitialCounter(), 0);
    EXPECT_FALSE(model->willShowBanner());
}

TEST_F(QVPScreenHooksTest, RemovingAdsHidesTheRemoveAdsButtonsHereAndInOverlays) {
    const auto removeAds = addPurchase(*model, "kPurchaseRemoveAds");
    const auto other = addPurchase(*model, "kPurchaseCoins");
    const auto dialog = screenModel("Dialog");
    const auto overlayButton = addPurchase(*dialog, "kPurchaseRemoveAds");
    TestScreen* screen = show("Menu");
    TestScreen* overlay = TestScreen::create("Dialog");
    // The overlay is open before the ads are removed, so the one call on the screen below has to
    // reach the button in it too.
    screen->showOverlayScreen(overlay);

    const std::string log = logOf([screen] { screen->removeAds(); });
    EXPECT_THAT(log, HasSubstr("[Menu] hide ads"));
    EXPECT_FALSE(screen->getObjectNode(removeAds)->isVisible());
    EXPECT_TRUE(screen->getObjectNode(other)->isVisible());
    EXPECT_FALSE(overlay->getObjectNode(overlayButton)->isVisible());
}

TEST_F(QVPScreenHooksTest, AScreenPlaysItsOwnMusicAndOnlyThat) {
    TestScreen* silent = show("Menu");
    silent->playBackgroundMusic();
    EXPECT_EQ(QVSound::currentMusic(), nullptr) << "no music, no world: silence";

    const auto music = sound(1);
    const auto tuned = screenModel("Tuned");
    tuned->setMusic(music);
    TestScreen* screen = TestScreen::create("Tuned");
    scene->addChild(screen);
    screen->playBackgroundMusic();
    ASSERT_NE(QVSound::currentMusic(), nullptr);
    EXPECT_EQ(QVSound::currentMusic()->getModel(), music);
    EXPECT_TRUE(CocosDenshion::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying());

    screen->stopBackgroundMusic();
    EXPECT_FALSE(CocosDenshion::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying());
}

TEST_F(QVPScreenHooksTest, AClosingOverlayGivesItsParentAnotherEntry) {
    // A frequency of 5 leaves room for both entries: the counter goes to 1 and 2 without wrapping
    // to 0.
    setAds(true, 5, false, 0);
    TestScreen* screen = show("Menu");
    EXPECT_EQ(model->getBannerCounter(), 1);
    TestScreen* overlay = TestScreen::create("Dialog");
    screen->showOverlayScreen(overlay);
    overlay->closeScreen();
    EXPECT_EQ(model->getBannerCounter(), 2);
}

TEST_F(QVPScreenHooksTest, SwitchingToAScreenWithoutBannerHidesIt) {
    // The next screen is the one without a banner, yet the log line comes from the menu being
    // left.
    screenModel("Next")->attribute<QVAttributeStringList>("Ad Banner")->setValue("kNoAds");
    TestScreen* screen = show("Menu");
    cocos2d::CCScene* next = sceneOf("Next");
    EXPECT_THAT(logOf([screen, next] { screen->replaceScene(next); }), HasSubstr("[Menu] hide ads"));
    frame();
}

TEST_F(QVPScreenHooksTest, WhileLoadingOnlyTheStartScreenReadsTheStore) {
    const auto start = screenModel(QVPScreenController::kStartScreenKey);
    start->setMusic(sound(1));
    // The delegate is not passed to anything; that it exists with loading unfinished is enough to
    // change how the screens find their models.
    QVPAppDelegate delegate;
    ASSERT_FALSE(delegate.isLoadingFinished());
    TestScreen* screen = show(QVPScreenController::kStartScreenKey);
    EXPECT_EQ(screen->screenModel(), start);
    // The fixture has put a "Menu" model in the store, but during loading the screen gets a
    // different object with the same key.
    EXPECT_NE(screen->getScreenModel("Menu"), model) << "a new screen model outside the store";
    EXPECT_EQ(screen->getScreenModel("Menu")->getKey(), "Menu");
    screen->playBackgroundMusic();
    EXPECT_EQ(QVSound::currentMusic(), nullptr) << "the start screen's music waits for the load";
}

}  // namespace
