#include "player/QVPLockStateTable.h"

#include <gtest/gtest.h>

namespace {

TEST(QVPLockStateTableTest, ANewIdStartsLockedAndItsFlagKeepsItsAddress) {
    bool& flag = QVPLockStateTable::getLockFlag("Level 2");
    EXPECT_TRUE(flag);
    flag = false;
    for (int i = 0; i < 100; ++i) {
        QVPLockStateTable::getLockFlag("Other " + std::to_string(i));
    }
    EXPECT_EQ(&QVPLockStateTable::getLockFlag("Level 2"), &flag);
    EXPECT_FALSE(QVPLockStateTable::getLockFlag("Level 2"));
}

}  // namespace
