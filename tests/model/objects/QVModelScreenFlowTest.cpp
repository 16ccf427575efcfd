/*
 * Builds an event observer, a screen jump and a redirect with create() and pins the state that a
 * new one starts with. Each test reads the tail of the model's attribute line, where type, name
 * and order all count, and then checks what the getters return for the same model. The screen jump
 * test goes on to clone its model, to show which parts a clone may not share.
 */
#include "model/objects/QVModelObjectEventObserver.h"
#include "model/objects/QVModelObjectScreenJump.h"
#include "model/objects/QVModelRedirect.h"


#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::ElementsAre;

namespace {

using QVModelScreenFlowTest = ModelTest;

// Copies the points in index order, so that ElementsAre checks the winding and the starting corner
// as well as the positions.
std::vector<cocos2d::CCPoint> corners(const QVModelPolygon& polygon) {
    std::vector<cocos2d::CCPoint> points;
    for (int i = 0; i < polygon.pointCount(); ++i) {
        points.push_back(polygon.pointAt(i));
    }
    return points;
}

// Compares exactly, without a tolerance. That suits the corners used here, since 30 and -30 have
// exact float values.
MATCHER_P2(IsPoint, x, y, "") {
    return arg.x == x && arg.y == y;
}

TEST_F(QVModelScreenFlowTest, ANewEventObserverWaitsForNoEventWithItsDefaults) {
    const auto observer = QVModelObjectEventObserver::create();
    const std::vector<std::string> line = attributeLine(*observer);
    // The line must hold at least six entries for this range to be valid. Entries ahead of the
    // last six are not compared.
    EXPECT_THAT(std::vector<std::string>(line.end() - 6, line.end()),
                ElementsAre("QVAttributeStringList Event Type", "QVAttributeFloat Limit Number",
                            "QVAttributeFloat Plays Before Redirect", "QVAttributeUInt Time",
                            "QVAttributeStringList Function", "QVAttributeBool Pause Current World"));
    EXPECT_EQ(observer->name(), "Event Observer");
    EXPECT_EQ(observer->getEventType(), "");
    EXPECT_EQ(observer->getLimitNumber(), 1000);
    EXPECT_EQ(observer->getPlaysBeforeRedirect(), 1);
    EXPECT_EQ(observer->getTime(), 1000u);
    EXPECT_EQ(observer->getFunction(), "");
    EXPECT_TRUE(observer->isPauseCurrentWorld());
    EXPECT_TRUE(observer->getSize(0).equals(cocos2d::CCSize(60, 60)));
    EXPECT_EQ(observer->getCollisionShape(), nullptr);
    EXPECT_TRUE(observer->isKindOf(QVModelObject::staticTypeId()));

    // The largest 32-bit unsigned value shows that the time is kept whole: a signed int could not
    // hold it, and a float would round it to 4294967296.
    observer->attribute<QVAttributeUInt>("Time")->setValue(4294967295u);
    EXPECT_EQ(observer->getTime(), 4294967295u);
}

TEST_F(QVModelScreenFlowTest, EveryScreenJumpHasACollisionBoxOfItsOwn) {
    const auto jump = QVModelObjectScreenJump::create();
    const std::vector<std::string> line = attributeLine(*jump);
    EXPECT_THAT(std::vector<std::string>(line.end() - 3, line.end()),
                ElementsAre("QVAttributeAsset Asset", "QVAttributeStringList Function",
                            "QVAttributeBool Pause Current World"));
    EXPECT_EQ(jump->name(), "Menu Jump");
    EXPECT_FALSE(jump->isPauseCurrentWorld());
    EXPECT_TRUE(jump->getSize(0).equals(cocos2d::CCSize(60, 60)));
    EXPECT_EQ(jump->getIdleSound(), nullptr);
    ASSERT_NE(jump->getCollisionShape(), nullptr);
    // A 60 by 60 box around the origin reaches 30 to each side, so it runs from (-30,-30) to
    // (30,30).
    EXPECT_THAT(corners(*jump->getCollisionShape()),
                ElementsAre(IsPoint(-30, -30), IsPoint(30, -30), IsPoint(30, 30), IsPoint(-30, 30)));
    // The jump holds its shape itself; the controller does not list it as a model.
    EXPECT_FALSE(controller.hasModel(jump->getCollisionShape()));

    const auto copy = castModel<QVModelObjectScreenJump>(jump->clone(false, false));
    ASSERT_NE(copy->getCollisionShape(), nullptr);
    // Different pointers with equal corners mean that the clone got a new polygon, so reshaping
    // one jump leaves the other alone.
    EXPECT_NE(copy->getCollisionShape(), jump->getCollisionShape());
    EXPECT_THAT(corners(*copy->getCollisionShape()), ElementsAre(IsPoint(-30, -30), IsPoint(30, -30),
                                                                 IsPoint(30, 30), IsPoint(-30, 30)));
}

TEST_F(QVModelScreenFlowTest, ARedirectIsAScreenWithATypeAndATarget) {
    const auto redirect = QVModelRedirect::create();
    const std::vector<std::string> line = attributeLine(*redirect);
    EXPECT_THAT(std::vector<std::string>(line.end() - 2, line.end()),
                ElementsAre("QVAttributeStringList Type", "QVAttributeStringList Target"));
    EXPECT_EQ(redirect->getType(), "");
    EXPECT_EQ(redirect->getTarget(), "");
    EXPECT_TRUE(redirect->isKindOf(QVModelScreen::staticTypeId()));
    // Being a kind of screen is not enough: the type id must differ too, or a redirect could not
    // be told from a plain screen.
    EXPECT_NE(redirect->typeId(), QVModelScreen::staticTypeId());
}

} // namespace
