/*
 * Sends press and release codes through the shared input controller and checks what a slide does
 * to its owner: which fixtures the body carries, whether the owner stays active and whether the
 * slide animation shows. A press takes the owner's 40-point fixture away and puts up the slide
 * shape if there is one; the release brings the own fixture back. The remaining tests disturb that
 * cycle with an inactive owner, gravity, a state animation or the owner's death. Because the
 * controller is shared, a code reaches the sliders of earlier loop passes too, so the loops end
 * each pass with a release.
 */
#include "model/game/QVModelPolygon.h"
#include "model/objects/QVModelComponentSlide.h"
#include "model/objects/QVModelObjectImage.h"
#include "player/QVPInputController.h"
#include "player/objects/QVComponentSlide.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/WorldObjectFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cocos2d;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kPressed = 11;
constexpr int kReleased = 12;

// Box2D links a body's fixtures into a list that ends in null, so a body without fixtures gives 0.
int fixtureCount(const b2Body& body) {
    int count = 0;
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) ++count;
    return count;
}

// The width of the box of the body's first fixture, in points (with the
// polygon skin of 0.4 points).
float fixtureWidth(const b2Body& body) {
    // The body must have a fixture, since the first one is used unchecked. The box is aligned to
    // the axes, so it gives the true width only while the body is not turned. With the skin an
    // 80-point shape measures about 80.4, which is why callers allow 0.5.
    b2AABB box;
    body.GetFixtureList()->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
    return (box.upperBound.x - box.lowerBound.x) / QVPObjectAsset::kPhysicsScale;
}

// Objects of a 40 × 40 box that slide on any press ("kEventButton").
class SlideTest : public WorldObjectFixture {
protected:
    static std::shared_ptr<QVModelComponentSlide> slideModel(bool withShape) {
        auto model = QVModelComponentSlide::create();
        model->attribute<QVAttributeStringList>("Event")->setValue("kEventButton", true);
        auto frames = animation(1, 1);
        frames->addChild(QVModelObjectImage::create());
        model->attribute<QVAttributeAnimation>("Animation")->setValue(frames, true);
        if (withShape) {
            auto shape = QVModelPolygon::create();
            // At 80 points the slide shape is twice as wide as the owner's box, so the width alone
            // tells which fixture is on the body.
            shape->makeBox(CCSize(80, 10), CCPointZero, true);
            model->attribute<QVAttributeShape>("Collision Shape")->setValue(shape, true);
        }
        return model;
    }

    TestAsset* slider(bool withShape, uint32_t typeFlags = 0) {
        auto model = boxModel(CCPoint(100, 100));
        model->getAsset()->addChild(slideModel(withShape));
        TestAsset* object = place(model);
        // The flags are in place before the body and its fixture are made.
        object->setTypeFlags(typeFlags);
        object->createPhysicsBody(world, false);
        return object;
    }

    static QVComponentSlide& slideOf(QVPObject& object) {
        return *static_cast<QVComponentSlide*>(object.getComponents().at(0));
    }

    // No sender is passed: these slides answer to any press, not to one named control.
    static void send(int code) { QVPInputController::shared()->notifyActionSubscribers(nullptr, code, 0); }
};

TEST_F(SlideTest, TheSlideShapeStandsWhileHeldAndTheOwnShapeComesBack) {
    struct Case {
        const char* name;
        bool withShape;
        int fixturesWhileSliding;
    };
    const Case cases[] = {{"a slide shape", true, 1}, {"no slide shape", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestAsset* object = slider(c.withShape);
        b2Body& body = *object->getBody();
        // This is a copy by value because the press destroys the fixture, and a pointer to it
        // would dangle at the comparisons after the release. Only plain values such as density and
        // friction are read from the copy, not its shape.
        const b2Fixture own = *body.GetFixtureList();
        send(kPressed);
        EXPECT_TRUE(slideOf(*object).isActive());
        EXPECT_FALSE(object->isActive()) << "the owner's self-movement pauses";
        // This has to be an ASSERT: fixtureWidth() would follow a null pointer on a body without
        // fixtures. A slide without a shape leaves the body with none until the release.
        ASSERT_EQ(fixtureCount(body), c.fixturesWhileSliding);
        if (c.withShape) {
            EXPECT_NEAR(fixtureWidth(body), 80, 0.5);
            EXPECT_EQ(body.GetFixtureList(), slideOf(*object).getSlideFixture());
        }
        object->update(kFrame);
        EXPECT_TRUE(slideOf(*object).getAnimation()->isVisible());

        send(kReleased);
        EXPECT_FALSE(slideOf(*object).isActive());
        EXPECT_TRUE(object->isActive());
        // Exactly one fixture means the slide's fixture is gone as well as the own one restored.
        ASSERT_EQ(fixtureCount(body), 1);
        EXPECT_NEAR(fixtureWidth(body), 40, 0.5);
        EXPECT_FLOAT_EQ(body.GetFixtureList()->GetDensity(), own.GetDensity());
        EXPECT_FLOAT_EQ(body.GetFixtureList()->GetFriction(), own.GetFriction());
        EXPECT_EQ(body.GetFixtureList()->IsSensor(), own.IsSensor());
        object->update(kFrame);
        EXPECT_FALSE(slideOf(*object).getAnimation()->isVisible());
    }
}

TEST_F(SlideTest, APressWhileTheOwnerIsHeldBackWaitsForItsReturn) {
    for (bool releasedMeanwhile : {false, true}) {
        SCOPED_TRACE(releasedMeanwhile ? "released meanwhile" : "still held");
        TestAsset* object = slider(true);
        object->setActive(false); // as a running move leaves it
        // The press is remembered but not acted on: the body keeps its 40-point fixture while the
        // owner is inactive.
        send(kPressed);
        object->update(kFrame);
        EXPECT_FALSE(slideOf(*object).isActive());
        EXPECT_NEAR(fixtureWidth(*object->getBody()), 40, 0.5);
        // A release in the meantime cancels the waiting press, so the owner's return must not
        // start a slide.
        if (releasedMeanwhile) send(kReleased);
        object->setActive(true);
        object->update(kFrame);
        EXPECT_EQ(slideOf(*object).isActive(), !releasedMeanwhile);
        // Ends the slide of the pass where the button was still held; in the other pass it is a
        // repeated release with nothing to end.
        send(kReleased);
    }
}

// The slide shape's fixture has no density of its own: the body still falls.
TEST_F(SlideTest, ASlidingBodyKeepsFalling) {
    world.SetGravity(b2Vec2(0, -10));
    TestAsset* object = slider(true);
    b2Body& body = *object->getBody();
    body.SetType(b2_dynamicBody);
    send(kPressed);
    // Thirty steps of 1/60 second make half a second, so a gravity of -10 gives a speed of about
    // -5. The 8 and 3 are Box2D's velocity and position iterations per step.
    for (int i = 0; i < 30; ++i) world.Step(kFrame, 8, 3);
    EXPECT_NEAR(body.GetLinearVelocity().y, -5, 0.1);
    EXPECT_GT(body.GetMass(), 0);
}

TEST_F(SlideTest, ACharacterKeepsItsFilterThroughTheSlide) {
    TestAsset* object = slider(true, QVPObject::kTypeCharacter);
    const b2Body& body = *object->getBody();
    // The press checks the filter on the slide's fixture, the release checks it on the restored
    // one.
    for (int code : {kPressed, kReleased}) {
        SCOPED_TRACE(code);
        send(code);
        const b2Fixture& fixture = *body.GetFixtureList();
        // In Box2D's rules this fixture is of category 0x0002 and meets only category 0x0001, and
        // fixtures that share the negative group -1 never collide with each other.
        EXPECT_EQ(fixture.GetFilterData().categoryBits, 0x0002);
        EXPECT_EQ(fixture.GetFilterData().maskBits, 0x0001);
        EXPECT_EQ(fixture.GetFilterData().groupIndex, -1);
        EXPECT_FALSE(fixture.IsSensor());
    }
}

// The state animation replaces the slide's fixture: the release destroys
// nothing a second time (ASan).
TEST_F(SlideTest, AStateAnimationDuringASlideLeavesNothingDestroyedTwice) {
    TestAsset* object = slider(true);
    send(kPressed);
    auto shape = QVModelPolygon::create();
    shape->makeBox(CCSize(20, 20), CCPointZero, true);
    object->addStateAnimation(QVPObjectAsset::kPowerupAnimation, nullptr, shape);
    send(kReleased);
    object->removeStateAnimation(QVPObjectAsset::kPowerupAnimation, nullptr, shape);
    EXPECT_GE(fixtureCount(*object->getBody()), 1);
    // A world step walks the bodies and their contacts, so a fixture left in a bad state would
    // show here.
    world.Step(kFrame, 8, 3);
}

TEST_F(SlideTest, ADyingOwnerEndsTheSlideAndTakesNoMorePresses) {
    TestAsset* object = slider(true);
    send(kPressed);
    object->setState(QVPObject::kStateDying);
    EXPECT_FALSE(slideOf(*object).isActive());
    // The held flag has to be cleared too, or the press would still count as waiting.
    EXPECT_FALSE(slideOf(*object).isHeld());
    EXPECT_FALSE(slideOf(*object).getAnimation()->isVisible());
    send(kReleased);
    // A fresh press after death must not start a slide, even though a full release came before it.
    send(kPressed);
    EXPECT_FALSE(slideOf(*object).isActive());
}

} // namespace
