/*
 * Checks the score records and the static store that keeps one set of distance, points and coins
 * per world. Gains go into a world's records, the store writes them as text, and loading that text
 * rebuilds them. The empty name stands for the global record, saved under a name of its own. The
 * store outlives a test, so the fixture clears it on both sides.
 */
#include "player/QVPScoreStore.h"

#include "SavedItems.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <set>

using ::testing::HasSubstr;

namespace {

class QVPScoreStoreTest : public testing::Test {
protected:
    QVPScoreStoreTest() { QVPScoreStore::clear(); }
    ~QVPScoreStoreTest() override { QVPScoreStore::clear(); }

    // Asking for an unknown name creates that world, and the reference allows a test to change the
    // stored record directly.
    static QVPWorldScores& world(const std::string& name) { return QVPScoreStore::getWorldScores(name); }
};

TEST_F(QVPScoreStoreTest, AGainRaisesCurrentAndTotalAndBestFollowsTheRun) {
    QVPScoreRecord<int32_t> coins;
    coins.add(5);
    // Setting current to 0 plays the start of a new run: the next gain of 3 gives current 3 and
    // total 8, while best stays at the 5 of the first run.
    coins.current = 0;
    coins.add(3);
    EXPECT_EQ(coins.current, 3);
    EXPECT_EQ(coins.total, 8);
    EXPECT_EQ(coins.best, 5);
    // Both sums would pass the 32-bit limit (3 and 8 plus INT_MAX), so they stop at INT_MAX.
    coins.add(INT_MAX);
    EXPECT_EQ(coins.current, INT_MAX);
    EXPECT_EQ(coins.total, INT_MAX);

    QVPScoreRecord<float> distance;
    distance.add(2.5f);
    // A gain that is not finite is ignored; added once, it would spoil the sums for good.
    distance.add(NAN);
    distance.add(INFINITY);
    EXPECT_EQ(distance.current, 2.5f);
    EXPECT_EQ(distance.total, 2.5f);
}

TEST_F(QVPScoreStoreTest, ARecordCopiesItsSnapshotDeeply) {
    QVPScoreRecord<float> record;
    record.snapshot = std::make_unique<QVPScoreRecord<float>>();
    record.snapshot->current = 4;
    // The snapshot is held by a unique_ptr, so the copy needs an object of its own, or the 9 below
    // would show up in the original.
    QVPScoreRecord<float> copy = record;
    copy.snapshot->current = 9;
    EXPECT_EQ(record.snapshot->current, 4);
    copy = QVPScoreRecord<float>();
    EXPECT_EQ(copy.snapshot, nullptr);
}

TEST_F(QVPScoreStoreTest, TheStoreSavesEachWorldAsBestTotalAndSnapshot) {
    EXPECT_EQ(QVPScoreStore::saveScores(), "");
    QVPWorldScores& global = world("");
    global.distance.best = 1.5f;
    global.distance.total = 3;
    global.points.best = 2;
    global.points.total = 5;
    global.coins.total = 7;
    // Each record is written as best, total and a snapshot flag: "1.5 3 0" is distance, "2 5 0"
    // points and "0 7 0" coins.
    EXPECT_EQ(QVPScoreStore::saveScores(), "<qvp_score_global>:1.5 3 0 2 5 0 0 7 0");
    global.distance.snapshot = std::make_unique<QVPScoreRecord<float>>();
    global.distance.snapshot->current = 2;
    global.distance.snapshot->best = 4;
    global.distance.snapshot->total = 8;
    // A flag of 1 is followed by the snapshot's current, best and total, here 2 4 8, so the points
    // begin three numbers later than before.
    EXPECT_EQ(QVPScoreStore::saveScores(), "<qvp_score_global>:1.5 3 1 2 4 8 2 5 0 0 7 0");
    global.distance.best = NAN;
    EXPECT_EQ(QVPScoreStore::saveScores(), "<qvp_score_global>:0 3 1 2 4 8 2 5 0 0 7 0");
}

TEST_F(QVPScoreStoreTest, SavedTextsAreReadInTheirFormat) {
    const struct {
        const char* version;
        const char* text;
        float distanceBest;
        float distanceTotal;
        int32_t pointsBest;
        int32_t pointsTotal;
        int32_t coinsBest;
        int32_t coinsTotal;
    } cases[] = {
        {"", "A:10 20 1 2 3 4", 10, 20, 1, 2, 3, 4},
        {"", "A:10 20 0 1 2 0 3 4 0", 10, 20, 1, 2, 3, 4},
        {"1.0", "A:12.5 250 0 40 300 0 3 17 0", 12.5f, 250, 40, 300, 3, 17},
        {"1.0", "A:10 20", 10, 20, 0, 0, 0, 0},
        {"1.0", "A:10 x 0 1 2 0 3 4 0", 10, 0, 0, 0, 0, 0},
        {"1.0", "A:nan 20 0 1 2 0 3 4 0", 0, 20, 1, 2, 3, 4},
        {"1.0", "A:1 2 0 99999999999 +99999999999 0 3 4 0", 1, 2, INT_MAX, INT_MAX, 3, 4},
        {"1.0", "A:1 2 0 1 2 0 3 4 0;A:9 9 0 9 9 0 9 9 0", 1, 2, 1, 2, 3, 4},
        {"1.0", ":9 9 0 9 9 0 9 9 0;A:1 2 0 1 2 0 3 4 0", 1, 2, 1, 2, 3, 4},
    };
    // With an empty version, six numbers are best and total for each record, while nine include
    // the snapshot flags. A short text or a bad number leaves the rest at 0. A second item for the
    // same world, and an item without a name, are ignored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QVPScoreStore::loadScores(c.version, c.text, true);
        // The ignored items in the last two cases hold nines, so ":9" would appear in the saved
        // text if one had been taken.
        EXPECT_EQ(QVPScoreStore::saveScores().find(":9"), std::string::npos);
        const QVPWorldScores& a = world("A");
        EXPECT_EQ(a.distance.best, c.distanceBest);
        EXPECT_EQ(a.distance.total, c.distanceTotal);
        EXPECT_EQ(a.points.best, c.pointsBest);
        EXPECT_EQ(a.points.total, c.pointsTotal);
        EXPECT_EQ(a.coins.best, c.coinsBest);
        EXPECT_EQ(a.coins.total, c.coinsTotal);
        EXPECT_EQ(a.coins.current, 0);
    }
}

TEST_F(QVPScoreStoreTest, SnapshotsAreReadBackAndABrokenNumberEndsTheItem) {
    // Distance reads best 1, total 2, flag 1 and snapshot 3 4 5. Points read 6 7, flag 1 and 8 9,
    // then x ends the item: the snapshot's total stays 0 and the coins are not read.
    QVPScoreStore::loadScores("1", "A:1 2 1 3 4 5 6 7 1 8 9 x 0 0 0", true);
    const QVPWorldScores& a = world("A");
    ASSERT_NE(a.distance.snapshot, nullptr);
    EXPECT_EQ(a.distance.snapshot->current, 3);
    EXPECT_EQ(a.distance.snapshot->total, 5);
    ASSERT_NE(a.points.snapshot, nullptr);
    EXPECT_EQ(a.points.snapshot->current, 8);
    EXPECT_EQ(a.points.snapshot->best, 9);
    EXPECT_EQ(a.points.snapshot->total, 0);
    EXPECT_EQ(a.coins.snapshot, nullptr);
}

TEST_F(QVPScoreStoreTest, NamesWithColonsRoundTripAndNamesWithSemicolonsAreLeftOut) {
    world("Level 1: Forest").coins.add(3);
    world("Bad;Name").coins.add(4);
    world("").points.add(1);
    testing::internal::CaptureStderr();
    const std::string saved = QVPScoreStore::saveScores();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("Bad;Name"));
    // The items are compared as a set, so the order in which the store writes its worlds does not
    // matter.
    EXPECT_EQ(itemsOf(saved), (std::set<std::string>{"Level 1: Forest:0 0 0 0 0 0 3 3 0",
                                                     "<qvp_score_global>:0 0 0 1 1 0 0 0 0"}));
    QVPScoreStore::loadScores("1", saved, true);
    EXPECT_EQ(world("Level 1: Forest").coins.total, 3);
    EXPECT_EQ(itemsOf(QVPScoreStore::saveScores()), itemsOf(saved));
}

TEST_F(QVPScoreStoreTest, LoadingDuringARunKeepsTheRunsCurrentValues) {
    world("A").coins.add(5);
    // The last argument says whether the current values are reset. With false the run keeps its 5,
    // and best and total stay 5 as well, above the saved 3 and 4.
    QVPScoreStore::loadScores("1", "A:0 0 0 0 0 0 3 4 0", false);
    EXPECT_EQ(world("A").coins.current, 5);
    EXPECT_EQ(world("A").coins.best, 5);
    EXPECT_EQ(world("A").coins.total, 5);

    QVPScoreStore::loadScores("1", "A:0 0 0 0 0 0 3 4 0", true);
    EXPECT_EQ(world("A").coins.current, 0);
    EXPECT_EQ(world("A").coins.best, 3);
    // An empty text leaves no world to save, although A had a best of 3 and the current values
    // were not to be reset.
    QVPScoreStore::loadScores("", "", false);
    EXPECT_EQ(QVPScoreStore::saveScores(), "");
}

TEST_F(QVPScoreStoreTest, SessionSumsLeaveTheGlobalRecordOut) {
    world("").coins.add(100);
    world("A").coins.add(2);
    world("B").coins.add(3);
    world("A").distance.add(1.5f);
    world("A").points.add(7);
    // A and B give 2 + 3 = 5; the 100 of the global record would otherwise be counted on top of
    // the worlds.
    EXPECT_EQ(QVPScoreStore::getSessionCoins(), 5);
    EXPECT_EQ(QVPScoreStore::getSessionPoints(), 7);
    EXPECT_EQ(QVPScoreStore::getSessionDistance(), 1.5f);
    EXPECT_EQ(&QVPScoreStore::getCurrentWorldScores(), &world(""));
}

TEST_F(QVPScoreStoreTest, ResettingTheRunZeroesCurrentAndTheSnapshotsCurrentOnly) {
    world("A").coins.add(4);
    world("").points.add(6);
    // With the last flag false only the run is reset: totals and bests stay, and each record named
    // by the flags has a snapshot afterwards, even distance, which gained nothing.
    QVPScoreStore::resetWorldScores(true, true, true, false);
    for (const char* name : {"A", ""}) {
        const QVPWorldScores& scores = world(name);
        EXPECT_EQ(scores.coins.current, 0);
        ASSERT_NE(scores.coins.snapshot, nullptr);
        EXPECT_EQ(scores.coins.snapshot->current, 0);
        ASSERT_NE(scores.distance.snapshot, nullptr);
    }
    EXPECT_EQ(world("A").coins.total, 4);
    EXPECT_EQ(world("").points.best, 6);
    // This call names just the points and has the last flag set, so their best goes to 0 while A's
    // coins keep their total of 4.
    QVPScoreStore::resetWorldScores(false, true, false, true);
    EXPECT_EQ(world("").points.best, 0);
    EXPECT_EQ(world("A").coins.total, 4);
}

TEST_F(QVPScoreStoreTest, ASnapshotKeepsTheCurrentValuesForARestart) {
    QVPWorldScores& a = world("A");
    // Restoring with no snapshot taken must do no harm, as the sums below start from 0.
    a.restoreSnapshot();
    a.coins.add(3);
    a.distance.add(2);
    a.takeSnapshot();
    a.coins.add(5);
    // Current goes from 8 back to the 3 held at the snapshot, but the total keeps 3 + 5 = 8: a
    // restart does not take back what was earned.
    a.restoreSnapshot();
    EXPECT_EQ(a.coins.current, 3);
    EXPECT_EQ(a.distance.current, 2);
    EXPECT_EQ(a.coins.total, 8);
}

} // namespace
