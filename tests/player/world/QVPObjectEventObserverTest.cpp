/*
 * Checks when an event observer fires, what it logs, and where its link leads. Most tests build a
 * model with an event type and a limit, make an observer from it and examine that by hand on the
 * heads-up screen of a running world, comparing the outcome and the captured log. The last two
 * tests place the model on a screen and let frames run, so that the screen itself examines it and
 * changes over. Scores, settings and the screen controller are shared by the whole process, so
 * tests clear or rebuild what they depend on.
 */
#include "player/world/QVPObjectEventObserver.h"

#include "CCUserDefault.h"
#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeUInt.h"
#include "model/objects/QVModelObjectEventObserver.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/QVPScreenScene.h"
#include "support/ScreenGraph.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
using Outcome = QVPObjectEventObserver::Outcome;

// A running world with a heads-up screen, the saved progress in a fresh
// folder, and observers examined on that screen.
class QVPObjectEventObserverTest : public ModelTest {
protected:
    QVPObjectEventObserverTest() {
        QVPSettingsController::setProgressReady(true);
        harness.addSection("Start", 300);
    }
    // This body runs before the members are destroyed, so the folder and the environment variable
    // still stand while the settings and the user defaults are dropped. The next test then starts
    // from its own folder and not from values kept in memory.
    ~QVPObjectEventObserverTest() override {
        QVPSettingsController::destroyInstance();
        QVPSettingsController::setProgressReady(false);
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    // The name matters beyond the model: the link uses it as the port through which the screen is
    // left.
    static std::shared_ptr<QVModelObjectEventObserver> model(const std::string& type, const std::string& name = "Next") {
        const auto made = QVModelObjectEventObserver::create();
        made->setName(name);
        made->attribute<QVAttributeStringList>("Event Type")->setValue(type, true);
        return made;
    }
    // The added reference is paired with an autorelease, so callers need not release the observer.
    // To use it after the pool is popped, a test has to retain it.
    static QVPObjectEventObserver* observer(const std::shared_ptr<QVModelObjectEventObserver>& model) {
        QVPObjectEventObserver* made = QVPObjectEventObserver::create(model);
        made->retain();
        made->autorelease();
        return made;
    }
    static void setPlays(QVModelObjectEventObserver& model, float plays) {
        model.attribute<QVAttributeFloat>("Plays Before Redirect")->setValue(plays, true);
    }

    // Enters the world on the first call; later calls find it running and return its layer.
    QVPScreenUi& hud() {
        if (!harness.world()) {
            EXPECT_TRUE(harness.enter());
        }
        return *harness.world()->getUiLayer();
    }
    // The outcome and the log of one examination.
    std::pair<Outcome, std::string> examine(QVPObjectEventObserver& observer, float dt = 1.0f / 60) {
        // Fetched before the capture starts, so that whatever entering the world writes does not
        // end up in the examined log.
        QVPScreenUi& screen = hud();
        testing::internal::CaptureStderr();
        const Outcome outcome = observer.examine(screen, dt);
        return {outcome, testing::internal::GetCapturedStderr()};
    }
    // The play counts at which a new observer of the model fires or asks for
    // a review, over that many visits of the heads-up screen.
    std::vector<int> firingVisits(const std::shared_ptr<QVModelObjectEventObserver>& model, int visits) {
        std::vector<int> fired;
        for (int count = 0; count < visits; ++count) {
            // A new observer is made for each visit because some types disarm after one
            // examination. The number recorded is how many visits went before, so 0 stands for the
            // first one.
            if (examine(*observer(model)).first != QVPObjectEventObserver::kNothing) fired.push_back(count);
        }
        return fired;
    }
    static int playCount() { return QVPSettingsController::shared()->getScreenPlayedCount(WorldHarness::kHudKey); }

    // The order of these three members matters: the folder has to exist before the variable can
    // name it, and the variable has to be set before the harness is built. They are destroyed in
    // the reverse order.
    TemporaryFolder folder;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", folder.path().string()};
    WorldHarness harness;
};

// Sets one value of a score record.
using ScoreSetter = void (*)(QVPWorldScores&, float);
// Both member pointers are template arguments, so each instance is a plain function that fits
// ScoreSetter although distance is a float and the other two are integers.
template <auto record, auto field> void setScore(QVPWorldScores& scores, float value) {
    auto& target = (scores.*record).*field;
    // The cast turns the float into the type of the field, so 99.0f becomes 99 in a count.
    target = static_cast<std::remove_reference_t<decltype(target)>>(value);
}

struct ScoreCase {
    const char* type;
    // True when the observer must read the global record, false when it must read the record of
    // the harness's world.
    bool global;
    ScoreSetter set;
    const char* logLine;
};

using Distance = QVPScoreRecord<float>;
using Count = QVPScoreRecord<int32_t>;
constexpr auto kDistance = &QVPWorldScores::distance;
constexpr auto kPoints = &QVPWorldScores::points;
constexpr auto kCoins = &QVPWorldScores::coins;

// Three scores times three fields times two records give 18 rows. The type names do not follow one
// pattern: without "World" or "Global" in the name, distance and points mean the world's record,
// but coins mean the global one.
const ScoreCase kScoreCases[] = {
    {"kScoreSessionDistance", false, setScore<kDistance, &Distance::current>, "world session distance"},
    {"kScoreSessionPoints", false, setScore<kPoints, &Count::current>, "world session points"},
    {"kScoreWorldSessionCoins", false, setScore<kCoins, &Count::current>, "world session coins"},
    {"kScoreTotalDistance", false, setScore<kDistance, &Distance::total>, "world total distance"},
    {"kScoreTotalPoints", false, setScore<kPoints, &Count::total>, "world total points"},
    {"kScoreWorldTotalCoins", false, setScore<kCoins, &Count::total>, "world total coins"},
    {"kScoreBestDistance", false, setScore<kDistance, &Distance::best>, "world best distance"},
    {"kScoreBestPoints", false, setScore<kPoints, &Count::best>, "world best points"},
    {"kScoreWorldBestCoins", false, setScore<kCoins, &Count::best>, "world best coins"},
    {"kScoreGlobalSessionDistance", true, setScore<kDistance, &Distance::current>, "global session distance"},
    {"kScoreGlobalSessionPoints", true, setScore<kPoints, &Count::current>, "global session points"},
    {"kScoreSessionCoins", true, setScore<kCoins, &Count::current>, "global session coins"},
    {"kScoreGlobalTotalDistance", true, setScore<kDistance, &Distance::total>, "global total distance"},
    {"kScoreGlobalTotalPoints", true, setScore<kPoints, &Count::total>, "global total points"},
    {"kScoreTotalCoins", true, setScore<kCoins, &Count::total>, "global total coins"},
    {"kScoreGlobalBestDistance", true, setScore<kDistance, &Distance::best>, "global best distance"},
    {"kScoreGlobalBestPoints", true, setScore<kPoints, &Count::best>, "global best points"},
    {"kScoreBestCoins", true, setScore<kCoins, &Count::best>, "global best coins"},
};

TEST_F(QVPObjectEventObserverTest, EachScoreLimitFiresAtAndAboveItsLimitOnItsOwnRecordWithItsLine) {
    // The world is entered up front, so that entering it cannot come between setting a score and
    // examining it.
    hud();
    for (const ScoreCase& c : kScoreCases) {
        const auto limited = model(c.type);
        limited->attribute<QVAttributeFloat>("Limit Number")->setValue(100, true);
        for (const float value : {99.0f, 100.0f, 101.0f}) {
            // Without this, the 1000 and the value from the previous round would still be in the
            // store.
            QVPScoreStore::clear();
            // The other record holds the value too high: only the named one counts.
            c.set(QVPScoreStore::getWorldScores(c.global ? WorldHarness::kWorldKey : ""), 1000);
            // For kScoreSessionCoins the world's record now holds 1000 coins and the global one
            // 99. Firing here would mean that the wrong record was read.
            c.set(QVPScoreStore::getWorldScores(c.global ? "" : WorldHarness::kWorldKey), value);
            const auto [outcome, log] = examine(*observer(limited));
            const bool fires = value >= 100;
            EXPECT_EQ(outcome, fires ? QVPObjectEventObserver::kFired : QVPObjectEventObserver::kNothing)
                << c.type << " " << value;
            // Compared as a whole, so any further output during the examination fails the test as
            // well.
            EXPECT_EQ(log, fires ? "[QVPObjectEventObserver] an event observer got " + std::string(c.logLine) + " limit\n"
                                 : "")
                << c.type << " " << value;
        }
    }
}

TEST_F(QVPObjectEventObserverTest, GameOverFiresWhileTheWorldIsOverWithItsLine) {
    const auto gameOver = model("kGameOver");
    QVPObjectEventObserver* watching = observer(gameOver);
    // This first examination also enters the world, which the next line needs.
    EXPECT_EQ(examine(*watching).first, QVPObjectEventObserver::kNothing);
    harness.world()->handleGameOver(true);
    // The same observer fires on both examinations, so acting on it just once is up to the screen
    // that examines it.
    for (int frame = 0; frame < 2; ++frame) {
        const auto [outcome, log] = examine(*watching);
        EXPECT_EQ(outcome, QVPObjectEventObserver::kFired);
        EXPECT_EQ(log, "[QVPObjectEventObserver] Got Game OVER in observer\n");
    }
}

// One combination of event type, start function and pause setting, followed by the three link
// values expected from it.
struct LinkCase {
    const char* type;
    const char* function;
    bool pauseWorld;
    int requestFlags;
    int pauseMode;
    int scoreMode;
};

TEST_F(QVPObjectEventObserverTest, TheLinkTakesTheNameTheStartModeThePauseAndTheScoreFlag) {
    // The rows mix the inputs so that each result can be traced to one of them. The function alone
    // decides the request flags: 10 or 14 for the two known names and 0 for another or none.
    // Pausing the world gives pause mode 0, not pausing gives 1. Score mode is 0 for kGameOver and
    // 1 for the other types listed.
    const LinkCase cases[] = {
        {"kGameOver", "kStartKeepScores", true, 10, 0, 0},
        {"kGameOver", "kStartCheckpointButton", false, 14, 1, 0},
        {"kTimeout", "kSomethingElse", true, 0, 0, 1},
        {"kScoreBestPoints", "", false, 0, 1, 1},
        {"kSecondPlay", "kStartKeepScores", false, 10, 1, 1},
    };
    for (const LinkCase& c : cases) {
        const auto linked = model(c.type, "Game Over");
        linked->attribute<QVAttributeStringList>("Function")->setValue(c.function, true);
        linked->attribute<QVAttributeBool>("Pause Current World")->setValue(c.pauseWorld, true);
        const QVPObjectEventObserver::Link link = observer(linked)->link();
        EXPECT_EQ(link.port, "Game Over");
        EXPECT_EQ(link.requestFlags, c.requestFlags) << c.type << " " << c.function;
        EXPECT_EQ(link.pauseMode, c.pauseMode) << c.type << " " << c.pauseWorld;
        EXPECT_EQ(link.scoreMode, c.scoreMode) << c.type;
    }
}

TEST_F(QVPObjectEventObserverTest, ATimeoutCountsDownItsTimeAndZeroFiresAtOnce) {
    const auto timed = model("kTimeout");
    timed->attribute<QVAttributeUInt>("Time")->setValue(2500, true);
    QVPObjectEventObserver* waiting = observer(timed);
    // The model holds milliseconds and the observer counts in seconds, so 2500 becomes 2.5.
    EXPECT_FLOAT_EQ(waiting->getRemainingTime(), 2.5f);
    // Four steps of 0.5 use up 2.0 of the 2.5 seconds. The fifth brings the rest to zero and
    // fires, without a log line. Halves are exact in a float, so rounding cannot move the step on
    // which it fires.
    for (int step = 0; step < 4; ++step) EXPECT_EQ(examine(*waiting, 0.5f).first, QVPObjectEventObserver::kNothing);
    EXPECT_EQ(examine(*waiting, 0.5f), std::make_pair(QVPObjectEventObserver::kFired, std::string()));

    timed->attribute<QVAttributeUInt>("Time")->setValue(0, true);
    // No time passes in this examination, so a time of zero does not wait for a first frame with a
    // length.
    EXPECT_EQ(examine(*observer(timed), 0).first, QVPObjectEventObserver::kFired);
    // The longest time never runs out in an hour of frames.
    timed->attribute<QVAttributeUInt>("Time")->setValue(std::numeric_limits<unsigned>::max(), true);
    QVPObjectEventObserver* longest = observer(timed);
    hud();
    // 216000 frames of a sixtieth are 3600 seconds, while the largest unsigned value stands for
    // about 4.29 million. The observer is examined directly here, which avoids capturing the log
    // once per frame.
    for (int frame = 0; frame < 216000; ++frame) ASSERT_EQ(longest->examine(hud(), 1.0f / 60), QVPObjectEventObserver::kNothing);
}

TEST_F(QVPObjectEventObserverTest, ASecondPlayFiresFromItsPlayCountOnAndCountsEveryVisit) {
    const auto second = model("kSecondPlay");
    setPlays(*second, 3);
    // The count is compared before this visit is added to it. Visits that find 0, 1 or 2 earlier
    // plays do nothing, and those that find 3 or 4 fire.
    EXPECT_EQ(firingVisits(second, 5), (std::vector<int>{3, 4}));
    EXPECT_EQ(playCount(), 5);
    // Examined once per observer: it is disarmed and counts no more.
    QVPObjectEventObserver* visit = observer(second);
    examine(*visit);
    EXPECT_FALSE(visit->isArmed());
    EXPECT_EQ(examine(*visit).first, QVPObjectEventObserver::kNothing);
    EXPECT_EQ(playCount(), 6);
}

TEST_F(QVPObjectEventObserverTest, AReviewIsAskedForOnceAPeriodAndNeverBelowAPeriodOfOne) {
    // The plays setting, and the earlier-visit counts at which a review is expected within nine
    // visits.
    struct Case {
        float plays;
        std::vector<int> visits;
    };
    // The current visit is included in the period: with 3, the visits that find 2, 5 and 8 earlier
    // plays are the third, sixth and ninth. A fraction never matches, not even 3.5 on the seventh
    // visit, which is twice 3.5. NaN, infinity and 3e9 do not fit a 32-bit signed integer, and
    // converting them to one is undefined in C++, so they have to be ruled out before any such
    // conversion.
    const Case cases[] = {
        {3, {2, 5, 8}},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {3.5f, {}},
        {0.9f, {}},
        {0, {}},
        {-2, {}},
        {kNaN, {}},
        {std::numeric_limits<float>::infinity(), {}},
        {3e9f, {}},
    };
    for (const Case& c : cases) {
        // Each case has to start from a play count of zero. The settings and the user defaults are
        // dropped from memory and the saved file is removed, so nothing brings the old count back.
        QVPSettingsController::destroyInstance();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        std::filesystem::remove(cocos2d::CCUserDefault::getXMLFilePath());
        const auto review = model("kRequestReview");
        setPlays(*review, c.plays);
        hud();
        testing::internal::CaptureStderr();
        std::vector<int> asked;
        for (int count = 0; count < 9; ++count) {
            if (observer(review)->examine(hud(), 0) == QVPObjectEventObserver::kReviewRequested) asked.push_back(count);
        }
        // Other parts may write to the log during these visits; just the observer's own prefix is
        // ruled out, since a review request has no line.
        EXPECT_THAT(testing::internal::GetCapturedStderr(), Not(HasSubstr("[QVPObjectEventObserver]"))) << c.plays;
        EXPECT_EQ(asked, c.visits) << c.plays;
        // The visits are counted for unusable periods too.
        EXPECT_EQ(playCount(), 9) << c.plays;
    }
}

TEST_F(QVPObjectEventObserverTest, TheLastSceneIsCheckedOnceAndOnlyAfterLoading) {
    const auto middle = harness.addSection("Middle", 300);
    const auto last = harness.addSection("Last", 300);
    QVPScreenController& screens = QVPScreenController::shared();
    const auto lastScene = model("kLastScene");
    hud();

    // The destination is the middle one of three sections, so the check fails and is used up.
    // Moving the destination to the last section afterwards does not revive this observer.
    screens.setDestinationSectionId(int(middle->id()));
    QVPObjectEventObserver* early = observer(lastScene);
    EXPECT_EQ(examine(*early).first, QVPObjectEventObserver::kNothing);
    screens.setDestinationSectionId(int(last->id()));
    EXPECT_EQ(examine(*early).first, QVPObjectEventObserver::kNothing);

    QVPObjectEventObserver* waiting = observer(lastScene);
    {
        // While this delegate exists the game counts as loading. The examination then does nothing
        // and leaves the observer armed, so its single check is put off and not spent. The inner
        // block ends the delegate before the next examination.
        const QVPAppDelegate loading;
        EXPECT_EQ(examine(*waiting).first, QVPObjectEventObserver::kNothing);
        EXPECT_TRUE(waiting->isArmed());
    }
    const auto [outcome, log] = examine(*waiting);
    EXPECT_EQ(outcome, QVPObjectEventObserver::kFired);
    EXPECT_EQ(log, "[QVPObjectEventObserver] Got \"Last Scene\" event in observer\n");
    EXPECT_FALSE(waiting->isArmed());

    // No section is chosen now. A new observer is needed to show this, as the earlier ones have
    // spent their check.
    screens.setDestinationSectionId(0);
    EXPECT_EQ(examine(*observer(lastScene)).first, QVPObjectEventObserver::kNothing);
}

TEST_F(QVPObjectEventObserverTest, AnUnknownTypeNeverFiresAndStaysArmed) {
    // Points, game over and the long time step below would satisfy the correctly spelled types, so
    // a comparison that ignored case or accepted a prefix would show up as firing.
    QVPScoreStore::getWorldScores("").points.current = 5000;
    hud();
    harness.world()->handleGameOver(true);
    for (const char* type : {"kGameover", "", "kScore", "kTimeOut"}) {
        QVPObjectEventObserver* unknown = observer(model(type));
        EXPECT_EQ(examine(*unknown, 1000).first, QVPObjectEventObserver::kNothing) << type;
        EXPECT_TRUE(unknown->isArmed()) << type;
    }
}

TEST_F(QVPObjectEventObserverTest, UntrustedLimitsNeverFireAndZeroFiresAtOnce) {
    const auto limited = model("kScoreGlobalBestPoints");
    for (const float limit : {kNaN, 1e30f, std::numeric_limits<float>::infinity()}) {
        limited->attribute<QVAttributeFloat>("Limit Number")->setValue(limit, true);
        // The score is the largest a count can hold, so a limit that was clamped to the integer
        // range would be reached and would fire.
        QVPScoreStore::getWorldScores("").points.best = std::numeric_limits<int32_t>::max();
        EXPECT_EQ(examine(*observer(limited)).first, QVPObjectEventObserver::kNothing) << limit;
    }
    // A cleared score of 0 reaches a limit of 0, because the comparison includes equality.
    limited->attribute<QVAttributeFloat>("Limit Number")->setValue(0, true);
    QVPScoreStore::clear();
    EXPECT_EQ(examine(*observer(limited)).first, QVPObjectEventObserver::kFired);

    const auto second = model("kSecondPlay");
    // The play count is still close to zero, so firing here would mean that the unusable number
    // had turned into a small or negative one.
    for (const float plays : {kNaN, 1e30f}) {
        setPlays(*second, plays);
        EXPECT_EQ(examine(*observer(second)).first, QVPObjectEventObserver::kNothing) << plays;
    }
}

// Placed on the heads-up screen, the observer runs with the screen and
// leaves it through its port once.
TEST_F(QVPObjectEventObserverTest, AGameOverObserverOnTheHeadsUpScreenLeadsToItsScreenOnce) {
    const auto gameOver = model("kGameOver", "Game Over");
    // The model goes onto the screen before the world is entered. Its name equals the port given
    // to the new screen on the next line, and that is what connects the two.
    castModel<QVModelScreen>(harness.hudNode()->getScreen())->addChild(gameOver, true);
    harness.addUiScreen("Game Over Screen", "Game Over");
    ASSERT_TRUE(harness.enter());
    // A few frames without a game over show that the observer's presence alone does not change the
    // screen.
    harness.tick(5);
    EXPECT_EQ(QVPScreenController::shared().getCurrentUiScreenName(), WorldHarness::kHudKey);

    harness.world()->handleGameOver(true);
    testing::internal::CaptureStderr();
    harness.tick(5);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(QVPScreenController::shared().getCurrentUiScreenName(), "Game Over Screen");
    EXPECT_TRUE(harness.world()->isPauseRequested());
    size_t lines = 0;
    // The search resumes one character after each hit and so counts the lines. Examined by hand
    // the observer would fire again on a second frame, so a single line over five ticks shows that
    // the screen stops after the first.
    for (size_t at = log.find("Got Game OVER"); at != std::string::npos; at = log.find("Got Game OVER", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u);
}

TEST_F(QVPObjectEventObserverTest, ATimeoutObserverOnTheNextScreenLeadsOnAfterItsTime) {
    const auto gameOverNode = harness.addUiScreen("Game Over Screen", "Game Over");
    const auto atOnce = model("kTimeout", "Game Over");
    atOnce->attribute<QVAttributeUInt>("Time")->setValue(0, true);
    castModel<QVModelScreen>(harness.hudNode()->getScreen())->addChild(atOnce, true);
    const auto menuNode = ScreenGraph::node<QVNodeUI>("Menu");
    // The menu is linked from the game-over screen and not from the heads-up one, so it is reached
    // through two observers in turn: the immediate one, then the one of 500 milliseconds.
    ScreenGraph::link(*gameOverNode, "Menu", *menuNode);
    const auto timeout = model("kTimeout", "Menu");
    timeout->attribute<QVAttributeUInt>("Time")->setValue(500, true);
    castModel<QVModelScreen>(gameOverNode->getScreen())->addChild(timeout, true);
    ASSERT_TRUE(harness.enter());
    harness.tick(3);
    ASSERT_EQ(QVPScreenController::shared().getCurrentUiScreenName(), "Game Over Screen");
    // With ticks of a sixtieth of a second, 500 milliseconds take 30 of them. At most 28 have
    // passed on this screen by now, and the ten that follow go beyond the limit.
    harness.tick(25);
    EXPECT_EQ(QVPScreenController::shared().getCurrentUiScreenName(), "Game Over Screen");
    harness.tick(10);
    EXPECT_EQ(QVPScreenController::shared().getCurrentUiScreenName(), "Menu");
}

}  // namespace
