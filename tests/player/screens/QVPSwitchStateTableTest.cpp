/*
 * Checks a static table that keeps a bool for each switch's model. getState() takes a fallback,
 * returned when the model has no entry; the table outlives a test, so the fixture clears it.
 */
#include "player/screens/QVPSwitchStateTable.h"

#include "support/model/ModelTest.h"

namespace {

class QVPSwitchStateTableTest : public ModelTest {
protected:
    ~QVPSwitchStateTableTest() override { QVPSwitchStateTable::clear(); }
};

TEST_F(QVPSwitchStateTableTest, KeepsEachSwitchsStateUntilClearedAndInvertsThemAll) {
    const auto on = TestModelPlain::create();
    const auto off = TestModelPlain::create();
    const auto unknown = TestModelPlain::create();
    QVPSwitchStateTable::setState(*on, true);
    QVPSwitchStateTable::setState(*off, true);
    QVPSwitchStateTable::setState(*off, false);
    // The fallback is the opposite of the stored state, so a lost entry would show.
    EXPECT_TRUE(QVPSwitchStateTable::getState(*on, false));
    EXPECT_FALSE(QVPSwitchStateTable::getState(*off, true));
    EXPECT_TRUE(QVPSwitchStateTable::getState(*unknown, true));
    EXPECT_FALSE(QVPSwitchStateTable::getState(*unknown, false));

    QVPSwitchStateTable::invertAll();
    EXPECT_FALSE(QVPSwitchStateTable::getState(*on, true));
    EXPECT_TRUE(QVPSwitchStateTable::getState(*off, false));
    // Only stored entries are flipped; a model without one still gives its fallback.
    EXPECT_TRUE(QVPSwitchStateTable::getState(*unknown, true));

    QVPSwitchStateTable::clear();
    EXPECT_TRUE(QVPSwitchStateTable::getState(*on, true));
    EXPECT_FALSE(QVPSwitchStateTable::getState(*off, false));
}

}  // namespace
