/*
 * Checks the text form of the checkpoint store and how long its entries live. The store is static,
 * so the fixture empties it before and after each test. Text enters through loadCheckpoints and
 * leaves through saveCheckpoints, while references from getCheckpoint stay usable in between.
 */
#include "player/QVPCheckpointStore.h"

#include <gtest/gtest.h>

namespace {

class QVPCheckpointStoreTest : public testing::Test {
protected:
    QVPCheckpointStoreTest() { QVPCheckpointStore::clear(); }
    ~QVPCheckpointStoreTest() override { QVPCheckpointStore::clear(); }
};

TEST_F(QVPCheckpointStoreTest, ACheckpointIsSavedAsSixNumbersAndReadBack) {
    EXPECT_EQ(QVPCheckpointStore::saveCheckpoints(), "");
    QVPCheckpointStore::loadCheckpoints("World 1:120.5 64 -30 0 2400 17");
    const QVPCheckpoint& checkpoint = QVPCheckpointStore::getCheckpoint("World 1");
    EXPECT_EQ(checkpoint.position.x, 120.5f);
    EXPECT_EQ(checkpoint.position.y, 64);
    EXPECT_EQ(checkpoint.cameraPosition.x, -30);
    EXPECT_EQ(checkpoint.distance, 2400);
    EXPECT_EQ(checkpoint.sectionId, 17);
    EXPECT_EQ(QVPCheckpointStore::saveCheckpoints(), "World 1:120.5 64 -30 0 2400 17");
}

TEST_F(QVPCheckpointStoreTest, MissingOrBrokenNumbersKeepTheirDefaults) {
    // A missing section becomes -1 and other missing numbers 0. "nan" yields 0 and reading goes
    // on, but "x" ends it, so the 5 and 6 behind it are lost. Too large a section is capped at
    // 2147483647. The name may contain a colon, the first of two equal names wins, and an empty
    // name is dropped.
    const struct {
        const char* text;
        const char* saved;
    } cases[] = {
        {"World 1:1 2 3 4 5", "World 1:1 2 3 4 5 -1"},
        {"World 1:1 nan 3 x 5 6", "World 1:1 0 3 0 0 -1"},
        {"World 1", "World 1:0 0 0 0 0 -1"},
        {"A: Forest:1 2 3 4 5 99999999999", "A: Forest:1 2 3 4 5 2147483647"},
        {"W:1 1 1 1 1 1;W:2 2 2 2 2 2;:3 3 3 3 3 3", "W:1 1 1 1 1 1"},
    };
    for (const auto& c : cases) {
        QVPCheckpointStore::loadCheckpoints(c.text);
        EXPECT_EQ(QVPCheckpointStore::saveCheckpoints(), c.saved) << c.text;
    }
}

TEST_F(QVPCheckpointStoreTest, WithoutACurrentWorldThereIsNoCheckpointAndNoneIsMade) {
    EXPECT_EQ(QVPCheckpointStore::getCurrentCheckpoint(), nullptr);
    EXPECT_EQ(QVPCheckpointStore::saveCheckpoints(), "");
}

TEST_F(QVPCheckpointStoreTest, AHeldCheckpointKeepsItsAddressAcrossReloadsAndEmptying) {
    QVPCheckpoint* held = &QVPCheckpointStore::getCheckpoint("W");
    held->sectionId = 4;
    QVPCheckpointStore::loadCheckpoints("Other:1 1 1 1 1 1");
    // W is absent from the new text, so its values return to the defaults and it is not saved, but
    // the object remains.
    EXPECT_EQ(held->sectionId, -1);
    EXPECT_EQ(QVPCheckpointStore::saveCheckpoints(), "Other:1 1 1 1 1 1");
    QVPCheckpointStore::loadCheckpoints("W:5 6 0 0 0 3");
    EXPECT_EQ(held->position.x, 5);
    EXPECT_EQ(held->sectionId, 3);
    QVPCheckpointStore::clear();
    EXPECT_EQ(held->position.x, 0);
    EXPECT_EQ(held->sectionId, -1);
    EXPECT_EQ(QVPCheckpointStore::saveCheckpoints(), "");
    // Asking for W again revives the same object, and from then on it is saved with its defaults.
    EXPECT_EQ(&QVPCheckpointStore::getCheckpoint("W"), held);
    EXPECT_EQ(QVPCheckpointStore::saveCheckpoints(), "W:0 0 0 0 0 -1");
}

} // namespace
