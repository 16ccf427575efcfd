/*
 * Covers how the advertising controller settles the order of its networks and sets them up from
 * it. One group of tests merges a remote order into the default one and looks at the two places
 * the result goes: the controller's override and the saved last known order. Another runs the
 * network set-up and checks which source of the order wins, which networks each format gets and
 * how often SDK passes may run. The controller, settings and saved progress are shared instances,
 * so rows of a table destroy the controller to drop the override of the row before. Exact log
 * texts are part of what is checked.
 */
#include "QVAdControllerFixture.h"

#include <gmock/gmock.h>

#include <climits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Networks = QVAdController::NetworkList;

// The zenmo ids stand second and fourth, between fixed ones, so a result shows both which id was
// placed and where.
constexpr const char* kDefaultOrder = "alpha,zenmo-x,beta,zenmo-y";

struct PriorityCase {
    const char* label;
    std::string defaultOrder;
    std::string remoteOrder;
    // The expected merged order, without the quotes that the saved copy carries.
    std::string stored;
};

// Ids without the zenmo prefix keep their places, and the zenmo places are filled in the remote's
// order with ids the default also has. For "zenmo-q,zenmo-y,gamma" the unknown zenmo-q and gamma
// are passed over, zenmo-y takes the first place, and the second has no id left and drops out:
// "alpha,zenmo-y,beta". Empty pieces and ids of one character are left out of the result.
TEST_F(QVAdControllerTest, TheRemoteOrderFillsTheZenmoPlacesOfTheDefaultOrder) {
    const PriorityCase cases[] = {
        {"remote order", kDefaultOrder, "zenmo-y,zenmo-x", "alpha,zenmo-y,beta,zenmo-x"},
        {"an id the default lacks", kDefaultOrder, "zenmo-q,zenmo-y,gamma", "alpha,zenmo-y,beta"},
        {"empty remote pieces", kDefaultOrder, ",zenmo-x,,zenmo-y,", "alpha,zenmo-x,beta,zenmo-y"},
        {"empty default piece", "alpha,,zenmo-x", "zenmo-x", "alpha,zenmo-x"},
        {"trailing commas", "alpha,zenmo-x,", "zenmo-x,", "alpha,zenmo-x"},
        {"ids of one character", "a,zenmo-x,b,zenmo-y", "zenmo-y,b", "zenmo-y"},
        {"a text of only quotes", kDefaultOrder, "\"\"", "alpha,beta"},
        {"nothing remote", kDefaultOrder, "", "alpha,beta"},
        {"10,000 remote commas", kDefaultOrder, std::string(10000, ','), "alpha,beta"},
        {"a default of 10,000 commas", std::string(10000, ','), "alpha", ""},
    };
    for (const PriorityCase& row : cases) {
        SCOPED_TRACE(row.label);
        setDefaultOrder(row.defaultOrder);
        QVAdController::destroyInstance();
        logOf([&] { ads().prioritizeNetworks(row.remoteOrder); });
        EXPECT_EQ(ads().getNetworkOrderOverride(), row.stored);
        // The saved copy is wrapped in quotes even when the order is empty, so the code that reads
        // it back has to take them off.
        EXPECT_EQ(QVPSettingsController::shared()->getLastAdNetworkOrder(), '"' + row.stored + '"');
    }
}

TEST_F(QVAdControllerTest, ThePrioritizedOrderAsksTheSavedProgressForASave) {
    setDefaultOrder(kDefaultOrder);
    QVPSettingsController::setProgressReady(true);
    logOf([&] { ads().prioritizeNetworks("zenmo-y"); });
    // The flag is static and would carry over into later tests if it stayed on.
    QVPSettingsController::setProgressReady(false);
    EXPECT_TRUE(cocos2d::CCUserDefault::isXMLFileExist());
}

TEST_F(QVAdControllerTest, WithoutADefaultOrderNothingIsPrioritized) {
    // The first pass has no default order at all, the second an empty one; both must leave the
    // saved order and the override untouched.
    for (const bool emptyOrder : {false, true}) {
        if (emptyOrder) {
            setDefaultOrder("");
        }
        EXPECT_EQ(logOf([&] { ads().prioritizeNetworks("zenmo-x"); }),
                  "[QVAdController] no networks to prioritize\n");
        EXPECT_EQ(QVPSettingsController::shared()->getLastAdNetworkOrder(), "");
        EXPECT_EQ(ads().getNetworkOrderOverride(), "");
    }
    EXPECT_FALSE(cocos2d::CCUserDefault::isXMLFileExist());
}

TEST_F(QVAdControllerTest, TheDesktopsStoreIsAnUnknownPlatform) {
    // The fixture has already made a controller, so it is destroyed to have the warning of a new
    // one's construction in the captured log.
    QVAdController::destroyInstance();
    EXPECT_EQ(logOf([&] { ads(); }), "[QVAdController] warning: unknown platform\n");
    EXPECT_EQ(ads().getPlatformName(), "Unknown");
}

// Spaces and empty pieces in front or in the middle are kept, but a comma at the end adds no
// piece: "a,,b," gives three pieces and ",," gives two.
TEST_F(QVAdControllerTest, NetworkListsArePiecesAsTheyStand) {
    EXPECT_THAT(QVAdController::splitNetworkList(""), IsEmpty());
    EXPECT_THAT(QVAdController::splitNetworkList("a"), ElementsAre("a"));
    EXPECT_THAT(QVAdController::splitNetworkList(" a , b"), ElementsAre(" a ", " b"));
    EXPECT_THAT(QVAdController::splitNetworkList("a,,b,"), ElementsAre("a", "", "b"));
    EXPECT_THAT(QVAdController::splitNetworkList(",,"), ElementsAre("", ""));
}

struct LastKnownCase {
    const char* lastKnown;
    const char* stored;
};

// Quotes come off only as a pair. With just the opening one, the first piece stays "zenmo-y with
// its quote and matches nothing, so zenmo-x takes the first zenmo place and the second is dropped.
TEST_F(QVAdControllerTest, AFailedRemoteConfigFallsBackOnTheLastKnownOrderUnquoted) {
    const LastKnownCase cases[] = {
        {"\"zenmo-y,zenmo-x\"", "alpha,zenmo-y,beta,zenmo-x"},
        {"zenmo-y,zenmo-x", "alpha,zenmo-y,beta,zenmo-x"},
        {"\"zenmo-y,zenmo-x", "alpha,zenmo-x,beta"},
        {"\"", "alpha,beta"},
        {"\"\"", "alpha,beta"},
    };
    setDefaultOrder(kDefaultOrder);
    for (const LastKnownCase& row : cases) {
        SCOPED_TRACE(row.lastKnown);
        QVAdController::destroyInstance();
        // Set anew for each row, since prioritizing overwrites the saved order with its own
        // result.
        QVPSettingsController::shared()->setLastAdNetworkOrder(row.lastKnown);
        // The text that comes with a failed config is ignored: the last two rows store
        // "alpha,beta", although zenmo-x is passed here.
        const std::string log = logOf([&] { ads().remoteConfigReceived(false, "zenmo-x"); });
        EXPECT_THAT(log,
                    ::testing::HasSubstr(
                        "[QVAdController] warning: unable to update network priority from remote config\n"
                        "[QVAdController] using last known config\n"));
        EXPECT_EQ(ads().getNetworkOrderOverride(), row.stored);
    }
}

TEST_F(QVAdControllerTest, OnTheDesktopTheDefaultOrderSetsTheNetworksUp) {
    setDefaultOrder("one,two,gone");
    addSdk("one", "Banner,Rewarded Video");
    addSdk("two", "Interstitial");
    // A model for another platform counts as none, hence the error for gone in the log and its
    // absence from the lists.
    addSdk("gone", "Banner", "Android");
    ads();
    // logOf() holds back stderr only, so stdout needs a capture of its own.
    testing::internal::CaptureStdout();
    EXPECT_EQ(logOf([&] { ads().initAdNetworks(); }),
              "[QVAdController] initAdNetworks\n"
              "[QVAdController] warning: unable to update network priority from remote config\n"
              "[QVAdController] ERROR: didn't find model for gone\n"
              "[QVAdController] init sdks\n"
              "[QVAdController] no need to init network two\n");
    testing::internal::GetCapturedStdout();
    EXPECT_THAT(ads().getAdNetworks(), ElementsAre("one", "two"));
    EXPECT_THAT(ads().getNetworks(QVAdFormat::Banner), ElementsAre("one"));
    EXPECT_THAT(ads().getNetworks(QVAdFormat::Interstitial), ElementsAre("two"));
    EXPECT_THAT(ads().getNetworks(QVAdFormat::RewardedVideo), ElementsAre("one"));
    EXPECT_TRUE(ads().getBridge().isInitialized("one"));
    // Setting up from the default order doesn't save it as the last known one.
    EXPECT_EQ(QVPSettingsController::shared()->getLastAdNetworkOrder(), "");
}

TEST_F(QVAdControllerTest, ASecondSetUpListsEachNetworkOnce) {
    setDefaultOrder("one");
    addSdk("one", "Banner,Interstitial");
    testing::internal::CaptureStdout();
    logOf([&] {
        ads().initAdNetworks();
        ads().initAdNetworks();
    });
    testing::internal::GetCapturedStdout();
    EXPECT_THAT(ads().getAdNetworks(), ElementsAre("one"));
    EXPECT_THAT(ads().getNetworks(QVAdFormat::Banner), ElementsAre("one"));
    EXPECT_THAT(ads().getNetworks(QVAdFormat::Interstitial), ElementsAre("one"));
}

TEST_F(QVAdControllerTest, WithoutAnOrderNoNetworkIsSetUp) {
    ads();
    // With no saved order, override or default, the set-up logs the lack and still goes on to the
    // SDK pass, with no networks in it.
    EXPECT_EQ(logOf([&] { ads().doNetworkInit(); }),
              "[QVAdController] doNetworkInit couldn't find ad network order?\n"
              "[QVAdController] init sdks\n");
    EXPECT_THAT(ads().getAdNetworks(), IsEmpty());
}

struct OrderSourceCase {
    const char* label;
    const char* lastKnown;
    bool prioritized;
    Networks networks;
};

// Here the saved order loses its first and last characters whatever they are, so "[one]" gives
// one. A saved order of two characters, such as a bare pair of quotes, counts as empty, and "ab"
// falls through to the default.
TEST_F(QVAdControllerTest, TheOrderComesFromTheLastKnownThenTheOverrideThenTheDefault) {
    const OrderSourceCase cases[] = {
        {"last known without its ends", "[one]", false, {"one"}},
        {"last known of two characters", "ab", false, {"zenmo-b", "one", "zenmo-a"}},
        {"override", "", true, {"zenmo-a", "one", "zenmo-b"}},
        {"default", "", false, {"zenmo-b", "one", "zenmo-a"}},
    };
    // The default has the zenmo ids in the reverse of the override's order, so the resulting list
    // tells which source was used.
    setDefaultOrder("zenmo-b,one,zenmo-a");
    for (const char* id : {"one", "zenmo-a", "zenmo-b"}) {
        addSdk(id, "Banner");
    }
    for (const OrderSourceCase& row : cases) {
        SCOPED_TRACE(row.label);
        QVAdController::destroyInstance();
        logOf([&] {
            if (row.prioritized) {
                ads().prioritizeNetworks("zenmo-a,zenmo-b");
                // Prioritizing also saved its result, which would win over the override; a bare
                // pair of quotes takes it out of the way.
                QVPSettingsController::shared()->setLastAdNetworkOrder("\"\"");
            } else {
                QVPSettingsController::shared()->setLastAdNetworkOrder(row.lastKnown);
            }
            ads().doNetworkInit();
        });
        EXPECT_EQ(ads().getAdNetworks(), row.networks);
    }
}

TEST_F(QVAdControllerTest, SdkPassesComeAtLeastFiveSecondsApartOnTheMonotonicClock) {
    setDefaultOrder("one");
    addSdk("one", "Banner");
    std::chrono::steady_clock::time_point now{std::chrono::seconds(1)};
    // Set before the first pass, so that its time and the later ones come from the same clock,
    // moved by hand through now.
    ads().setClock([&now] { return now; });
    testing::internal::CaptureStdout();
    logOf([&] { ads().doNetworkInit(); });
    EXPECT_TRUE(ads().getBridge().isInitialized("one"));

    now += std::chrono::seconds(4);
    EXPECT_EQ(logOf([&] { ads().initSdks(); }),
              "[QVAdController] init sdks\n"
              "[QVAdController] too soon to try to reinit sdks, sleeping\n");
    // The clock reads 6, five seconds after the first pass at 1, so the pass runs: the refused try
    // at 5 didn't restart the wait.
    now += std::chrono::seconds(1);
    EXPECT_EQ(logOf([&] { ads().initSdks(); }), "[QVAdController] init sdks\n"
                                                "[QVAdController] no need to init network one\n");
    // At 9 only three seconds have gone by since the pass at 6. That pass restarted the wait
    // although it had nothing to set up; counted from 1, eight seconds would have been enough.
    now += std::chrono::seconds(3);
    EXPECT_EQ(logOf([&] { ads().initSdks(); }),
              "[QVAdController] init sdks\n"
              "[QVAdController] too soon to try to reinit sdks, sleeping\n");
    testing::internal::GetCapturedStdout();
}

// Numbers outside 0 to 4 are written into the text with their sign. INT_MIN is among them because
// negating it to get at its digits would overflow.
TEST_F(QVAdControllerTest, EveryStateNumberHasAName) {
    const std::pair<int, const char*> cases[] = {
        {0, "None"},
        {1, "Waiting"},
        {2, "Loading"},
        {3, "Failed"},
        {4, "Loaded"},
        {5, "WARNING_UNKNOWN_STATE_#5"},
        {7, "WARNING_UNKNOWN_STATE_#7"},
        {-2, "WARNING_UNKNOWN_STATE_#-2"},
        {INT_MIN, "WARNING_UNKNOWN_STATE_#-2147483648"},
    };
    for (const auto& [state, name] : cases) {
        EXPECT_EQ(QVAdController::getAdStateName(state), name) << state;
    }
}

} // namespace
