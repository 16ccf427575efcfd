/*
 * Drives the game field camera one update at a time and checks where it and the controlled
 * character end up. A test sets a target, given in the coordinates of the moving layer, and calls
 * update(). The part of the target beyond the frame then moves the camera, pushes the character
 * back or kills it, depending on the state of the edge it crossed. Scrolling at the game speed is
 * a separate share, which SetUp turns off with a speed of 0. The later tests ask which boxes lie
 * in view and check that debug drawing stays silent.
 */
#include "player/world/QVPGameFieldCamera.h"

#include "model/game/QVModelScreenScene.h"
#include "player/QVAdController.h"
#include "player/QVPInputControllerTestFakes.h"
#include "player/world/FrameEdgeState.h"
#include "player/world/DebugDrawnWorld.h"
#include "player/world/QVPGameplaySettings.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

using namespace cocos2d;

namespace {

constexpr float kDt = 1.0f / 60;

// A camera over a 1136 × 640 window whose object frame is the middle half:
// x 284 to 852, y 160 to 480 (the banner margin lowers the bottom to 120).
// One character stands in for the controlled characters.
class QVPGameFieldCameraTest : public SceneGraphTest {
protected:
    void SetUp() override {
        SceneGraphTest::SetUp();
        // The settings are shared between tests, so they are zeroed here and again in TearDown; a
        // speed left over would scroll the camera in each update.
        settings.setGameSpeedCurrent(0);
        settings.setGameplayAngleDirection(0);
        scene->attribute<QVAttributeRect>("Object Frame Rect")->setValue(CCRect(0.25f, 0.25f, 0.5f, 0.5f), true);
        camera = QVPGameFieldCamera::create();
        camera->retain();
        camera->setSceneModel(scene);
        character = FakeCharacter::create(&log, "character");
        character->setPosition(CCPoint(500, 300));
        QVPInputController::shared()->addCharacter(character);
    }
    void TearDown() override {
        QVPInputController::destroyInstance();
        QVAdController::destroyInstance(); // asked whether a banner shows
        camera->release();
        settings.setGameSpeedCurrent(0);
        settings.setGameplayAngleDirection(0);
        SceneGraphTest::TearDown();
    }

    // The enumerator's number picks the name of the saved state, so Edge has to number top, right,
    // bottom and left from 0 to 3.
    void setEdge(QVPGameFieldCamera::Edge edge, QVObjectFrameEdgeState state) {
        setFrameEdgeState(*scene, edge, state);
    }

    QVPGameplaySettings& settings = QVPGameplaySettings::shared();
    std::shared_ptr<QVModelScreenScene> scene = QVModelScreenScene::create();
    QVPGameFieldCamera* camera = nullptr;
    CallLog log;
    FakeCharacter* character = nullptr;
};

TEST_F(QVPGameFieldCameraTest, TakesItsFrameFromTheSceneAndTheWindow) {
    EXPECT_EQ(camera->getFrameRect(), CCRect(284, 160, 568, 320));
    EXPECT_FLOAT_EQ(camera->getSmoothing(), 1);
    // The rectangle holds fractions measured from the lower left, so y 0.5 of 640 is 320. The
    // camera keeps its own copy of the frame in points until resetFrame() works it out again.
    scene->attribute<QVAttributeRect>("Object Frame Rect")->setValue(CCRect(0, 0.5f, 1, 0.5f), true);
    EXPECT_EQ(camera->getFrameRect(), CCRect(284, 160, 568, 320)) << "until the frame is reset";
    camera->resetFrame();
    EXPECT_EQ(camera->getFrameRect(), CCRect(0, 320, 1136, 320));
}

TEST_F(QVPGameFieldCameraTest, ScrollsAgainstThePlayDirectionAtTheGameSpeed) {
    struct Case {
        float speed, angle;
        CCPoint position;
    };
    const Case cases[] = {
        {0, 0, {0, 0}},
        {2, 0, {-2, 0}},
        {2, 90, {0, 2}},   // play direction down the screen
        {1.5f, 180, {1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", angle " << c.angle);
        settings.setGameSpeedCurrent(c.speed);
        settings.setGameplayAngleDirection(c.angle);
        // Starting from zero with a target inside the frame leaves the scroll as the only
        // movement. Speed 2 at angle 0 puts the camera at x -2, and getMoveDelta() reports the
        // opposite, +2.
        camera->setPosition(CCPointZero);
        camera->setTarget(CCPoint(500, 300));
        camera->update(kDt);
        EXPECT_NEAR(camera->getPosition().x, c.position.x, 1e-4f);
        EXPECT_NEAR(camera->getPosition().y, c.position.y, 1e-4f);
        EXPECT_NEAR(camera->getMoveDelta().x, -c.position.x, 1e-4f);
        EXPECT_NEAR(camera->getMoveDelta().y, -c.position.y, 1e-4f);
    }
    EXPECT_EQ(character->getPosition(), CCPoint(500, 300)) << "inside the frame nobody is moved";
}

// What one update does with a target outside the frame, for each edge state.
TEST_F(QVPGameFieldCameraTest, EachEdgeFollowsHoldsBackOrKills) {
    using E = QVPGameFieldCamera;
    struct Case {
        const char* what;
        E::Edge edge;
        QVObjectFrameEdgeState state;
        CCPoint target;
        CCPoint position; // of the camera after the update
        CCPoint character;
        bool killed;
    };
    // The edges lie at x 284 and 852 and y 120 and 480. A target at x 882 is 30 past the right
    // edge: open moves the camera by -30, blocking moves the character from 500 to 470, and deadly
    // moves neither. A target at y 100 is 20 below the bottom edge.
    const Case cases[] = {
        {"right follows", E::kEdgeRight, QVObjectFrameEdgeStateOpen, {882, 300}, {-30, 0}, {500, 300}, false},
        {"right holds", E::kEdgeRight, QVObjectFrameEdgeStateBlocking, {882, 300}, {0, 0}, {470, 300}, false},
        {"right kills", E::kEdgeRight, QVObjectFrameEdgeStateDeadly, {882, 300}, {0, 0}, {500, 300}, true},
        {"left follows", E::kEdgeLeft, QVObjectFrameEdgeStateOpen, {264, 300}, {20, 0}, {500, 300}, false},
        {"left holds", E::kEdgeLeft, QVObjectFrameEdgeStateBlocking, {264, 300}, {0, 0}, {520, 300}, false},
        {"left kills", E::kEdgeLeft, QVObjectFrameEdgeStateDeadly, {264, 300}, {0, 0}, {500, 300}, true},
        {"top follows", E::kEdgeTop, QVObjectFrameEdgeStateOpen, {500, 490}, {0, -10}, {500, 300}, false},
        {"top holds", E::kEdgeTop, QVObjectFrameEdgeStateBlocking, {500, 490}, {0, 0}, {500, 290}, false},
        {"top kills", E::kEdgeTop, QVObjectFrameEdgeStateDeadly, {500, 490}, {0, 0}, {500, 300}, true},
        // Without a banner the frame reaches 40 points lower, to y 120.
        {"bottom inside the banner margin", E::kEdgeBottom, QVObjectFrameEdgeStateBlocking, {500, 130}, {0, 0},
         {500, 300}, false},
        {"bottom follows", E::kEdgeBottom, QVObjectFrameEdgeStateOpen, {500, 100}, {0, 20}, {500, 300}, false},
        {"bottom holds", E::kEdgeBottom, QVObjectFrameEdgeStateBlocking, {500, 100}, {0, 0}, {500, 320}, false},
        {"bottom kills", E::kEdgeBottom, QVObjectFrameEdgeStateDeadly, {500, 100}, {0, 0}, {500, 300}, true},
        {"another value follows", E::kEdgeRight, QVObjectFrameEdgeState(7), {882, 300}, {-30, 0}, {500, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (E::Edge edge : {E::kEdgeTop, E::kEdgeRight, E::kEdgeBottom, E::kEdgeLeft})
            setEdge(edge, edge == c.edge ? c.state : QVObjectFrameEdgeStateOpen);
        camera->setPosition(CCPointZero);
        character->setPosition(CCPoint(500, 300));
        // A deadly row leaves the character dying, so the state is cleared before each row.
        character->state = 0;
        camera->setTarget(c.target);
        camera->update(kDt);
        EXPECT_NEAR(camera->getPosition().x, c.position.x, 1e-3f);
        EXPECT_NEAR(camera->getPosition().y, c.position.y, 1e-3f);
        EXPECT_NEAR(character->getPosition().x, c.character.x, 1e-3f);
        EXPECT_NEAR(character->getPosition().y, c.character.y, 1e-3f);
        EXPECT_EQ(character->state == QVPInputCharacter::kStateDying, c.killed);
    }
}

TEST_F(QVPGameFieldCameraTest, TwoHoldingEdgesMoveTheCharactersOnceByBothShares) {
    setEdge(QVPGameFieldCamera::kEdgeRight, QVObjectFrameEdgeStateBlocking);
    setEdge(QVPGameFieldCamera::kEdgeBottom, QVObjectFrameEdgeStateBlocking);
    // The target is 10 past the right edge at 852 and 10 below the bottom edge at 120, so the
    // character moves by (-10, 10).
    camera->setTarget(CCPoint(862, 110));
    camera->update(kDt);
    EXPECT_EQ(camera->getPosition(), CCPointZero);
    EXPECT_NEAR(character->getPosition().x, 490, 1e-3f);
    EXPECT_NEAR(character->getPosition().y, 310, 1e-3f);
}

TEST_F(QVPGameFieldCameraTest, ADeadlyEdgeStopsTheEdgesAfterIt) {
    setEdge(QVPGameFieldCamera::kEdgeBottom, QVObjectFrameEdgeStateDeadly);
    setEdge(QVPGameFieldCamera::kEdgeRight, QVObjectFrameEdgeStateBlocking);
    // The excess is again 10 on both sides, but the bottom edge is judged before the right one and
    // its kill drops the whole excess, so the blocking right edge pushes nobody.
    camera->setTarget(CCPoint(862, 110));
    camera->update(kDt);
    EXPECT_EQ(character->state, QVPInputCharacter::kStateDying);
    EXPECT_EQ(character->getPosition(), CCPoint(500, 300)) << "the right edge saw no excess left";
    EXPECT_EQ(camera->getPosition(), CCPointZero);
}

TEST_F(QVPGameFieldCameraTest, SmoothingClosesThatShareOfTheGapPerUpdate) {
    camera->setSmoothing(0.5f);
    camera->setTarget(CCPoint(892, 300)); // 40 beyond the right edge
    // The gap starts at 40 and halves to 20, 10, 5 and 2.5. The target stays at 892 while the
    // layer moves under it, so the second update finds 892 - 20 - 852 = 20 left.
    const float expected[] = {-20, -30, -35, -37.5f};
    for (float x : expected) {
        camera->update(kDt);
        EXPECT_NEAR(camera->getPosition().x, x, 1e-3f);
    }
    EXPECT_NEAR(camera->getMoveDelta().x, 2.5f, 1e-3f);
}

TEST_F(QVPGameFieldCameraTest, ATargetOfExactlyZeroOrNotFiniteKeepsThePreviousOne) {
    camera->setTarget(CCPoint(600, 200));
    camera->setTarget(CCPointZero);
    EXPECT_EQ(camera->getTarget(), CCPoint(600, 200));
    // One coordinate that is not finite rejects the whole point, even though the other is usable.
    camera->setTarget(CCPoint(std::numeric_limits<float>::quiet_NaN(), 3));
    EXPECT_EQ(camera->getTarget(), CCPoint(600, 200));
    // The test for zero has no tolerance, so a y of 1e-30 is accepted and replaces (600, 200).
    camera->setTarget(CCPoint(0, 1e-30f));
    EXPECT_EQ(camera->getTarget(), CCPoint(0, 1e-30f)) << "near zero is a target";
    camera->setSceneModel(scene);
    EXPECT_EQ(camera->getTarget(), CCPointZero) << "a new scene model starts over";
}

TEST_F(QVPGameFieldCameraTest, AlignedBordersTurnTheCorrectionWithThePlayDirection) {
    settings.setGameplayAngleDirection(90);
    camera->setTarget(CCPoint(882, 300)); // 30 beyond the right edge
    camera->update(kDt);
    EXPECT_NEAR(camera->getPosition().x, -30, 1e-3f) << "not aligned";
    EXPECT_NEAR(camera->getPosition().y, 0, 1e-3f);

    scene->attribute<QVAttributeBool>("Align Camera Borders")->setValue(true, true);
    // The target stays set, so only the camera is put back. The same excess of 30 now gives (0,
    // 30) instead of (-30, 0), the correction turned by the quarter that turns play from right to
    // down.
    camera->setPosition(CCPointZero);
    camera->update(kDt);
    EXPECT_NEAR(camera->getPosition().x, 0, 1e-3f);
    EXPECT_NEAR(camera->getPosition().y, 30, 1e-3f);
}

// A wider window than the design crops the design's top and bottom: the
// frame moves up with the visible area.
TEST_F(QVPGameFieldCameraTest, TheFrameFollowsTheVisibleAreaOfACroppedDesign) {
    // Filling a 1136 × 640 window from a 960 × 640 design scales it by about 1.183. About 541 of
    // the 640 design points stay visible in height, and some 49.6 are lost at the bottom.
    view.setDesignResolutionSize(960, 640, kResolutionNoBorder);
    camera->resetFrame();
    const float cropped = -director()->contentOffset().y;
    ASSERT_GT(cropped, 40) << "the design loses more than the banner margin at the bottom";
    EXPECT_EQ(camera->getFrameRect(), CCRect(240, 160, 480, 320));
    // getFrameRect() leaves the crop out, but update() adds it: the bottom edge is judged at 160 -
    // 40 + 49.6 = 169.6, and the target lies 5 below that.
    camera->setTarget(CCPoint(480, 160 - 40 + cropped - 5)); // 5 below the visible frame
    camera->update(kDt);
    EXPECT_NEAR(camera->getPosition().y, 5, 1e-3f);
    EXPECT_NEAR(camera->getPosition().x, 0, 1e-3f);
}

TEST_F(QVPGameFieldCameraTest, WithoutASceneModelTheViewFollowsEverywhere) {
    QVPGameFieldCamera* bare = QVPGameFieldCamera::create();
    bare->setTarget(CCPoint(10, 10));
    // The right and top edges both lie at 0, so the target is 10 past each. The camera moves and
    // the character does not, which is how open edges behave.
    bare->update(kDt);
    // The frame is the zero rectangle grown down by the banner margin: x 0, y -40 to 0.
    EXPECT_NEAR(bare->getPosition().x, -10, 1e-3f);
    EXPECT_NEAR(bare->getPosition().y, -10, 1e-3f);
    EXPECT_EQ(character->getPosition(), CCPoint(500, 300));
}

// The grown frame is x 274 to 862 and y 150 to 490, in physics units × 0.05.
TEST_F(QVPGameFieldCameraTest, ABoxIsVisibleOnlyWhollyInsideTheGrownFrame) {
    // Worked out in float from points × 0.05, 274 giving 13.7, so the touching rows meet the
    // border itself and the crossing rows pass it by 0.01.
    const float left = 274.0f * 0.05f, bottom = 150.0f * 0.05f, right = 862.0f * 0.05f, top = 490.0f * 0.05f;
    struct Case {
        const char* what;
        b2Vec2 lower, upper;
        bool visible;
    };
    // Visible means contained, borders included. Overlap is not enough, so even a box that covers
    // the whole frame fails.
    const Case cases[] = {
        {"inside", {20, 10}, {22, 12}, true},
        {"touching the lower left border", {left, bottom}, {20, 10}, true},
        {"touching the upper right border", {20, 10}, {right, top}, true},
        {"crossing the left border", {left - 0.01f, 10}, {20, 12}, false},
        {"crossing the top border", {20, 10}, {22, top + 0.01f}, false},
        {"wholly outside", {50, 10}, {52, 12}, false},
        {"covering the frame", {0, 0}, {100, 100}, false},
    };
    for (const Case& c : cases) {
        b2AABB box;
        box.lowerBound = c.lower;
        box.upperBound = c.upper;
        EXPECT_EQ(camera->isAABBVisible(box), c.visible) << c.what;
    }
    // The view now spans x 1274 to 1862 in points, or 63.7 to 93.1 in units, so a box from 70 to
    // 72 lies inside.
    camera->setPosition(CCPoint(-1000, 0)); // the view moved 1000 points ahead
    b2AABB ahead;
    ahead.lowerBound = b2Vec2(70, 10);
    ahead.upperBound = b2Vec2(72, 12);
    EXPECT_TRUE(camera->isAABBVisible(ahead));
}

TEST_F(QVPGameFieldCameraTest, AFixtureOfADisabledBodyIsNotVisible) {
    b2World world(b2Vec2(0, 0));
    b2BodyDef definition;
    definition.position = b2Vec2(25, 15);
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape shape;
    shape.SetAsBox(1, 1);
    b2Fixture* fixture = body->CreateFixture(&shape, 1);
    EXPECT_TRUE(camera->isAABBVisible(*fixture));
    // The box has not moved and still lies within the frame. Box2D removes the proxies of a
    // disabled body, and a fixture's AABB is kept in them, so this case has to be answered without
    // reading the AABB.
    body->SetEnabled(false);
    EXPECT_FALSE(camera->isAABBVisible(*fixture));
}

TEST_F(QVPGameFieldCameraTest, HeadlessTheDebugDrawDrawsNothing) {
    DebugDrawnWorld drawn(b2Vec2(0, 0));
    camera->setDebugDrawWorld(&drawn.world);
    ::setenv("QV_DEBUG_DRAW", "1", 1);
    // The counter is global to cocos2d-x, so it is zeroed to count this visit alone. The world
    // holds a box and its debug draw has the shape flag, so there is something that could be
    // drawn.
    g_uNumberOfDraws = 0;
    camera->visit();
    ::unsetenv("QV_DEBUG_DRAW");
    EXPECT_EQ(g_uNumberOfDraws, 0u);
}

} // namespace
