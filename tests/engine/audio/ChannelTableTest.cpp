/*
 * Checks the bookkeeping that ties mixer channels to playing instances, without opening an audio
 * device. The tests claim channels for instance ids, report a channel's end through passEnded, and
 * collect the ids of ended instances with takeFinished. The owns, release and setLoop calls name
 * both a channel and an instance, so an old id has no hold on a channel that was claimed again.
 */
#include "audio/ChannelTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using cocos2d::experimental::ChannelTable;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Stand-ins for decoded sounds; the table only hands them back.
Mix_Chunk* const soundA = reinterpret_cast<Mix_Chunk*>(0x10);
Mix_Chunk* const soundB = reinterpret_cast<Mix_Chunk*>(0x20);

} // namespace

TEST(ChannelTable, ClaimsFreeChannelsUntilAllAreTaken) {
    ChannelTable table(2);
    EXPECT_EQ(table.claim(7, soundA, false), 0);
    EXPECT_EQ(table.claim(8, soundB, false), 1);
    // Both channels are taken, so the claim gives -1 instead of pushing another instance out.
    EXPECT_EQ(table.claim(9, soundA, false), -1);
    EXPECT_FALSE(table.release(1, 7)); // channel 1 is not instance 7's
    EXPECT_TRUE(table.release(0, 7));
    EXPECT_EQ(table.claim(9, soundA, false), 0);
    EXPECT_TRUE(table.owns(0, 9));
    EXPECT_FALSE(table.owns(0, 7));
}

TEST(ChannelTable, EndedPassesFinishInOrderAndFreeTheirChannels) {
    ChannelTable table(3);
    table.claim(1, soundA, false);
    table.claim(2, soundA, false);
    table.claim(3, soundA, false);
    EXPECT_EQ(table.passEnded(2), nullptr);
    EXPECT_EQ(table.passEnded(0), nullptr);
    // Channel 2 ended before channel 0, so its instance 3 comes first. Taking the list empties it.
    EXPECT_THAT(table.takeFinished(), ElementsAre(3, 1));
    EXPECT_THAT(table.takeFinished(), IsEmpty());
    EXPECT_FALSE(table.owns(0, 1));
    EXPECT_TRUE(table.owns(1, 2));
}

TEST(ChannelTable, LoopingInstancePlaysAgainUntilItsLoopIsTurnedOff) {
    ChannelTable table(1);
    table.claim(5, soundB, true);
    // A looping channel answers its end with the chunk to play again, and its instance is not
    // reported as finished.
    EXPECT_EQ(table.passEnded(0), soundB);
    EXPECT_EQ(table.passEnded(0), soundB);
    EXPECT_THAT(table.takeFinished(), IsEmpty());

    table.setLoop(0, 5, false);
    EXPECT_EQ(table.passEnded(0), nullptr);
    EXPECT_THAT(table.takeFinished(), ElementsAre(5));
}

TEST(ChannelTable, ReleasedChannelsReportNoEnd) {
    ChannelTable table(2);
    table.claim(1, soundA, false);
    table.claim(2, soundA, true);
    table.release(0, 1);
    table.releaseAll();
    EXPECT_EQ(table.passEnded(0), nullptr);
    EXPECT_EQ(table.passEnded(1), nullptr);
    // releaseAll has already freed channel 1, so there is no instance left to report.
    table.finish(1);
    EXPECT_THAT(table.takeFinished(), IsEmpty());
}

TEST(ChannelTable, ChannelsOutsideTheTableAreIgnored) {
    ChannelTable table(1);
    table.claim(1, soundA, false);
    EXPECT_EQ(table.passEnded(-1), nullptr);
    EXPECT_EQ(table.passEnded(1), nullptr);
    table.finish(5);
    EXPECT_FALSE(table.owns(1, 1));
    EXPECT_FALSE(table.release(-1, 1));
    EXPECT_THAT(table.takeFinished(), IsEmpty());
}
