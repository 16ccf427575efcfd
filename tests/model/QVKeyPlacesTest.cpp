/*
 * Tests an index from key ids to the places added under them, where one id may have several
 * places. reset receives the number of entries to come, add fills them in, and forEachPlace visits
 * the places of one id.
 */
#include "model/QVKeyPlaces.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr uint32_t kNoKey = 0xFFFFFFFFu;

std::vector<uint32_t> placesOf(const QVKeyPlaces& places, uint32_t keyId) {
    std::vector<uint32_t> found;
    places.forEachPlace(keyId, [&](uint32_t place) { found.push_back(place); });
    return found;
}

TEST(QVKeyPlacesTest, EachKeyIdGivesThePlacesAddedUnderIt) {
    QVKeyPlaces places(kNoKey);
    // Key 7 is interleaved with others, and its places must still come back in the order added: 0,
    // 2, 5. The ids 0 and 1u << 31 are ordinary keys.
    const std::vector<std::pair<uint32_t, uint32_t>> added = {{7, 0}, {3, 1}, {7, 2}, {0, 3}, {1u << 31, 4}, {7, 5}};
    places.reset(added.size());
    for (const auto& [keyId, place] : added) {
        places.add(keyId, place);
    }
    EXPECT_THAT(placesOf(places, 7), ElementsAre(0, 2, 5));
    EXPECT_THAT(placesOf(places, 3), ElementsAre(1));
    EXPECT_THAT(placesOf(places, 0), ElementsAre(3));
    EXPECT_THAT(placesOf(places, 1u << 31), ElementsAre(4));
    EXPECT_THAT(placesOf(places, 8), IsEmpty());
    // The id given to the constructor stands for no key and finds nothing.
    EXPECT_THAT(placesOf(places, kNoKey), IsEmpty());
}

TEST(QVKeyPlacesTest, ATableSizedForManyFindsThemAllAndAResetForgetsThem) {
    QVKeyPlaces places(kNoKey);
    // Looking up before the first reset is allowed and finds nothing.
    EXPECT_THAT(placesOf(places, 1), IsEmpty());
    places.reset(1000);
    for (uint32_t place = 0; place < 1000; ++place) {
        // Multiples of 64 share their six lowest bits, which makes crowding likely in a table that
        // picks slots by low bits.
        places.add(place * 64, place);
    }
    for (uint32_t place = 0; place < 1000; ++place) {
        EXPECT_THAT(placesOf(places, place * 64), ElementsAre(place));
    }
    places.reset(0);
    EXPECT_THAT(placesOf(places, 64), IsEmpty());
}

}  // namespace
