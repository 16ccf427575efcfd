/*
 * Checks how a user id becomes a seed, the seed a 64-byte key, and the key, XORed over the pack's
 * bytes, a table from key name to number. The first two tests compare with fixed numbers. The
 * later ones make their input with the same key function or the scrambler, so a change to the key
 * itself shows up in the fixed numbers.
 */
#include "model/store/QVKeysPack.h"
#include "QVPackageSecrets.h"
#include "packagewriter/QVTestScrambler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SeedCase {
    const char* userId;
    std::uint32_t seed;
};

TEST(QVKeysPack, SeedIsTheLeadingNumberOrElseTheCrc32OfTheText) {
    const SeedCase cases[] = {
        {"12345", 12345},    // a number
        {"12345abc", 12345}, // reading stops at the first non-digit
        {" 7", 7},           // leading white space is skipped
        {"abc", 0x352441C2}, // no number: CRC-32 of "abc"
        {"000", 0x22B53ADD}, // the number 0: CRC-32 of "000"
        {"", 0},             // CRC-32 of nothing is 0
    };
    for (const SeedCase& c : cases)
        EXPECT_EQ(keysPackSeed(c.userId), c.seed) << '"' << c.userId << '"';
}

// The key without the configured table is the low bytes of the standard
// MT19937 sequence for the seed; these are its first 16 for two seeds.
TEST(QVKeysPack, KeyIsTheMersenneTwisterLowBytesOverTheKeyTable) {
    const unsigned char seed12345[16] = {0xe2, 0xe5, 0x1d, 0x81, 0xa4, 0xa9, 0xfe, 0x7e,
                                         0x65, 0x22, 0x1d, 0x01, 0x76, 0x71, 0x3b, 0x8e};
    const unsigned char seed0[16] = {0xac, 0x2f, 0x75, 0xc0, 0x43, 0xfb, 0xc3, 0x67,
                                     0x09, 0xd3, 0x15, 0xf2, 0x24, 0x57, 0x46, 0xd8};
    const QVKeysPackKey number = makeKeysPackKey("12345abc");
    // No number in this id, so the seed is the CRC-32 of nothing, 0, the one seed0 belongs to.
    const QVKeysPackKey empty = makeKeysPackKey("");
    for (int j = 0; j < 16; ++j) {
        // XOR undoes itself, so applying the table again takes it out of the key, and the expected
        // bytes hold whatever table is configured.
        EXPECT_EQ(number[j] ^ kKeysPackTable[j], seed12345[j]) << j;
        EXPECT_EQ(empty[j] ^ kKeysPackTable[j], seed0[j]) << j;
    }
    EXPECT_EQ(makeKeysPackKey("12345"), number);
    EXPECT_NE(makeKeysPackKey("12346"), number);
}

TEST(QVKeysPack, KeyRepeatsEvery64Bytes) {
    // Zero bytes XORed with the key give the key itself; 130 is two turns of 64 and two bytes of a
    // third, so byte 128 must equal key byte 0.
    const std::vector<unsigned char> zeros(130, 0);
    const std::string text = descrambleKeysPack(zeros.data(), zeros.size(), "42");
    const QVKeysPackKey key = makeKeysPackKey("42");
    ASSERT_EQ(text.size(), 130u);
    for (std::size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(text[i]), key[i % 64]) << i;
}

std::unordered_map<std::string, std::uint32_t> tableOf(const std::string& text, const std::string& userId) {
    const QVKeysPackKey key = makeKeysPackKey(userId);
    // Its size before a push is the index of the byte being made, which picks the key byte;
    // readKeysPack undoes this with the same XOR.
    std::vector<unsigned char> bytes;
    for (char c : text)
        bytes.push_back(static_cast<unsigned char>(c) ^ key[bytes.size() % 64]);
    return readKeysPack(bytes.data(), bytes.size(), userId);
}

TEST(QVKeysPack, NumbersNonEmptyLinesAndRepeatsKeepTheirFirstNumber) {
    using Table = std::unordered_map<std::string, std::uint32_t>;
    EXPECT_EQ(tableOf("id\n\nvalue\nid", "1"), (Table{{"id", 0}, {"value", 1}}));
    // The repeated id uses up number 2 without being entered under it, so Class Name gets 3; the
    // empty line above uses up none.
    EXPECT_EQ(tableOf("id\nvalue\nid\nClass Name\n", "1"),
              (Table{{"id", 0}, {"value", 1}, {"Class Name", 3}}));
    EXPECT_EQ(tableOf("id\r\nvalue", "1"), (Table{{"id\r", 0}, {"value", 1}}));
    EXPECT_EQ(tableOf("\n\n", "1"), Table{});
    EXPECT_EQ(readKeysPack(nullptr, 0, "1"), Table{});
}

TEST(QVKeysPack, ReadsWhatTheScramblerWrote) {
    const std::vector<std::string> names = {"id", "Class Name", "value", "User ID", "Last ID"};
    const std::vector<unsigned char> bytes = scrambleKeysPack(names, "987654");
    const auto table = readKeysPack(bytes.data(), bytes.size(), "987654");
    ASSERT_EQ(table.size(), names.size());
    for (std::uint32_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(table.at(names[i]), i);

    // Another last digit is another seed, so the same bytes come out as different text.
    const auto wrong = readKeysPack(bytes.data(), bytes.size(), "987655");
    EXPECT_EQ(wrong.count("id"), 0u);
}

} // namespace
