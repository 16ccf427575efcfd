/*
 * Checks the static table that maps lock ids to flags, where true means locked. Tests change flags
 * through the references the table hands out, turn the table into text and back, and watch the
 * listeners that run after each load. Since the table is shared by the whole process, the fixture
 * empties it before and after each test.
 */
#include "player/QVPLockStateTable.h"

#include "CCObject.h"

#include "SavedItems.h"

#include <gmock/gmock.h>

#include <set>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class QVPLockStateTableTest : public testing::Test {
protected:
    QVPLockStateTableTest() { QVPLockStateTable::clear(); }
    ~QVPLockStateTableTest() override {
        // The listeners capture the fixture's this, so they must be gone before the fixture is
        // destroyed; a later load would otherwise call into freed memory.
        for (const cocos2d::CCObject& owner : owners) {
            QVPLockStateTable::removeListeners(&owner);
        }
        QVPLockStateTable::clear();
    }

    // Asking creates the entry if the id is new, so this helper also changes what the next save
    // writes.
    static bool locked(const std::string& lockId) { return QVPLockStateTable::getLockFlag(lockId); }

    cocos2d::CCObject owners[3];
    std::vector<int> calls;
};

TEST_F(QVPLockStateTableTest, ANewIdStartsLockedAndItsFlagKeepsItsAddress) {
    bool& flag = QVPLockStateTable::getLockFlag("Level 2");
    EXPECT_TRUE(flag);
    flag = false;
    // A hundred further ids make the table grow, which would move the flag if entries were stored
    // by value in a growing array.
    for (int i = 0; i < 100; ++i) {
        QVPLockStateTable::getLockFlag("Other " + std::to_string(i));
    }
    EXPECT_EQ(&QVPLockStateTable::getLockFlag("Level 2"), &flag);
    EXPECT_FALSE(QVPLockStateTable::getLockFlag("Level 2"));
}

TEST_F(QVPLockStateTableTest, LockStatesAreReadAndSavedAsIdAndFlag) {
    const struct {
        const char* text;
        std::set<std::string> saved;
    } cases[] = {
        {"a:1;b:0", {"a:1", "b:0"}},
        {"b", {"b:0"}},
        {"b:x;;c:", {"b:0", "c:0"}},
        {"a:0;a:1", {"a:0"}},
        {":1", {":1"}},
        {"Level 1: Forest:0", {"Level 1: Forest:0"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // Each load replaces the previous case's ids. A missing or unreadable flag counts as 0,
        // the first of two equal ids wins, and the last colon separates id from flag.
        QVPLockStateTable::loadLockStates(c.text);
        EXPECT_EQ(itemsOf(QVPLockStateTable::saveLockStates()), c.saved) << c.text;
    }
    QVPLockStateTable::loadLockStates("a:1;b:0");
    EXPECT_TRUE(locked("a"));
    EXPECT_FALSE(locked("b"));
}

TEST_F(QVPLockStateTableTest, AnIdNeverSavedIsSavedLockedOnceAskedFor) {
    QVPLockStateTable::loadLockStates("");
    EXPECT_TRUE(locked("new"));
    EXPECT_EQ(QVPLockStateTable::saveLockStates(), "new:1");
}

TEST_F(QVPLockStateTableTest, AnIdHoldingASemicolonIsNotSavedAsAnotherId) {
    // Written out, this would be "x;secret:0", which reads back as the two items "x" and
    // "secret:0".
    QVPLockStateTable::getLockFlag("x;secret") = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(QVPLockStateTable::saveLockStates(), "");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("x;secret"));
}

TEST_F(QVPLockStateTableTest, AHeldFlagIsTheSameEntryAfterEmptyingAndReloading) {
    bool* held = &QVPLockStateTable::getLockFlag("door");
    *held = false;
    // Clearing relocks the entry and leaves it out of the save, but keeps it in place so that held
    // pointers stay valid.
    QVPLockStateTable::clear();
    EXPECT_TRUE(*held);
    EXPECT_EQ(QVPLockStateTable::saveLockStates(), "");
    QVPLockStateTable::loadLockStates("door:0");
    EXPECT_FALSE(*held);
    EXPECT_EQ(&QVPLockStateTable::getLockFlag("door"), held);
}

TEST_F(QVPLockStateTableTest, EveryLoadRunsEachListenerOnceInOrder) {
    QVPLockStateTable::addListener(&owners[0], [this] { calls.push_back(0); });
    QVPLockStateTable::addListener(&owners[1], [this] { calls.push_back(1); });
    QVPLockStateTable::loadLockStates("");
    QVPLockStateTable::loadLockStates("a:1");
    EXPECT_THAT(calls, ElementsAre(0, 1, 0, 1));
    QVPLockStateTable::removeListeners(&owners[0]);
    QVPLockStateTable::runListeners();
    EXPECT_THAT(calls, ElementsAre(0, 1, 0, 1, 1));
}

TEST_F(QVPLockStateTableTest, AListenerMayRemoveItselfOrALaterOneAndAddOthers) {
    // The lambda goes on using its captured this after removing itself, so the running function
    // has to stay alive until it returns. Owner 1 is removed before its turn and is skipped; owner
    // 2 is added during the pass and waits for the next one, giving 0 and then 0, 2.
    QVPLockStateTable::addListener(&owners[0], [this] {
        calls.push_back(0);
        QVPLockStateTable::removeListeners(&owners[0]);
        QVPLockStateTable::removeListeners(&owners[1]);
        QVPLockStateTable::addListener(&owners[2], [this] { calls.push_back(2); });
    });
    QVPLockStateTable::addListener(&owners[1], [this] { calls.push_back(1); });
    QVPLockStateTable::runListeners();
    EXPECT_THAT(calls, ElementsAre(0));
    QVPLockStateTable::runListeners();
    EXPECT_THAT(calls, ElementsAre(0, 2));
}

} // namespace
