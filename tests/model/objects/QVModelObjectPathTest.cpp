/*
 * Checks the path model, which holds a list of points beside its ordinary attributes. The points
 * travel in two forms, a packed record with numeric keys and a dictionary with point texts, and
 * the tests send the same two points through both and through a clone. The forms differ on
 * loading: the dictionary appends to the points already held, while a record without points leaves
 * them alone. Packing and unpacking depend on the static key table, so the fixture fills it before
 * each test and empties it afterwards.
 */
#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"
#include "model/objects/QVModelObjectPath.h"
#include "support/PackRecord.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCString.h"

#include <gmock/gmock.h>

#include <set>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The number itself carries no meaning. It has to be the same in the fixture's key table and in
// the hand-built records, or unpack() would not find the points.
constexpr uint32_t kPointsKey = 5;

class QVModelObjectPathTest : public ModelTest {
protected:
    QVModelObjectPathTest() { QVKeyDictionary::setKeys({{"points", kPointsKey}}); }
    // The table outlives the fixture, so it is emptied here and no later test finds a leftover
    // key.
    ~QVModelObjectPathTest() override { QVKeyDictionary::clear(); }

    // A path holding the points, read from a record as the loader reads it.
    static std::shared_ptr<QVModelObjectPath> pathWith(const std::string& points) {
        const auto path = QVModelObjectPath::create();
        // The record is gone once this function returns, so the path must have taken its own copy
        // of the points by then.
        const PackRecord record(mpMap({{kPointsKey, points}}));
        path->unpack(record.map);
        return path;
    }

    // (1, 2) and (3.5, -4), the second with integer and float numbers mixed.
    const std::string twoPoints =
        mpArray({mpArray({mpUInt(1), mpInt(2)}), mpArray({mpFloat(3.5f), packBytes({0xcb, 0xc0, 0x10, 0, 0, 0, 0, 0, 0})})});
};

TEST_F(QVModelObjectPathTest, ANewPathHasNoPointsAndFollowsEverythingNearby) {
    const auto path = QVModelObjectPath::create();
    const std::vector<std::string> line = attributeLine(*path);
    // Eight leading attributes are skipped and nine are named. The points are not among them,
    // because they are held outside the attribute list.
    ASSERT_EQ(line.size(), 17u);
    EXPECT_THAT(std::vector<std::string>(line.begin() + 8, line.end()),
                ElementsAre("QVAttributeFloat Search Radius", "QVAttributeFloat Speed",
                            "QVAttributeFloat Attraction Force", "QVAttributeBool Keep Velocity",
                            "QVAttributeBool Image Direction", "QVAttributeStringList Play Mode",
                            "QVAttributeStringList Affected Asset", "QVAttributeStringList Object Asset",
                            "QVAttributeStringList Image Transition"));
    EXPECT_EQ(path->name(), "Path");
    EXPECT_THAT(path->points(), IsEmpty());
    EXPECT_EQ(path->getSearchRadius(), 50);
    EXPECT_EQ(path->getSpeed(), 50);
    EXPECT_EQ(path->getAttractionForce(), 50);
    EXPECT_TRUE(path->isKeepVelocity());
    EXPECT_FALSE(path->isImageDirection());
    EXPECT_EQ(path->getPlayMode(), "");
    EXPECT_EQ(path->getAffectedAsset(), "");
    // The asset is held as a text but read as a number, and a new path reads as 0. The other text
    // settings come back as empty strings.
    EXPECT_EQ(path->getObjectAsset(), 0);
    EXPECT_EQ(path->getImageTransition(), "");
    EXPECT_TRUE(path->getSize(0).equals(CCSize(30, 30)));
    EXPECT_FALSE(path->getCollisionShape()) << "the asset's shape, and there is no asset";
}

TEST_F(QVModelObjectPathTest, AttractionStaysWithinZeroToAHundred) {
    const auto path = QVModelObjectPath::create();
    // Values outside the range are pulled to its nearer end and not refused: 150 reads as 100 and
    // -1 reads as 0.
    auto* force = path->attribute<QVAttributeFloat>("Attraction Force");
    force->setValue(150);
    EXPECT_EQ(path->getAttractionForce(), 100);
    force->setValue(-1);
    EXPECT_EQ(path->getAttractionForce(), 0);
}

TEST_F(QVModelObjectPathTest, PlayModesAndTargetsAreTheTextsTheyHold) {
    const auto path = QVModelObjectPath::create();
    for (const char* mode : {"kPlayModeSingle", "kPlayModeLoop", "kPlayModePingPong"}) {
        path->attribute<QVAttributeStringList>("Play Mode")->setValue(mode);
        EXPECT_EQ(path->getPlayMode(), mode);
    }
    path->attribute<QVAttributeStringList>("Affected Asset")->setValue("kAssets");
    // Blanks around the number are tolerated, so this text still reads as 17.
    path->attribute<QVAttributeStringList>("Object Asset")->setValue(" 17 ");
    path->attribute<QVAttributeStringList>("Image Transition")->setValue("kFlip");
    EXPECT_EQ(path->getAffectedAsset(), "kAssets");
    EXPECT_EQ(path->getObjectAsset(), 17);
    EXPECT_EQ(path->getImageTransition(), "kFlip");
}

TEST_F(QVModelObjectPathTest, PointsPackAsPairsOfSinglePrecisionFloats) {
    const auto path = pathWith(twoPoints);
    EXPECT_THAT(path->points(), ElementsAre(CCPoint(1, 2), CCPoint(3.5f, -4)));

    // Packing needs a number for each name the path writes, not just for the points. The one-key
    // table is dropped, and in collecting mode registerKeys() notes the names instead, from which
    // a full table is built.
    QVKeyDictionary::clear();
    QVKeyDictionary::setCollectingKeys(true);
    path->registerKeys();
    const std::set<std::string> names = QVKeyDictionary::registeredKeys();
    QVKeyDictionary::setCollectingKeys(false);
    EXPECT_TRUE(names.count("points"));
    QVKeyDictionary::KeyTable table;
    for (const std::string& name : names) {
        // The size is read before the insertion, so numbering starts at 1. The names come from a
        // set and are unique, so no two of them share a number.
        table.emplace(name, static_cast<uint32_t>(table.size() + 1));
    }
    QVKeyDictionary::setKeys(table);

    // The zone owns the memory behind the packed objects. It is declared before the map so that it
    // is destroyed after it.
    msgpack::zone zone;
    QVPackMap written(zone);
    path->pack(written);
    const msgpack::object* points = written.find("points");
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->type, msgpack::type::ARRAY);
    ASSERT_EQ(points->via.array.size, 2u);
    std::vector<float> values;
    // Copying a msgpack object copies a handle and not the elements behind it. The size checks
    // come first, since the pointers are indexed without any bounds check.
    for (const msgpack::object& point : {points->via.array.ptr[0], points->via.array.ptr[1]}) {
        ASSERT_EQ(point.via.array.size, 2u);
        for (const msgpack::object& number : {point.via.array.ptr[0], point.via.array.ptr[1]}) {
            // The first point was read from integers, yet it is written as floats like the second.
            // The number type of the source record is not kept.
            EXPECT_EQ(number.type, msgpack::type::FLOAT32);
            values.push_back(number.as<float>());
        }
    }
    EXPECT_THAT(values, ElementsAre(1, 2, 3.5f, -4));

    // Reading the bytes back with the same table shows that the path understands its own output.
    const PackRecord reread(bytesOf(written));
    const auto copy = QVModelObjectPath::create();
    copy->unpack(reread.map);
    EXPECT_THAT(copy->points(), ElementsAre(CCPoint(1, 2), CCPoint(3.5f, -4)));
}

TEST_F(QVModelObjectPathTest, ARecordWithoutPointsKeepsThemAndAMalformedPointFails) {
    const auto path = pathWith(twoPoints);
    const PackRecord empty(packBytes({0x80}));
    // A missing key means no change here, not an empty list, so both points stay.
    path->unpack(empty.map);
    EXPECT_EQ(path->points().size(), 2u);

    // A point must be an array of exactly two numbers. The cases break this with a third
    // coordinate, with a text as a coordinate, and with a bare number in place of the list.
    const std::string malformed[] = {
        mpArray({mpArray({mpUInt(1), mpUInt(2), mpUInt(3)})}),
        mpArray({mpArray({mpUInt(1), mpString("2")})}),
        mpUInt(1),
    };
    for (const std::string& points : malformed) {
        const PackRecord record(mpMap({{kPointsKey, points}}));
        EXPECT_THROW(path->unpack(record.map), msgpack::type_error);
    }
}

TEST_F(QVModelObjectPathTest, TheDictionaryFormCarriesPointTextsThatLoadingAppends) {
    const auto source = pathWith(twoPoints);
    cocos2d::CCDictionary* saved = source->saveToDictionary();
    auto* texts = dynamic_cast<cocos2d::CCArray*>(saved->objectForKey("points"));
    ASSERT_NE(texts, nullptr);
    ASSERT_EQ(texts->count(), 2u);
    // Coordinates are written with three decimals, so a finer value would be rounded in this form.
    EXPECT_EQ(dynamic_cast<cocos2d::CCString*>(texts->objectAtIndex(0))->m_sString, "{1.000,2.000}");
    EXPECT_EQ(dynamic_cast<cocos2d::CCString*>(texts->objectAtIndex(1))->m_sString, "{3.500,-4.000}");

    // The target already holds (9, 9). Loading keeps it and adds the two saved points behind it,
    // which makes three.
    const auto target = pathWith(mpArray({mpArray({mpUInt(9), mpUInt(9)})}));
    // This list belongs to the saved dictionary, so the entry added here is seen by the load. It
    // is an array and not a text, and loading passes over it without adding a point.
    texts->addObject(cocos2d::CCArray::create());
    target->loadFromDictionary(saved);
    EXPECT_THAT(target->points(), ElementsAre(CCPoint(9, 9), CCPoint(1, 2), CCPoint(3.5f, -4)));
    // A null dictionary is accepted and changes nothing.
    target->loadFromDictionary(nullptr);
    EXPECT_EQ(target->points().size(), 3u);
}

TEST_F(QVModelObjectPathTest, AClonePathHasTheSamePoints) {
    const auto source = pathWith(twoPoints);
    // The points belong to the path itself, so they are copied even when the clone is made without
    // children.
    const auto clone = castModel<QVModelObjectPath>(source->clone(false, false));
    ASSERT_TRUE(clone);
    EXPECT_THAT(clone->points(), ElementsAre(CCPoint(1, 2), CCPoint(3.5f, -4)));
}

} // namespace
