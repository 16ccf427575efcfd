/*
 * Checks a circle stored as two points, the centre first and a point on the rim second. The circle
 * helper builds such a model, and the tests then read its radius, edit its points, or turn it into
 * a Box2D fixture. A recording listener counts notices, so an edit that is ignored can be told
 * from one that takes effect.
 */
#include "model/game/QVModelCircle.h"

#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

#include <cmath>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// The tolerance is absolute, which suits the small coordinates used here. A NaN coordinate fails
// the match, because comparisons with NaN are false.
MATCHER_P2(NearPoint, x, y, "") {
    return std::fabs(arg.x - x) < 1e-5f && std::fabs(arg.y - y) < 1e-5f;
}

class QVModelCircleTest : public ModelTest {
protected:
    static std::shared_ptr<QVModelCircle> circle(const CCPoint& centre, const CCPoint& rim) {
        auto model = QVModelCircle::create();
        model->addPoint(centre, true);
        model->addPoint(rim, true);
        return model;
    }

    RecordingListener listener;
};

TEST_F(QVModelCircleTest, TheFixtureIsACircleAtTheScaledCentreWithTheXScaleOnlyInTheRadius) {
    const auto model = circle(CCPoint(10, 10), CCPoint(30, 10));
    EXPECT_TRUE(model->isValidAt(-2, 1));
    // Centre x is 10 * -2 / 20 = -1. The radius uses the size of the x scale without its sign: 20
    // * 2 / 20 = 2.
    const b2FixtureDef definition = model->createFixtureDef(-2, 1);
    // The caller owns the shape, so it is held here before the first assertion that can leave the
    // test.
    std::unique_ptr<const b2Shape> shape(definition.shape);
    const auto* circleShape = dynamic_cast<const b2CircleShape*>(shape.get());
    ASSERT_NE(circleShape, nullptr);
    EXPECT_FLOAT_EQ(circleShape->m_p.x, -1);
    EXPECT_FLOAT_EQ(circleShape->m_p.y, -0.5f);
    EXPECT_FLOAT_EQ(circleShape->m_radius, 2);
    EXPECT_EQ(definition.friction, 0.2f);
}

TEST_F(QVModelCircleTest, AnEmptyOrUnphysicalCircleGivesNoShapeButAPointDoes) {
    const auto empty = QVModelCircle::create();
    EXPECT_EQ(empty->createFixtureDef(1, 1).shape, nullptr);
    EXPECT_FALSE(empty->isValidAt(1, 1));
    // The first circle has a radius whose square overflows a float. The second has a radius of
    // only 0.5 but lies far from the origin.
    for (const auto& unphysical :
         {circle(CCPoint(0, 0), CCPoint(1e30f, 0)), circle(CCPoint(20000, 0), CCPoint(20000.5f, 0))}) {
        EXPECT_EQ(unphysical->createFixtureDef(1, 1).shape, nullptr);
        EXPECT_FALSE(unphysical->isValidAt(1, 1));
    }
    // Equal points give radius 0, the lower limit that still yields a shape.
    const auto point = circle(CCPoint(10, 10), CCPoint(10, 10));
    std::unique_ptr<const b2Shape> shape(point->createFixtureDef(1, 1).shape);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->m_radius, 0);
}

TEST_F(QVModelCircleTest, TheRadiusIsTheDistanceOfTheFirstTwoPoints) {
    EXPECT_EQ(QVModelCircle::create()->radius(), 0);
    const auto single = QVModelCircle::create();
    // With no rim point the distance is taken to the origin: (3, 4) gives 5.
    single->addPoint(CCPoint(3, 4));
    EXPECT_FLOAT_EQ(single->radius(), 5);
    EXPECT_FLOAT_EQ(circle(CCPoint(1, 1), CCPoint(1, 8))->radius(), 7);
}

TEST_F(QVModelCircleTest, PointEditsKeepACentreAndARim) {
    const auto model = QVModelCircle::create();
    model->addListener(&listener);
    // On an empty model the index and the given point are both ignored, and a default circle of
    // radius 30 appears instead.
    model->insertPoint(5, CCPoint(8, 8));
    EXPECT_EQ(model->pointCount(), 2);
    EXPECT_THAT(model->pointAt(1), NearPoint(30, 0));
    // A circle that has both points takes no more, and these refused edits send no notice.
    model->insertPoint(0, CCPoint(8, 8));
    model->addPoint(CCPoint(8, 8));
    EXPECT_EQ(model->pointCount(), 2);
    EXPECT_THAT(listener.notices, SizeIs(1));

    // Moving the centre carries the rim along by the same step, from (30, 0) to (35, 0), so the
    // radius stays 30. Moving the rim leaves the centre alone and changes the radius.
    model->setPoint(0, CCPoint(5, 0));
    EXPECT_THAT(model->pointAt(1), NearPoint(35, 0));
    model->setPoint(1, CCPoint(5, 10));
    EXPECT_THAT(model->pointAt(0), NearPoint(5, 0));
    EXPECT_FLOAT_EQ(model->radius(), 10);

    // Removing a point empties the whole circle, even with an index past the end. The four notices
    // are the insertion, two moves and this removal.
    model->removePoint(7);
    EXPECT_TRUE(model->isEmpty());
    EXPECT_THAT(listener.notices, SizeIs(4));

    const auto centreOnly = QVModelCircle::create();
    centreOnly->addPoint(CCPoint(1, 1));
    // Moving a lone centre must not create a rim.
    centreOnly->setPoint(0, CCPoint(2, 2), true);
    EXPECT_EQ(centreOnly->pointCount(), 1);
    EXPECT_THAT(centreOnly->pointAt(0), NearPoint(2, 2));
}

TEST_F(QVModelCircleTest, MakeBoxPlacesTheCentreAtMinusTheOffset) {
    struct Case {
        CCSize size;
        CCPoint offset;
        float radius;
    };
    const Case cases[] = {
        {CCSize(0, 0), CCPoint(0, 0), 30},
        {CCSize(40, 10), CCPoint(2, 3), 10},
        {CCSize(0, 15), CCPoint(0, 0), 3},
    };
    for (const Case& c : cases) {
        const auto model = QVModelCircle::create();
        model->makeBox(c.size, c.offset, true);
        // For offset (2, 3) and radius 10 the centre is (-2, -3) and the rim (8, -3).
        EXPECT_THAT(model->pointAt(0), NearPoint(-c.offset.x, -c.offset.y));
        EXPECT_THAT(model->pointAt(1), NearPoint(c.radius - c.offset.x, -c.offset.y));
    }

    const auto full = circle(CCPoint(1, 1), CCPoint(2, 1));
    full->addListener(&listener);
    // A circle that already has its points keeps them, yet one notice is still sent.
    full->makeBox(CCSize(50, 50), CCPoint(0, 0));
    EXPECT_FLOAT_EQ(full->radius(), 1);
    EXPECT_THAT(listener.notices, SizeIs(1));
}

} // namespace
