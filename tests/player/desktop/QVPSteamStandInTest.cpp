/*
 * Checks that QVPSteamStandIn::init reports failure and writes its line at once, by reading from
 * the other end of a pipe.
 */
#include "player/desktop/QVPSteamStandIn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

TEST(QVPSteamStandInTest, FailsToStartAndSaysSoAtOnceWithoutALineEnd) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    std::FILE* out = ::fdopen(ends[1], "w");
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(QVPSteamStandIn::init(out));
    // Read before the stream is closed: only a flushed line is there.
    char text[64] = {};
    // The read end does not block, so an unflushed line fails the length check below instead of
    // hanging the test.
    const ssize_t length = ::read(ends[0], text, sizeof text - 1);
    std::fclose(out);
    ::close(ends[0]);
    ASSERT_GT(length, 0);
    EXPECT_EQ(std::string(text, std::size_t(length)), "Steam Started: %b0");
}

} // namespace
