/*
 * Seeds one shared coin record per table row, makes a single payment, and checks the returned
 * flag, both counters and the snapshot.
 */
#include "player/QVPCoins.h"

#include "player/QVPScoreStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(QVPCoinsTest, PaysATruncatedPriceFromTheGlobalTotalAndRefusesPricesThatAreNoNumber) {
    const float inf = std::numeric_limits<float>::infinity();
    // 29.9 is cut to 29, so 30 leaves 1, and current drops from 10 to that new total. 30.5 against
    // 30 is refused, so the comparison uses the uncut price. A negative price adds to the total
    // and stops at INT_MAX.
    const struct {
        float price;
        int32_t total, current;
        bool paid;
        int32_t totalAfter, currentAfter;
    } cases[] = {
        {30, 30, 35, true, 0, 0},           {30, 29, 29, false, 29, 29},     {29.9f, 30, 10, true, 1, 1},
        {-5, 10, 10, true, 15, 10},         {std::nanf(""), 10, 10, false, 10, 10},
        {inf, 10, 10, false, 10, 10},       {-inf, 10, 10, false, 10, 10},
        {-1e30f, 10, 10, true, INT_MAX, 10}, {1e30f, INT_MAX, 0, false, INT_MAX, 0},
        {30.5f, 30, 30, false, 30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        // Without this, the snapshot of an earlier paid row would spoil the null check.
        QVPScoreStore::clear();
        QVPScoreRecord<int32_t>& coins = QVPScoreStore::getWorldScores("").coins;
        coins.total = c.total;
        coins.current = c.current;
        EXPECT_EQ(QVPCoins::spendCoins(c.price), c.paid);
        EXPECT_EQ(coins.total, c.totalAfter);
        EXPECT_EQ(coins.current, c.currentAfter);
        EXPECT_EQ(coins.snapshot != nullptr, c.paid);
        if (coins.snapshot) {
            EXPECT_EQ(coins.snapshot->current, c.currentAfter);
        }
    }
    QVPScoreStore::clear();
}

}  // namespace
