/*
 * Tests how a polygon model turns its list of points into a Box2D fixture shape, and how that list
 * is edited, stored and copied. Outlines are built point by point through a helper, then turned
 * into vertices with a scale for each axis, and each conversion is also compared with the model's
 * own validity answer. Storage is covered in two forms, numbered msgpack records and cocos2d
 * dictionaries, which treat long lists differently. The msgpack tests share one static key table,
 * so they install the keys they need first and clear them afterwards. Notices are counted through
 * a recording listener held by the fixture.
 */
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelCircle.h"

#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"
#include "support/PackRecord.h"
#include "support/model/ModelTest.h"

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCString.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <random>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

using Points = std::vector<CCPoint>;

// Comparisons with NaN are false, so an outline check has to reject such a value explicitly or be
// phrased so that a false comparison means rejection.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Matches a point when both coordinates are within 0.00001 of the expected ones, which absorbs
// float rounding from scaling and trigonometry. A NaN coordinate fails the match, because its
// comparison is false.
MATCHER_P2(NearPoint, x, y, "") {
    return std::fabs(arg.x - x) < 1e-5f && std::fabs(arg.y - y) < 1e-5f;
}

class QVModelPolygonTest : public ModelTest {
protected:
    static std::shared_ptr<QVModelPolygon> polygon(const Points& points) {
        auto model = QVModelPolygon::create();
        for (const CCPoint& point : points) {
            model->addPoint(point, true);
        }
        return model;
    }

    // The vertices of the polygon shape the fixture definition holds, or none.
    static std::vector<CCPoint> fixtureVertices(const QVModelPolygon& model, float scaleX, float scaleY) {
        // The definition carries a raw shape pointer that the caller has to free, so it goes
        // straight into a unique_ptr. The vertices are copied out before the shape is destroyed at
        // the end of the helper.
        const b2FixtureDef definition = model.createFixtureDef(scaleX, scaleY);
        std::unique_ptr<const b2Shape> shape(definition.shape);
        std::vector<CCPoint> vertices;
        if (const auto* polygonShape = dynamic_cast<const b2PolygonShape*>(shape.get())) {
            for (int i = 0; i < polygonShape->m_count; ++i) {
                vertices.emplace_back(polygonShape->m_vertices[i].x, polygonShape->m_vertices[i].y);
            }
        }
        // Every conversion made through this helper also checks that isValidAt agrees with
        // createFixtureDef for the same scales. A change to the rules of one without the other
        // therefore fails here.
        EXPECT_EQ(shape != nullptr, model.isValidAt(scaleX, scaleY));
        return vertices;
    }

    // Spreads the points evenly over a full turn of 6.2831853 radians, starting at (radius, 0).
    // The start is not repeated at the end, so ring(12, 100) steps by 30 degrees and stops at 330.
    static Points ring(int count, float radius) {
        Points points;
        for (int i = 0; i < count; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
        return points;
    }

    // Each test gets a new fixture object, so the notices start out empty. Within one test they
    // add up across models until they are cleared.
    RecordingListener listener;
};

// At scale 1 twenty model units become one Box2D unit, so this outline gives a shape with sides of
// length 1.
const Points kSquare = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};

TEST_F(QVModelPolygonTest, AnOutlineBecomesAScaledPolygonWithYFlipped) {
    using ::testing::UnorderedElementsAre;
    const auto square = polygon(kSquare);
    EXPECT_THAT(fixtureVertices(*square, 1, 1),
                UnorderedElementsAre(NearPoint(0, 0), NearPoint(1, 0), NearPoint(1, -1), NearPoint(0, -1)));
    // The two scales act separately: x becomes 20 / 20 * 2 = 2 and y becomes -(20 / 20) * 0.5 =
    // -0.5. Box2D may start the hull at another corner, so the order of the vertices is left open.
    EXPECT_THAT(
        fixtureVertices(*square, 2, 0.5f),
        UnorderedElementsAre(NearPoint(0, 0), NearPoint(2, 0), NearPoint(2, -0.5f), NearPoint(0, -0.5f)));
    EXPECT_THAT(fixtureVertices(*polygon({{0, 0}, {40, 0}, {0, 40}}), 1, 1), SizeIs(3));
}

TEST_F(QVModelPolygonTest, BoxTakesTheFirstEightPointsOfALongerOutline) {
    const auto eight = polygon(ring(8, 100));
    EXPECT_THAT(fixtureVertices(*eight, 1, 1), SizeIs(8));

    // Of twelve points around a ring, the first eight make two thirds of it:
    // the hull of those eight holds the point at 0° and not the one at 240°.
    const auto twelve = polygon(ring(12, 100));
    const std::vector<CCPoint> vertices = fixtureVertices(*twelve, 1, 1);
    EXPECT_THAT(vertices, SizeIs(8));
    EXPECT_THAT(vertices, ::testing::Contains(NearPoint(5, 0)));
    // The point at 240 degrees has index 8, the first one past the limit. It lies at (-50, -86.6),
    // which divided by 20 and flipped in y would be (-2.5, 4.33).
    EXPECT_THAT(vertices, ::testing::Not(::testing::Contains(NearPoint(-2.5f, 4.330127f))));
}

TEST_F(QVModelPolygonTest, DegenerateOutlinesGiveTheDefaultDefinitionWithoutAShape) {
    struct Case {
        const char* label;
        Points points;
        float scale;
    };
    // Three points are not enough by themselves: they also need distinct positions, some area and
    // finite coordinates that fit the physics range. The repeated corner case has four entries but
    // only two positions. The last case is a triangle with legs of 2 / 20 = 0.1 lying 1000 Box2D
    // units from the origin, and it is refused although its size alone is not extreme.
    const Case cases[] = {
        {"no points", {}, 1},
        {"two points", {{0, 0}, {20, 0}}, 1},
        {"a point beside another", {{0, 0}, {0.5f, 0.5f}, {20, 0}, {20, 20}, {0, 20}}, 1},
        {"three collinear", {{0, 0}, {10, 10}, {20, 20}}, 1},
        {"twelve collinear",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}},
         1},
        {"a sliver under Box2D's area", {{0, 0}, {20, 0}, {10, 1e-7f}}, 1},
        {"a repeated corner", {{0, 0}, {20, 0}, {0, 0}, {20, 0}}, 1},
        {"zero scale", kSquare, 0},
        {"a point not a number", {{0, 0}, {20, 0}, {kNaN, 20}}, 1},
        {"a point at infinity", {{0, 0}, {20, 0}, {0, std::numeric_limits<float>::infinity()}}, 1},
        {"a point past the physics range", {{0, 0}, {20, 0}, {0, 1e30f}}, 1},
        {"a scale not a number", kSquare, kNaN},
        {"a small outline far from the origin", {{20000, 0}, {20002, 0}, {20000, 2}}, 1},
    };
    for (const Case& c : cases) {
        const auto model = polygon(c.points);
        const b2FixtureDef definition = model->createFixtureDef(c.scale, c.scale);
        EXPECT_EQ(definition.shape, nullptr) << c.label;
        EXPECT_FALSE(model->isValidAt(c.scale, c.scale)) << c.label;
        // A refused outline still yields a usable definition, holding the values a freshly
        // constructed b2FixtureDef has. Callers have to look at the shape pointer to learn that
        // there is nothing to attach.
        EXPECT_EQ(definition.friction, 0.2f);
        EXPECT_EQ(definition.restitution, 0.0f);
        EXPECT_EQ(definition.density, 0.0f);
        EXPECT_FALSE(definition.isSensor);
        EXPECT_EQ(definition.filter.categoryBits, 0x0001);
        EXPECT_EQ(definition.filter.maskBits, 0xFFFF);
        EXPECT_EQ(definition.filter.groupIndex, 0);
    }
}

// Validity depends on the scale as well as on the points. The first two points are 0.025 apart on
// each axis at scale 1, about 0.035 in all, which is too close. At scale 3 the distance is about
// 0.106 and the outline is accepted.
TEST_F(QVModelPolygonTest, NearPointsApartEnoughAtALargerScaleMakeAShape) {
    const auto model = polygon({{0, 0}, {0.5f, 0.5f}, {20, 0}, {20, 20}, {0, 20}});
    EXPECT_FALSE(model->isValidAt(1, 1));
    // The point inside the square drops out of the hull.
    EXPECT_THAT(fixtureVertices(*model, 3, 3), SizeIs(4));
}

// Box2D ends the process on an outline it cannot wrap; none may reach it.
TEST_F(QVModelPolygonTest, NoOutlineNearCollinearOrRepeatedEndsTheProcess) {
    // The fixed seed repeats the same sequence of outlines on each run with the same standard
    // library, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-200, 200);
    std::uniform_real_distribution<float> off(-1, 1);
    std::uniform_int_distribution<int> counts(3, 12);
    const float offsets[] = {0, 1e-6f, 1e-5f, 1e-4f, 1e-3f, 1e-2f};
    for (int run = 0; run < 6000; ++run) {
        Points points;
        const int count = counts(random);
        // The offset is the largest distance in y from the line y = 0.5 * x, and it runs from
        // exactly collinear up to 0.01.
        const float offset = offsets[run % 6];
        for (int i = 0; i < count; ++i) {
            // Every fourth run snaps x to a multiple of 40, which leaves eleven values from -200
            // to 200, so repeated positions become likely. With an offset of 0 the repeats are
            // exact, and with 0.00001 or 0.001 they are nearly so.
            const float t = run % 4 == 0 ? std::round(along(random) / 40) * 40 : along(random);
            points.emplace_back(t, 0.5f * t + off(random) * offset);
        }
        const auto model = polygon(points);
        // The negative y scale cancels the flip and so covers mirrored shapes too. An empty result
        // means the outline was refused, which is as good as a hull of three to eight vertices
        // here.
        const std::vector<CCPoint> vertices = fixtureVertices(*model, 1, -1);
        EXPECT_TRUE(vertices.empty() || (vertices.size() >= 3 && vertices.size() <= 8));
    }
}

TEST_F(QVModelPolygonTest, PacksPointsAndVectorAsFloatPairsAndKeepsEightOnUnpack) {
    // Records name their fields by number, so pack and unpack need this table to get from a name
    // such as points to its key 5.
    QVKeyDictionary::setKeys({{"id", 1},
                              {"Class Name", 2},
                              {"Name", 3},
                              {"value", 4},
                              {"points", 5},
                              {"oneWayCollisionVector", 6}});
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> out(buffer);
    out.pack_map(2);
    out.pack(5u), out.pack_array(10);
    for (int i = 0; i < 10; ++i) {
        // The coordinates go in as an integer and a double on purpose. Reading accepts either kind
        // of number, while writing has to produce 32-bit floats.
        out.pack_array(2), out.pack(i), out.pack(0.5 * i);
    }
    out.pack(6u), out.pack_array(2), out.pack(-1), out.pack(2.5f);
    const PackRecord record(std::string(buffer.data(), buffer.size()));

    const auto model = QVModelPolygon::create();
    model->unpack(record.map);
    EXPECT_EQ(model->pointCount(), 8);
    EXPECT_THAT(model->pointAt(7), NearPoint(7, 3.5f));
    EXPECT_THAT(model->getOneWayCollisionVector(), NearPoint(-1, 2.5f));

    // The zone owns the memory of the packed objects, so it is declared before the map and
    // outlives it.
    msgpack::zone zone;
    QVPackMap written(zone);
    model->pack(written);
    const msgpack::object* points = written.find("points");
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->type, msgpack::type::ARRAY);
    ASSERT_EQ(points->via.array.size, 8u);
    const msgpack::object& last = points->via.array.ptr[7];
    ASSERT_EQ(last.via.array.size, 2u);
    // This coordinate was read as the integer 7, so its type shows that pack writes floats
    // whatever the number was in the source record.
    EXPECT_EQ(last.via.array.ptr[0].type, msgpack::type::FLOAT32);
    EXPECT_EQ(last.via.array.ptr[1].as<float>(), 3.5f);
    EXPECT_EQ(written.find("oneWayCollisionVector")->via.array.ptr[1].type, msgpack::type::FLOAT32);

    const PackRecord reread(bytesOf(written));
    const auto copy = QVModelPolygon::create();
    copy->unpack(reread.map);
    // The id is part of the record, so unpacking gives the new model the identity of the one that
    // was packed. Cloning, in contrast, gives a new id.
    EXPECT_EQ(copy->id(), model->id());
    EXPECT_THAT(copy->pointAt(7), NearPoint(7, 3.5f));
    QVKeyDictionary::clear();
}

TEST_F(QVModelPolygonTest, UnpackKeepsPointsWithoutTheKeyAndRejectsMalformedOnes) {
    QVKeyDictionary::setKeys({{"points", 5}, {"oneWayCollisionVector", 6}});
    const auto model = polygon(kSquare);
    // The byte 0x80 is an empty msgpack map. A missing points key means no change, not an empty
    // list.
    const PackRecord empty(packBytes({0x80}));
    model->unpack(empty.map);
    EXPECT_EQ(model->pointCount(), 4);

    // In each record 0x81 opens a map of one entry, and the next byte is the key, 5 for the points
    // or 6 for the vector. The bytes 0x91 to 0x93 open arrays of one to three elements.
    const std::string malformed[] = {
        packBytes({0x81, 0x05, 0x91, 0x93, 0x01, 0x02, 0x03}), // a point of three numbers
        packBytes({0x81, 0x05, 0x91, 0x92, 0x01, 0xa1, 'x'}),  // a text for a number
        packBytes({0x81, 0x05, 0x01}),                         // a number for the list
        packBytes({0x81, 0x06, 0x91, 0x01}),                   // a vector of one number
    };
    for (const std::string& bytes : malformed) {
        const PackRecord record(bytes);
        EXPECT_THROW(model->unpack(record.map), msgpack::type_error);
    }
    // A refused record must leave the square's four points in place, so the list may not be
    // cleared before the new points have been read.
    EXPECT_EQ(model->pointCount(), 4);
    QVKeyDictionary::clear();
}

TEST_F(QVModelPolygonTest, DictionaryFormSavesPointTextsAndLoadAppendsEveryPoint) {
    const auto source = polygon({{1.5f, -2}, {3, 4}});
    cocos2d::CCDictionary* saved = source->saveToDictionary();
    const auto* points = dynamic_cast<cocos2d::CCArray*>(saved->objectForKey("points"));
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->count(), 2u);
    // Points are saved as text with six decimals, not as numbers, so the dictionary form keeps no
    // more precision than that.
    EXPECT_EQ(dynamic_cast<cocos2d::CCString*>(points->objectAtIndex(0))->m_sString, "{1.500000,-2.000000}");
    EXPECT_EQ(saved->valueForKey("oneWayCollisionVector")->m_sString, "{0.000000,0.000000}");

    cocos2d::CCArray* ten = cocos2d::CCArray::create();
    for (int i = 0; i < 10; ++i) {
        ten->addObject(cocos2d::CCString::createWithFormat("{%d,1}", i));
    }
    // An entry that is not a string adds no point: the list has eleven entries, but only ten
    // arrive.
    ten->addObject(cocos2d::CCArray::create());
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(ten, "points");
    dictionary->setObject(cocos2d::CCString::create("{0,-1}"), "oneWayCollisionVector");

    const auto target = polygon(kSquare);
    target->addListener(&listener);
    target->loadFromDictionary(dictionary);
    // Loading appends to what is there and has no limit of eight, unlike unpack: 4 + 10 = 14. The
    // last point loaded, {9,1}, therefore sits at index 13. Points past the eighth are left out
    // only when the shape is made.
    EXPECT_EQ(target->pointCount(), 14);
    EXPECT_THAT(target->pointAt(13), NearPoint(9, 1));
    EXPECT_THAT(target->getOneWayCollisionVector(), NearPoint(0, -1));
    EXPECT_THAT(listener.notices, IsEmpty());

    const auto circle = QVModelCircle::create();
    circle->loadFromDictionary(dictionary);
    // A circle reads the same dictionary but ends up with two points, however many are listed.
    EXPECT_EQ(circle->pointCount(), 2);
    circle->loadFromDictionary(cocos2d::CCDictionary::create());
    EXPECT_THAT(circle->getOneWayCollisionVector(), NearPoint(0, 0));
}

TEST_F(QVModelPolygonTest, EditingKeepsOrderAndIgnoresIndicesOutsideTheList) {
    const auto model = polygon({{1, 1}, {2, 2}});
    model->addListener(&listener);

    // An index equal to the count is valid and appends. This path sends no notice, whereas an
    // insertion before an existing point sends one.
    model->insertPoint(2, CCPoint(3, 3));
    EXPECT_EQ(model->pointCount(), 3);
    EXPECT_THAT(listener.notices, IsEmpty());

    // The list goes from (1,1), (2,2), (3,3) to (0,0), (1,1), (2,2), (3,3), then loses (2,2) at
    // index 2, and finally has (1,1) replaced by (9,9). Each step sends one notice.
    model->insertPoint(0, CCPoint(0, 0));
    model->removePoint(2);
    model->setPoint(1, CCPoint(9, 9));
    EXPECT_THAT(listener.notices, SizeIs(3));
    EXPECT_THAT((Points{model->pointAt(0), model->pointAt(1), model->pointAt(2)}),
                ElementsAre(NearPoint(0, 0), NearPoint(9, 9), NearPoint(3, 3)));

    listener.notices.clear();
    // With three points, insertion accepts 0 to 3 while removal and replacement accept 0 to 2, so
    // the upper index tried differs between the two loops. Reading outside the list gives the zero
    // point.
    for (int index : {-1, 4}) {
        model->insertPoint(index, CCPoint(7, 7));
    }
    for (int index : {-1, 3}) {
        model->removePoint(index);
        model->setPoint(index, CCPoint(7, 7));
        EXPECT_THAT(model->pointAt(index), NearPoint(0, 0)) << index;
    }
    EXPECT_EQ(model->pointCount(), 3);
    EXPECT_THAT(listener.notices, IsEmpty());

    // The last argument true suppresses the notice. The final clearPoints call is not silent, but
    // it finds the list already empty and so has nothing to announce.
    model->insertPoint(1, CCPoint(5, 5), true);
    model->clearPoints(true);
    model->clearPoints();
    EXPECT_TRUE(model->isEmpty());
    EXPECT_THAT(listener.notices, IsEmpty());
}

TEST_F(QVModelPolygonTest, MakeBoxAppendsFourCornersAroundTheOffset) {
    struct Case {
        CCSize size;
        CCPoint offset;
        Points corners;
    };
    // The offset is subtracted from the centre: a width of 40 with offset 5 spans -5 - 20 = -25 to
    // -5 + 20 = 15. If either side is zero or negative, both are replaced by a box of 120 by 80,
    // so a size of (0, 50) does not keep its 50.
    const Case cases[] = {
        {CCSize(40, 20), CCPoint(5, 0), {{-25, -10}, {15, -10}, {15, 10}, {-25, 10}}},
        {CCSize(0, 50), CCPoint(0, 0), {{-60, -40}, {60, -40}, {60, 40}, {-60, 40}}},
        {CCSize(-4, 8), CCPoint(0, 10), {{-60, -50}, {60, -50}, {60, 30}, {-60, 30}}},
    };
    for (const Case& c : cases) {
        const auto model = polygon({{1, 1}});
        model->addListener(&listener);
        model->makeBox(c.size, c.offset);
        ASSERT_EQ(model->pointCount(), 5);
        EXPECT_THAT(model->pointAt(0), NearPoint(1, 1));
        for (int i = 0; i < 4; ++i) {
            EXPECT_THAT(model->pointAt(i + 1), NearPoint(c.corners[i].x, c.corners[i].y)) << i;
        }
        model->removeListener(&listener);
    }
    // Each box sends a single notice although it adds four points.
    EXPECT_THAT(listener.notices, SizeIs(3));
}

TEST_F(QVModelPolygonTest, ConvexOutlinesTurnOneWayInEitherDirection) {
    struct Case {
        const char* label;
        Points points;
        bool convex;
    };
    // The sign of the turn at each corner decides, and a turn of zero after a real one is refused.
    // In the pushed in square, (10, 10) lies exactly on the line from (20, 0) to (0, 20), so the
    // turns begin with 200 and then 0.
    const Case cases[] = {
        {"counter-clockwise triangle", {{0, 0}, {10, 0}, {0, 10}}, true},
        {"clockwise triangle", {{0, 0}, {0, 10}, {10, 0}}, true},
        {"square", kSquare, true},
        {"square with a corner pushed in", {{0, 0}, {20, 0}, {10, 10}, {0, 20}}, false},
        {"a straight run after a turn", {{0, 0}, {20, 0}, {20, 20}, {20, 40}}, false},
        {"a straight run first accepts any outline", {{0, 0}, {10, 0}, {20, 0}, {30, -20}}, true},
        {"two points", {{0, 0}, {10, 0}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(polygon(c.points)->isConvex(), c.convex) << c.label;
    }
    EXPECT_TRUE(QVModelCircle::create()->isConvex());
}

TEST_F(QVModelPolygonTest, ClonesCopyPointsAndVectorAndKeepTheirClass) {
    QVKeyDictionary::setKeys({{"oneWayCollisionVector", 6}});
    const auto source = polygon(kSquare);
    const PackRecord vector(packBytes({0x81, 0x06, 0x92, 0x00, 0x01}));
    source->unpack(vector.map);
    // The keys serve only the unpack above. Cloning works without them, as it does not go through
    // a packed record.
    QVKeyDictionary::clear();

    const QVModel::Pointer copy = source->clone(false, false);
    const auto polygonCopy = castModel<QVModelPolygon>(copy);
    ASSERT_TRUE(polygonCopy);
    EXPECT_NE(copy->id(), source->id());
    EXPECT_EQ(polygonCopy->pointCount(), 4);
    EXPECT_THAT(polygonCopy->pointAt(2), NearPoint(20, 20));
    EXPECT_THAT(polygonCopy->getOneWayCollisionVector(), NearPoint(0, 1));
    // Emptying the source must not reach the copy, which proves that the two hold separate lists.
    source->clearPoints();
    EXPECT_EQ(polygonCopy->pointCount(), 4);

    const auto circle = QVModelCircle::create();
    circle->insertPoint(0, CCPoint());
    const QVModel::Pointer circleCopy = circle->clone(false, false);
    EXPECT_EQ(circleCopy->className(), "QVModelCircle");
    EXPECT_TRUE(circleCopy->isKindOf(QVModelPolygon::staticTypeId()));
    EXPECT_FALSE(QVModelPolygon::create()->isKindOf(QVModelCircle::staticTypeId()));
    EXPECT_FLOAT_EQ(castModel<QVModelCircle>(circleCopy)->radius(), 30);
}

} // namespace
