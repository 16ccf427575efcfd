/*
 * Checks how a map from numeric key ids to msgpack values is read and written by key name. The
 * fixture loads a name-to-id table into the static QVKeyDictionary before a test and clears it
 * afterwards, and the map's methods look names up there. Reading tests spell out msgpack bytes by
 * hand, wrap them in a PackRecord and call typed getters on its map. Writing tests fill a map
 * bound to the fixture's zone and inspect the stored objects or the packed bytes. A getter ends in
 * one of three ways: true with a value, false with the output untouched, or a msgpack::type_error.
 */
#include "model/QVPackMap.h"

#include "support/PackRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// A one-entry record {1: value}; key id 1 is "Speed".
PackRecord speedRecord(const std::string& valueBytes) {
    // 0x81 opens a msgpack map of one entry and 0x01 is its key, so valueBytes must hold exactly
    // one packed value: 05 gives 81 01 05, which is {1: 5}.
    return PackRecord(packBytes({0x81, 0x01}) + valueBytes);
}

class QVPackMapTest : public testing::Test {
protected:
    void SetUp() override {
        QVKeyDictionary::setKeys({{"Speed", 1}, {"Name", 2}, {"Ids", 3}, {"Nested", 4}, {"Tags", 5}});
    }
    void TearDown() override { QVKeyDictionary::clear(); }

    // Holds the memory of objects that the writing maps create, so it must outlive them. The maps
    // are locals of the test bodies and are gone before the fixture is.
    msgpack::zone zone;
};

// Runs one getter, given as a member pointer, on the key "Speed". An empty expected value demands
// an exception and not a false return, because the key is present and it is the value's type or
// range that does not fit. T is deduced from both the reader and the optional, so these two have
// to agree.
template <typename T>
void expectReads(const QVPackMap& map, bool (QVPackMap::*reader)(QVPackMap::KeyName, T&) const,
                 const std::optional<T>& expected, const char* label) {
    T out{};
    if (expected) {
        EXPECT_TRUE((map.*reader)("Speed", out)) << label;
        EXPECT_EQ(out, *expected) << label;
    } else {
        EXPECT_THROW((map.*reader)("Speed", out), msgpack::type_error) << label;
    }
}

// Four getters read the same packed value, and {} in a column stands for a type_error. Integers
// pass into int32, uint32 and float as long as the target's range holds them; the two float rows
// pass as float alone, the boolean as bool alone, and text and nil not at all.
TEST_F(QVPackMapTest, NumberReadersAcceptOnlyTheirTypesAndRanges) {
    struct Case {
        const char* label;
        std::string value;
        std::optional<int32_t> asInt;
        std::optional<uint32_t> asUInt;
        std::optional<float> asFloat;
        std::optional<bool> asBool;
    };
    // The rows sit on the edges of the ranges: ce 80 00 00 00 is 2147483648, one past the int32
    // maximum, so getInt throws where getUInt answers. The float column can be compared exactly
    // since both sides round alike: 2147483647.0f is 2147483648 as a float. The minimum is written
    // as -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit int.
    const Case cases[] = {
        {"int32 max", packBytes({0xce, 0x7f, 0xff, 0xff, 0xff}), 2147483647, 2147483647u, 2147483647.0f, {}},
        {"int32 min", packBytes({0xd2, 0x80, 0x00, 0x00, 0x00}), -2147483647 - 1, {}, -2147483648.0f, {}},
        {"above int32", packBytes({0xce, 0x80, 0x00, 0x00, 0x00}), {}, 2147483648u, 2147483648.0f, {}},
        {"uint32 max", packBytes({0xce, 0xff, 0xff, 0xff, 0xff}), {}, 4294967295u, 4294967295.0f, {}},
        {"above uint32", packBytes({0xcf, 0, 0, 0, 0x01, 0, 0, 0, 0}), {}, {}, 4294967296.0f, {}},
        {"minus one", packBytes({0xff}), -1, {}, -1.0f, {}},
        {"three", packBytes({0x03}), 3, 3u, 3.0f, {}},
        {"float32", packBytes({0xca, 0x3f, 0xc0, 0x00, 0x00}), {}, {}, 1.5f, {}},
        {"float64", packBytes({0xcb, 0x40, 0x04, 0, 0, 0, 0, 0, 0}), {}, {}, 2.5f, {}},
        {"true", packBytes({0xc3}), {}, {}, {}, true},
        {"text", packBytes({0xa1, 'x'}), {}, {}, {}, {}},
        {"nil", packBytes({0xc0}), {}, {}, {}, {}},
    };
    for (const Case& test : cases) {
        const PackRecord record = speedRecord(test.value);
        expectReads(record.map, &QVPackMap::getInt, test.asInt, test.label);
        expectReads(record.map, &QVPackMap::getUInt, test.asUInt, test.label);
        expectReads(record.map, &QVPackMap::getFloat, test.asFloat, test.label);
        expectReads(record.map, &QVPackMap::getBool, test.asBool, test.label);
    }
}

TEST_F(QVPackMapTest, ReadersLeaveTheOutputAloneWithoutKeyIdOrValue) {
    const PackRecord record = speedRecord(packBytes({0x05}));
    // 77 is neither the default 0 nor the stored 5, so a getter that cleared or filled the output
    // on a miss would show in the last check.
    int32_t out = 77;
    EXPECT_FALSE(record.map.getInt("Name", out));     // known name, no value
    EXPECT_FALSE(record.map.getInt("Health", out));   // no key id at all
    EXPECT_EQ(out, 77);
}

TEST_F(QVPackMapTest, ReadersOfTextArraysAndNestedMaps) {
    // {2: bin "ab", 3: [1, 2, 300], 4: {1: 9}, 5: ["x", 1]}
    const PackRecord record(packBytes({0x84, 0x02, 0xc4, 0x02, 'a', 'b',
                                   0x03, 0x93, 0x01, 0x02, 0xcd, 0x01, 0x2c,
                                   0x04, 0x81, 0x01, 0x09,
                                   0x05, 0x92, 0xa1, 'x', 0x01}));
    // The text is packed as bin (c4 02) and not as str, and getString has to take it all the same.
    std::string name;
    ASSERT_TRUE(record.map.getString("Name", name));
    EXPECT_EQ(name, "ab");

    // Starts with four stale numbers, so ending with three shows that the getter replaces the
    // contents and does not append. The last one, cd 01 2c, is the 16-bit number 256 + 44 = 300.
    std::vector<uint32_t> ids{7, 7, 7, 7};
    ASSERT_TRUE(record.map.getUIntArray("Ids", ids));
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 300}));

    // A map made without a zone is enough to read into; it is the writers that demand one.
    QVPackMap nested;
    ASSERT_TRUE(record.map.getPackMap("Nested", nested));
    int32_t speed = 0;
    ASSERT_TRUE(nested.getInt("Speed", speed));
    EXPECT_EQ(speed, 9);

    QVPackMap::ObjectList tags;
    ASSERT_TRUE(record.map.getObjectArray("Tags", tags));
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].as<std::string>(), "x");
    // The same array that getObjectArray just accepted fails here, because its first element is
    // text and getUIntArray converts the elements to numbers.
    EXPECT_THROW(record.map.getUIntArray("Tags", ids), msgpack::type_error);
    EXPECT_THROW(record.map.getPackMap("Ids", nested), msgpack::type_error);
}

// Reading a nested map turns its keys into uint32 ids, which -1, a string and 4294967296 (cf 00 00
// 00 01 00 00 00 00) cannot become. The error comes from getPackMap itself, before an entry is
// asked for.
TEST_F(QVPackMapTest, NestedMapKeysMustBeUnsignedNumbers) {
    const struct {
        const char* label;
        std::string nested;
    } cases[] = {
        {"negative key", packBytes({0x81, 0xff, 0x01})},
        {"text key", packBytes({0x81, 0xa1, 'k', 0x01})},
        {"key above 32 bits", packBytes({0x81, 0xcf, 0, 0, 0, 0x01, 0, 0, 0, 0, 0x01})},
    };
    for (const auto& test : cases) {
        const PackRecord record = speedRecord(test.nested);
        QVPackMap nested;
        EXPECT_THROW(record.map.getPackMap("Speed", nested), msgpack::type_error) << test.label;
    }
    // insertMap gets a bare object here, and one that is no map at all is refused with the same
    // exception type.
    EXPECT_THROW(QVPackMap().insertMap(msgpack::object(1)), msgpack::type_error);
}

TEST_F(QVPackMapTest, WritersStoreTheNumberForms) {
    QVPackMap map(zone);
    map.packInt("Speed", -1);
    map.packInt("Name", 0);
    map.packFloat("Ids", 0.1f);
    map.packBool("Nested", true);
    map.packUInt("Tags", 4294967295u);
    const QVPackMap::Values& values = map.values();
    // packInt chooses the msgpack type by sign: -1 goes into via.i64 as a negative integer, while
    // 0 counts as a positive one.
    EXPECT_EQ(values.at(1).type, msgpack::type::NEGATIVE_INTEGER);
    EXPECT_EQ(values.at(1).via.i64, -1);
    EXPECT_EQ(values.at(2).type, msgpack::type::POSITIVE_INTEGER);
    EXPECT_EQ(values.at(3).type, msgpack::type::FLOAT32);
    EXPECT_EQ(values.at(4).type, msgpack::type::BOOLEAN);
    EXPECT_EQ(values.at(5).via.u64, 4294967295u);

    // A float must stay 32 bits wide on the wire: 0.1f is ca 3d cc cc cd, whereas a value widened
    // to double would start with cb and take nine bytes.
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, values.at(3));
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), packBytes({0xca, 0x3d, 0xcc, 0xcc, 0xcd}));
}

// The second write is dropped without an error, so a stored value cannot be changed by packing the
// same name again.
TEST_F(QVPackMapTest, WritingTheSameNameTwiceKeepsTheFirstValue) {
    QVPackMap map(zone);
    map.packInt("Speed", 1);
    map.packInt("Speed", 2);
    int32_t speed = 0;
    ASSERT_TRUE(map.getInt("Speed", speed));
    EXPECT_EQ(speed, 1);
}

// The zone is checked before anything else: even in collecting mode, where no value is stored,
// packing without a zone throws a logic_error. With a zone in place, a name without a key id
// throws a runtime_error.
TEST_F(QVPackMapTest, WritingNeedsAZoneFirstAndAKeyIdThen) {
    QVPackMap unzoned;
    QVKeyDictionary::setCollectingKeys(true);
    EXPECT_THROW(unzoned.packInt("Speed", 1), std::logic_error);
    // Switched off again so that packString below has to look up the key id and does not merely
    // record the name.
    QVKeyDictionary::setCollectingKeys(false);
    // A try block is used since the message is compared too; ADD_FAILURE covers the case that
    // nothing is thrown.
    try {
        unzoned.zone();
        ADD_FAILURE() << "a map without zone answered one";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Zone not set");
    }

    QVPackMap map(zone);
    EXPECT_THROW(map.packString("Health", "x"), std::runtime_error);
    EXPECT_TRUE(map.empty());
}

// "Health" has no key id and still causes no error, because in this mode the writers register the
// name and stop there. "Speed" has an id, yet its value is not stored either.
TEST_F(QVPackMapTest, CollectingModeRecordsNamesInsteadOfValues) {
    QVPackMap map(zone);
    QVKeyDictionary::setCollectingKeys(true);
    map.packInt("Health", 3);
    map.packString("Speed", "fast");
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(QVKeyDictionary::registeredKeys(), (std::set<std::string>{"Health", "Speed"}));
}

// The map is packed to bytes and read back from them, so the checks cover the wire form and not
// just the objects in memory.
TEST_F(QVPackMapTest, CompositeWritersRoundTripThroughBytes) {
    QVPackMap nested(zone);
    nested.packInt("Speed", -5);

    QVPackMap map(zone);
    map.packStringMap("Name", {{"en", "Hello"}, {"de", "Hallo"}});
    map.packUIntArray("Ids", {4, 5});
    map.packPackMap("Nested", nested);
    // The string object is given the zone because its text is copied there; a boolean holds its
    // value inline and needs none.
    map.packObjectArray("Tags", {msgpack::object(std::string("a"), zone), msgpack::object(true)});
    // The inner keys are ids as they stand, not names: {4: 2} comes back as a map whose entry 4 is
    // 2.
    map.packUIntObjectMap("Speed", {{4, msgpack::object(2)}});

    const PackRecord record(bytesOf(map));

    EXPECT_EQ(record.map.find("Name")->as<QVPackMap::StringMap>(),
              (QVPackMap::StringMap{{"en", "Hello"}, {"de", "Hallo"}}));
    std::vector<uint32_t> ids;
    ASSERT_TRUE(record.map.getUIntArray("Ids", ids));
    EXPECT_EQ(ids, (std::vector<uint32_t>{4, 5}));
    QVPackMap nestedRead;
    ASSERT_TRUE(record.map.getPackMap("Nested", nestedRead));
    int32_t speed = 0;
    ASSERT_TRUE(nestedRead.getInt("Speed", speed));
    EXPECT_EQ(speed, -5);
    QVPackMap::ObjectList tags;
    ASSERT_TRUE(record.map.getObjectArray("Tags", tags));
    EXPECT_EQ(tags.at(0).as<std::string>(), "a");
    EXPECT_TRUE(tags.at(1).as<bool>());
    QVPackMap byId;
    ASSERT_TRUE(record.map.getPackMap("Speed", byId));
    EXPECT_EQ(byId.values().at(4).as<int>(), 2);
}

}  // namespace

namespace {

// 92 01 ff is the array [1, -1], which shows that integers are converted to floats. A point
// refuses a third number instead of dropping it, a rect does not make do with three, and a single
// text element spoils the tuple.
TEST_F(QVPackMapTest, FloatTuplesNeedExactlyTheirCountOfNumbers) {
    const PackRecord ints = speedRecord(packBytes({0x92, 0x01, 0xff}));
    cocos2d::CCPoint point;
    ASSERT_TRUE(ints.map.getPoint("Speed", point));
    EXPECT_EQ(point, cocos2d::CCPoint(1.0f, -1.0f));

    const PackRecord three = speedRecord(packBytes({0x93, 0x01, 0x02, 0x03}));
    EXPECT_THROW(three.map.getPoint("Speed", point), msgpack::type_error);
    cocos2d::CCRect rect;
    EXPECT_THROW(three.map.getValue("Speed", rect), msgpack::type_error);
    const PackRecord text = speedRecord(packBytes({0x92, 0x01, 0xa1, 'x'}));
    EXPECT_THROW(text.map.getPoint("Speed", point), msgpack::type_error);
}

// 81 01 92 is one entry with key 1 and an array of two; ca 3f c0 00 00 is then 1.5 and ca be 80 00
// 00 is -0.25.
TEST_F(QVPackMapTest, FloatTuplesAreWrittenAsArraysOf32BitFloats) {
    QVPackMap map(zone);
    map.packPoint("Speed", cocos2d::CCPoint(1.5f, -0.25f));
    EXPECT_EQ(bytesOf(map), packBytes({0x81, 0x01, 0x92, 0xca, 0x3f, 0xc0, 0, 0, 0xca, 0xbe, 0x80, 0, 0}));
}

}  // namespace
