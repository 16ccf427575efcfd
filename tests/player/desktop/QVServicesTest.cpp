/*
 * Checks what QVServices does on the desktop. Questions to the platform are answered with fixed
 * values within the call itself, while leaving the game and switching the window mode become
 * events in SDL's queue. The first fixture therefore starts with an empty queue and looks at what
 * a call has put there. The second gives an app delegate the general settings and fills the score
 * store, to check the value that the chosen score type names.
 */
#include "player/QVServices.h"

#include "model/QVAttributeString.h"
#include "model/game/QVModelGeneralSettings.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPGameDataSerialization.h"
#include "player/QVPScoreStore.h"

#include "CCObject.h"
#include "desktop/DesktopWindow.h"
#include "desktop/WebLinkOpener.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps each answer it gets, so a test can check the number of calls as well as the value.
class Asker : public cocos2d::CCObject {
public:
    void answered(bool answer) { answers.push_back(answer); }
    std::vector<bool> answers;
};

// The events waiting in the queue, taken out.
std::vector<SDL_Event> takeEvents() {
    // Polling removes the events, so a second call returns just those that came in between.
    std::vector<SDL_Event> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) events.push_back(event);
    return events;
}

class QVServicesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Throws away what starting SDL or an earlier test has left, because the tests count the
        // events.
        takeEvents();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    QVServices& services = QVServices::shared();
};

TEST_F(QVServicesTest, AnswersThePlatformRequestsAtOnce) {
    EXPECT_EQ(&services, &QVServices::shared());
    EXPECT_EQ(services.getStoreName(), "default");
    EXPECT_FALSE(services.isFirstLaunch("any key"));
    EXPECT_FALSE(services.isGameServicesEnabled());
    EXPECT_FALSE(services.highlightsDefaultButton());
    EXPECT_TRUE(services.uploadProgress(QVPGameDataSerialization({}, {}, {}, {}), "progress"));

    // Counts the calls, because the callback must have run exactly once by the time
    // checkRemoteProgress returns. The null bundle tells the caller that there is no remote
    // progress.
    int remoteCalls = 0;
    services.checkRemoteProgress([&](std::unique_ptr<QVPGameDataSerialization> bundle) {
        ++remoteCalls;
        EXPECT_EQ(bundle, nullptr);
    });
    EXPECT_EQ(remoteCalls, 1);
    std::vector<bool> restore;
    services.askRestoreProgress([&](bool answer) { restore.push_back(answer); });
    EXPECT_EQ(restore, std::vector<bool>{false});
    EXPECT_NO_THROW(services.checkRemoteProgress(nullptr));
    EXPECT_NO_THROW(services.askRestoreProgress(nullptr)) << "no callback, nothing to call";

    // None of these calls may leave an event behind, which the empty queue shows at the end.
    services.openFacebookPage("https://example.org/page", "42");
    services.requestReview();
    services.showGameServices();
    services.setInAppPurchases({});
    services.onLoadingFinished("");
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(QVServicesTest, AConfirmationIsGivenAtOnceOnlyWithTargetAndCallback) {
    Asker asker;
    services.askConfirmation("Sure?", &asker, static_cast<QVServices::ConfirmationCallback>(&Asker::answered));
    EXPECT_EQ(asker.answers, std::vector<bool>{true});
    // Without a target or a callback there is nobody to answer, so both requests are dropped and
    // the one answer from before stays the only one.
    services.askConfirmation("Sure?", nullptr, static_cast<QVServices::ConfirmationCallback>(&Asker::answered));
    services.askConfirmation("Sure?", &asker, nullptr);
    EXPECT_EQ(asker.answers, std::vector<bool>{true});
}

TEST_F(QVServicesTest, ExitingWritesTheLineWithoutLineEndAndAsksTheWindowToClose) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    services.exitGame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Doing exit...");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Exit\n");
    // The call returns and the process goes on. Leaving is just a quit event, which the window's
    // event loop has to take up.
    const std::vector<SDL_Event> events = takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Uint32(SDL_QUIT));
}

TEST_F(QVServicesTest, AWindowModeSwitchIsARequestToTheWindowHook) {
    services.setFullscreen(true);
    services.setFullscreen(false);
    // The two requests stay separate and in order, although the second undoes the first. Each
    // carries its mode in user.code, 1 for fullscreen and 0 for windowed.
    const std::vector<SDL_Event> events = takeEvents();
    ASSERT_EQ(events.size(), 2u);
    for (const SDL_Event& event : events) EXPECT_EQ(event.type, cocos2d::DesktopWindow::windowModeEventType());
    EXPECT_EQ(events[0].user.code, 1);
    EXPECT_EQ(events[1].user.code, 0);
}

TEST_F(QVServicesTest, OnlyWebLinksAreOpened) {
    cocos2d::WebLinkOpener& opener = cocos2d::WebLinkOpener::shared();
    // The opener is shared by the whole process, so its count is compared with the one before the
    // calls and not with 0.
    const std::size_t running = opener.runningCount();
    testing::internal::CaptureStderr();
    services.openUrl(nullptr);
    services.openUrl("file:///etc/passwd");
    services.openUrl("-x");
    services.openUrl("");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(opener.runningCount(), running);
    // Shows that at least one of the four was refused in the log; that none was started is what
    // the count shows.
    EXPECT_NE(log.find("refused"), std::string::npos);
}

class QVServicesScoreTypeTest : public testing::Test {
protected:
    // The score type is read from the settings that the delegate holds, so they must be handed to
    // it before a value is asked for.
    QVServicesScoreTypeTest() { delegate.setGeneralSettings(settings); }
    ~QVServicesScoreTypeTest() override {
        delegate.setGeneralSettings(nullptr);
        QVModelGeneralSettings::destroyInstance();
        // The store's records outlive the fixture, so the ones used here are set back by name. A
        // test that uses another world has to add it to this list.
        for (const char* world : {"", "Forest", "Desert"}) QVPScoreStore::getWorldScores(world) = QVPWorldScores();
    }

    float valueFor(const std::string& scoreType) {
        settings->attribute<QVAttributeString>("Score Type")->setValue(scoreType, true);
        return QVServices::shared().getScoreTypeValue();
    }

    QVPAppDelegate delegate;
    const std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
};

TEST_F(QVServicesScoreTypeTest, TheScoreTypeNamesABestOrTotalOfTheGlobalRecord) {
    // The empty name stands for the global record, which the best and total types read.
    QVPWorldScores& global = QVPScoreStore::getWorldScores("");
    global.distance.add(120.5f);
    // Setting current to 0 between two adds makes the second a new run. The best distance is then
    // the larger run, 120.5, and the total is 120.5 + 30.25 = 150.75. In the same way the coins 7
    // and 5 give 7 and 12.
    global.distance.current = 0;
    global.distance.add(30.25f);
    global.coins.add(7);
    global.coins.current = 0;
    global.coins.add(5);
    global.points.add(900);
    global.points.current = 0;
    global.points.add(100);
    const struct {
        const char* type;
        float value;
    } cases[] = {
        {"Best Distance", 120.5f}, {"Total Distance", 150.75f}, {"Best Coins", 7},  {"Total Coins", 12},
        {"Best Points", 900},      {"Total Points", 1000},      {"Unknown", 0},     {"best coins", 0},
        {"", 0},
    };
    // The name has to match exactly: "best coins" in lower case gives 0, just as an unknown or an
    // empty type does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(valueFor(c.type), c.value);
    }
}

TEST_F(QVServicesScoreTypeTest, TheSessionTypesAreTheStoresSums) {
    QVPWorldScores& forest = QVPScoreStore::getWorldScores("Forest");
    forest.distance.add(3.5f);
    forest.coins.add(4);
    forest.points.add(50);
    QVPWorldScores& desert = QVPScoreStore::getWorldScores("Desert");
    desert.distance.add(1);
    desert.coins.add(2);
    desert.points.add(60);
    // Compared with the store's own sums and not with fixed numbers, so this does not depend on
    // how the store adds up its worlds. Coins and points are converted because the value is a
    // float for every type.
    EXPECT_EQ(valueFor("Session Distance"), QVPScoreStore::getSessionDistance());
    EXPECT_EQ(valueFor("Session Coins"), float(QVPScoreStore::getSessionCoins()));
    EXPECT_EQ(valueFor("Session Points"), float(QVPScoreStore::getSessionPoints()));
}

TEST_F(QVServicesScoreTypeTest, WithoutTheGeneralSettingsTakenAtStartTheValueIsZero) {
    // Sets a valid score type first, so that the zero below comes from the missing settings and
    // not from an unknown type.
    valueFor("Best Points");
    delegate.setGeneralSettings(nullptr);
    // With 5 points in the record, a value read in spite of the missing settings would show as 5.
    QVPScoreStore::getWorldScores("").points.add(5);
    EXPECT_EQ(QVServices::shared().getScoreTypeValue(), 0);
}

} // namespace
