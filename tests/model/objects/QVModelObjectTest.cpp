/*
 * Checks the base object of a scene: its placement, opacity, depth, components, size and the way
 * it clings to screen edges. Each placement getter starts from the stored value and adds the
 * curves set for the requested state, or a random spread in the random variants. Edge sticking
 * builds on the animated position and also reads the orientation setting and the visible part of
 * the view, so those tests arrange the screen first. The recording controller collects change
 * notices, which show when a setter really changed something.
 */
#include "model/QVAnimationCurve.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelComponentSpawner.h"
#include "model/objects/QVModelComponentWakeup.h"
#include "model/objects/QVModelObject.h"

#include "engine/SceneGraphTest.h"
#include "support/model/AttributeLine.h"
#include "support/model/RecordingController.h"
#include "support/model/RecordingListener.h"
#include "support/model/TestImageObject.h"

#include "CCDictionary.h"
#include "CCRandom.h"

#include <gmock/gmock.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A fresh model store and a director whose view shows the design screen.
class QVModelObjectTest : public SceneGraphTest {
protected:
    QVModelObjectTest() : controller(*RecordingController::install()) {}
    // The fixture owns the controller that install() returned and has to delete it. The settings
    // singleton is destroyed as well, so an orientation set by one test does not reach the next.
    ~QVModelObjectTest() override {
        QVModelGeneralSettings::destroyInstance();
        delete &controller;
    }

    // A curve with a single point has the same value at every time the tests ask for, so an
    // expected result is simply the stored value plus this one.
    static QVAnimationCurve* flatCurve(float value) {
        auto* curve = new QVAnimationCurve;
        curve->addPoint(value, 0.0f);
        return curve;
    }

    // The orientation is loaded as a text under "value", the form of a saved dictionary, and 1
    // stands for landscape.
    static void setOrientation(int orientation) {
        cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
        dictionary->setObject(cocos2d::CCString::createWithFormat("%d", orientation), "value");
        QVModelGeneralSettings::shared()->attribute("Orientation")->loadFromDictionary(dictionary);
    }

    // The design screen of that orientation in a frame of that size, so
    // that no border crops the design to the middle of the frame.
    void showDesignInFrame(int orientation, float frameWidth, float frameHeight) {
        setOrientation(orientation);
        // The frame size has to be set before the design resolution, because the view works out
        // its scale from the frame it has at that moment.
        view.setFrameSize(frameWidth, frameHeight);
        const bool landscape = orientation == 1;
        // Without borders the larger of the two scale factors wins. A 1136 x 1280 frame gives 1
        // across and 2 down for a landscape design, so the scale is 2 and only 568 x 640 design
        // points remain visible.
        view.setDesignResolutionSize(landscape ? 1136 : 640, landscape ? 640 : 1136, cocos2d::kResolutionNoBorder);
    }

    // Members are initialised in the order of their declaration, so the recording controller is
    // installed before the object is created.
    RecordingController& controller;
    std::shared_ptr<QVModelObject> object = QVModelObject::create();
};

TEST_F(QVModelObjectTest, ANewObjectIsPlacedAtTheOriginUnscaledOpaqueAndMeasuresAHundredPoints) {
    EXPECT_EQ(object->className(), "QVModelObject");
    EXPECT_EQ(object->name(), "Untitled");
    EXPECT_THAT(attributeLine(*object),
                ElementsAre("QVAttributeString Name", "QVAttributePoint Position", "QVAttributeFloat Rotation",
                            "QVAttributePoint Scale", "QVAttributeFloat Opacity", "QVAttributeInt Z Depth",
                            "QVAttributeBool Hidden"));
    EXPECT_EQ(object->getPosition(0, 0), CCPoint(0, 0));
    EXPECT_EQ(object->getRotation(0, 0), 0.0f);
    EXPECT_EQ(object->getScale(0, 0), CCPoint(1, 1));
    EXPECT_EQ(object->getOpacity(0, 0), 1.0f);
    EXPECT_EQ(object->getZDepth(), 0);
    EXPECT_FALSE(object->isHidden());
    EXPECT_TRUE(object->getSize(5).equals(CCSize(100, 100)));
    EXPECT_FALSE(object->getSpriteContainer());
    EXPECT_FALSE(object->getCollisionShape());
    EXPECT_FALSE(object->hasSpawner());
    EXPECT_EQ(object->getSpawnRate(), 0.0f);
    EXPECT_TRUE(object->isKindOf(QVModelCompound::staticTypeId()));
    // Creating and reading an object must not announce a change.
    EXPECT_THAT(controller.notices, IsEmpty());
}

TEST_F(QVModelObjectTest, TheComponentListFollowsTheComponentChildrenInTheirOrder) {
    const auto spawner = QVModelComponentSpawner::create();
    const auto wakeup = QVModelComponentWakeup::create();
    const auto other = QVModelObject::create();
    object->addChild(spawner);
    // An ordinary object stands between the two components. It has to stay out of the component
    // list and remain in the child list after both components are removed.
    object->addChild(other);
    object->addChild(wakeup);
    EXPECT_THAT(object->components(), ElementsAre(spawner, wakeup));
    object->removeChild(spawner);
    object->removeChild(wakeup);
    EXPECT_THAT(object->components(), IsEmpty());
    EXPECT_THAT(object->children(), ElementsAre(other));

    object->addChild(wakeup);
    const auto copy = castModel<QVModelObject>(object->clone(true, false));
    ASSERT_TRUE(copy);
    // The matcher demands exactly one element, and it is fatal because front() on an empty list is
    // undefined.
    ASSERT_THAT(copy->components(), ElementsAre(testing::_));
    EXPECT_NE(copy->components().front(), wakeup);
    EXPECT_TRUE(castModel<QVModelComponentWakeup>(copy->components().front()));
    object->clearChildren();
    EXPECT_THAT(object->components(), IsEmpty());
}

TEST_F(QVModelObjectTest, AnimatedAccessorsAddTheCurvesOfExactlyThatState) {
    object->setPosition(CCPoint(10, 20));
    object->setScale(CCPoint(2, 3));
    object->attribute<QVAttributeFloat>("Rotation")->setValue(30);
    // The first curve belongs to x and the second to y, and the last argument is the state they
    // apply to.
    object->attribute<QVAttributePoint>("Position")->setAnimations({flatCurve(1), flatCurve(-2)}, 3);
    // A null curve leaves its coordinate alone: x stays 2 while y goes from 3 to 3.5.
    object->attribute<QVAttributePoint>("Scale")->setAnimations({nullptr, flatCurve(0.5f)}, 3);
    object->attribute<QVAttributeFloat>("Rotation")->setAnimations({flatCurve(15)}, 3);
    object->attribute<QVAttributeFloat>("Opacity")->setAnimations({flatCurve(-0.25f)}, 3);

    // The arguments are time and state. In state 3 the position is (10 + 1, 20 - 2), which is (11,
    // 18).
    EXPECT_EQ(object->getPosition(1.5f, 3), CCPoint(11, 18));
    EXPECT_EQ(object->getScale(1.5f, 3), CCPoint(2, 3.5f));
    EXPECT_EQ(object->getRotation(1.5f, 3), 45.0f);
    EXPECT_EQ(object->getOpacity(1.5f, 3), 0.75f);
    // States 2, 0 and 4 have no curves, so the stored values come back unchanged and nothing leaks
    // over from state 3.
    EXPECT_EQ(object->getPosition(1.5f, 2), CCPoint(10, 20));
    EXPECT_EQ(object->getScale(1.5f, 0), CCPoint(2, 3));
    EXPECT_EQ(object->getRotation(1.5f, 4), 30.0f);
    EXPECT_EQ(object->getOpacity(1.5f, 0), 1.0f);
}

TEST_F(QVModelObjectTest, RandomAccessorsSpreadEachValueByItsVariableValueFromOneDraw) {
    object->setPosition(CCPoint(100, 200));
    object->attribute<QVAttributePoint>("Position")->setVariableValue(CCPoint(10, 0));
    object->attribute<QVAttributeFloat>("Rotation")->setValue(90);
    object->attribute<QVAttributeFloat>("Rotation")->setVariableValue(30);
    EXPECT_EQ(object->getPositionVariableValue(), CCPoint(10, 0));

    // Seeding, drawing and seeding again reveals the number that the accessor is about to draw. It
    // is mapped from 0..32767 to -1..1 and multiplied by the variable value, so 0 gives 60 degrees
    // and 32767 gives 120.
    cocos2d::seedRandom15(11);
    const float r = static_cast<float>(cocos2d::random15());
    cocos2d::seedRandom15(11);
    EXPECT_FLOAT_EQ(object->getRandomRotation(), 90 + (r / 32767 * 2 - 1) * 30);
    for (int draw = 0; draw < 200; ++draw) {
        const float rotation = object->getRandomRotation();
        const CCPoint position = object->getRandomPosition();
        EXPECT_TRUE(rotation >= 60 && rotation <= 120) << rotation;
        EXPECT_TRUE(position.x >= 90 && position.x <= 110) << position.x;
        // The variable value of y is 0, so y never moves, while x may spread by 10 either way.
        EXPECT_EQ(position.y, 200);
    }
}

TEST_F(QVModelObjectTest, SettersNotifyOnlyWhenTheValueChanges) {
    controller.addModel(object, QVModelController::kAppend);
    // Adding the object may leave notices of its own. Clearing them here makes sure that those
    // found later come from the setters.
    controller.notices.clear();
    // These three calls repeat the values a new object already has, so they must stay silent.
    object->setZDepth(0);
    object->setPosition(CCPoint(0, 0));
    object->setScale(CCPoint(1, 1));
    EXPECT_THAT(controller.notices, IsEmpty());
    object->setZDepth(-4);
    // A change in one coordinate is enough for a notice.
    object->setPosition(CCPoint(1, 0));
    object->setScale(CCPoint(1, 2));
    EXPECT_EQ(object->getZDepth(), -4);
    EXPECT_THAT(controller.notices, ElementsAre("attributeChanged 1.Z Depth 0", "attributeChanged 1.Position 0",
                                                "attributeChanged 1.Scale 0"));
}

TEST_F(QVModelObjectTest, TheSizeIsTheSourceSizeOfTheFrameShownAtThatTime) {
    const auto imageObject = TestImageObject::create();
    // An image object without frames measures zero, unlike the plain object, which measures 100 x
    // 100.
    EXPECT_TRUE(imageObject->getSize(0).equals(CCSize(0, 0)));
    imageObject->addFrame(CCSize(10, 20), CCSize(30, 40));
    imageObject->addFrame(CCSize(11, 21), CCSize(31, 41));
    EXPECT_TRUE(imageObject->getSize(0).equals(CCSize(30, 40)));
    // Each frame lasts a thirtieth of a second. With two frames, the time of a third one wraps
    // round to the first. The size reported is the second argument of addFrame(), not the first.
    EXPECT_TRUE(imageObject->getSize(1.0f / 30).equals(CCSize(31, 41)));
    EXPECT_TRUE(imageObject->getSize(2.0f / 30).equals(CCSize(30, 40)));
}

// One screen and one object position, with the place where the object should end up. Orientation 1
// is landscape and 0 is portrait, and all positions are in design points.
struct EdgeCase {
    int orientation;
    CCSize frame;
    CCPoint position;
    const char* edges;
    CCPoint stuck;
};

// Landscape frames: 1136 x 1280 shows 568 x 640 from (284, 0); 2272 x 640
// shows 1136 x 320 from (0, 160). Portrait: 640 x 2272 shows 320 x 1136 from (160, 0).
const EdgeCase kEdgeCases[] = {
    {1, {1136, 1280}, {1000, 600}, "kStickToRightEdge", {716, 600}},
    {1, {1136, 1280}, {1000, 600}, "kStickToLeftEdge", {1284, 600}},
    {1, {1136, 1280}, {1000, 600}, "kStickToTopRightEdge", {716, 600}},
    {1, {1136, 1280}, {1000, 600}, "kStickToBottomLeftEdge", {1284, 600}},
    {1, {2272, 640}, {1000, 600}, "kStickToTopEdge", {1000, 440}},
    {1, {2272, 640}, {1000, 600}, "kStickToBottomEdge", {1000, 760}},
    {1, {2272, 640}, {1000, 600}, "kStickToTopLeftEdge", {1000, 440}},
    {1, {2272, 640}, {1000, 600}, "kStickToBottomRightEdge", {1000, 760}},
    {1, {2272, 640}, {1000, 600}, "kStickToRightEdge", {1000, 600}},
    {1, {2272, 640}, {1000, 600}, "kStickToLeftEdge", {1000, 600}},
    {1, {2272, 640}, {1000, 600}, "kStickToTopRightEdge", {1000, 440}},
    {1, {2272, 640}, {1000, 600}, "kStickToBottomLeftEdge", {1000, 760}},
    {1, {1136, 1280}, {1000, 600}, "kStickToTopEdge", {1000, 600}},
    {1, {1136, 1280}, {1000, 600}, "kStickToBottomEdge", {1000, 600}},
    {1, {1136, 1280}, {1000, 600}, "kStickToTopLeftEdge", {1284, 600}},
    {1, {1136, 1280}, {1000, 600}, "kStickToBottomRightEdge", {716, 600}},
    {1, {1136, 1280}, {1000, 100}, "kStickToAutoEdge", {716, 100}},
    {1, {1136, 1280}, {100, 100}, "kStickToAutoEdge", {384, 100}},
    {1, {2272, 640}, {568, 600}, "kStickToAutoEdge", {568, 440}},
    {1, {2272, 640}, {568, 100}, "kStickToAutoEdge", {568, 260}},
    {1, {1136, 1280}, {568, 320}, "kStickToAutoEdge", {568, 320}},
    {0, {640, 2272}, {448, 1000}, "kStickToAutoEdge", {448, 1000}},
    {0, {640, 2272}, {192, 1000}, "kStickToAutoEdge", {192, 1000}},
    {0, {640, 2272}, {449, 1000}, "kStickToAutoEdge", {289, 1000}},
    {0, {640, 2272}, {191, 1000}, "kStickToAutoEdge", {351, 1000}},
    {0, {640, 2272}, {600, 1000}, "kStickToTopRightEdge", {440, 1000}},
    {0, {640, 2272}, {100, 1000}, "kStickToLeftEdge", {260, 1000}},
    {1, {1136, 1280}, {1000, 600}, "", {1000, 600}},
    {1, {1136, 1280}, {1000, 600}, "kStickToNoEdge", {1000, 600}},
    {1, {1136, 1280}, {1000, 600}, "kStickToRightEdge ", {1000, 600}},
};

// The object keeps its distance from the design edge, but measured from the visible edge. With x
// from 284 to 852 visible, an object at 1000 lies 136 from the right edge at 1136 and moves to 852
// - 136 = 716; for the left edge it moves to 284 + 1000 = 1284. A direction that is not cropped
// does not shift, and an unknown text or one with a trailing blank moves nothing.
TEST_F(QVModelObjectTest, EdgeStickingKeepsTheDistanceToTheNamedVisibleEdge) {
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.edges << " at " << c.position.x << ","
                                        << c.position.y);
        showDesignInFrame(c.orientation, c.frame.width, c.frame.height);
        object->setPosition(c.position);
        // The automatic edge leaves the middle band alone, from 30 to 70 percent of the design
        // size with both limits included. On a width of 640 that is 192 to 448: 448 stays, while
        // 449 sticks to the right and becomes 480 - 191 = 289.
        const CCPoint stuck = object->getPositionStuckToEdge(c.edges, 0, 0);
        EXPECT_NEAR(stuck.x, c.stuck.x, 1e-3);
        EXPECT_NEAR(stuck.y, c.stuck.y, 1e-3);
    }
}

TEST_F(QVModelObjectTest, OnTheDesignScreenNoEdgeMovesTheAnimatedPosition) {
    // The frame has the size of the design, so nothing is cropped and visible and design edges
    // coincide. Sticking then adds no shift, and the curves of state 1 still apply: (1000 + 10,
    // 600 - 10).
    showDesignInFrame(1, 1136, 640);
    object->setPosition(CCPoint(1000, 600));
    object->attribute<QVAttributePoint>("Position")->setAnimations({flatCurve(10), flatCurve(-10)}, 1);
    for (const char* edges : {"kStickToRightEdge", "kStickToLeftEdge", "kStickToTopEdge", "kStickToBottomEdge",
                              "kStickToTopRightEdge", "kStickToTopLeftEdge", "kStickToBottomRightEdge",
                              "kStickToBottomLeftEdge", "kStickToAutoEdge"}) {
        EXPECT_EQ(object->getPositionStuckToEdge(edges, 0, 1), CCPoint(1010, 590)) << edges;
    }
}

} // namespace
