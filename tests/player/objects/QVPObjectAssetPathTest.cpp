/*
 * Runs path objects that pick up nearby units, steer their bodies from point to point and hand
 * them back. Each update of a path captures units within its radius, sets their velocity toward
 * the current target and moves on to the next target on arrival. A captured unit carries the
 * on-path flag, is inactive and has no gravity until it is released. The world is stepped in one
 * test only; elsewhere units are moved by hand, so each result depends on the path's updates
 * alone. The tests share one model, which they change before or between updates.
 */
#include "player/objects/QVPObjectAssetPath.h"

#include "CCDictionary.h"
#include "CCPoolManager.h"
#include "CCString.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectPath.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPGameFieldCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A path at (0, 0) in a world layer of its own and units of one obstacle
// asset with dynamic bodies in a world without gravity.
class QVPObjectAssetPathTest : public ObjectFixture {
protected:
    QVPObjectAssetPathTest() {
        // The layer comes from create() and so belongs to the autorelease pool. drain() pops that
        // pool in the middle of a test, and without this reference the layer would go with it.
        layer->retain();
        model->attribute<QVAttributeFloat>("Search Radius")->setValue(50, true);
        model->attribute<QVAttributeFloat>("Speed")->setValue(5, true);
        // At 100 the pull replaces a unit's velocity entirely, so the expected values are plain
        // speed times direction.
        model->attribute<QVAttributeFloat>("Attraction Force")->setValue(100, true);
        model->attribute<QVAttributeBool>("Keep Velocity")->setValue(false, true);
    }
    void TearDown() override {
        // Paths and units go first, while the physics world their bodies live in still exists; the
        // base fixture is torn down last.
        layer->removeAllChildrenWithCleanup(true);
        layer->release();
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    // The points take the way of a stored level: written as text such as {100,0} and read back by
    // loadFromDictionary(). %g keeps six significant digits and writes NaN as nan, so odd numbers
    // get through as well.
    void setPoints(const std::vector<CCPoint>& points) {
        CCArray* texts = CCArray::create();
        for (const CCPoint& point : points)
            texts->addObject(CCString::createWithFormat("{%g,%g}", double(point.x), double(point.y)));
        CCDictionary* dictionary = CCDictionary::create();
        dictionary->setObject(texts, "points");
        model->loadFromDictionary(dictionary);
    }
    void setText(const char* name, const std::string& text) {
        model->attribute<QVAttributeStringList>(name)->setValue(text, true);
    }

    QVPObjectAssetPath* placePath() {
        QVPObjectAssetPath* path = QVPObjectAssetPath::create(model);
        layer->addChild(path);
        path->setWorldLayer(layer);
        // A path starts switched off and captures nothing until it is made active.
        path->setActive(true);
        return path;
    }
    // Without a model of its own the unit uses the fixture's asset, so units share an asset id
    // unless a test wants them to differ.
    QVPObjectAssetUnit* placeUnit(const CCPoint& at, const std::shared_ptr<QVModelAssetObstacle>& of = nullptr) {
        const auto unitModel = QVModelObjectAssetUnit::create();
        unitModel->setAsset(of ? of : asset);
        unitModel->setPosition(at);
        QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(unitModel);
        layer->addChild(unit);
        unit->setWorldLayer(layer);
        unit->createPhysicsBody(world, false);
        // Box2D ignores a velocity set on a static body, so the path could not move the unit
        // without this.
        unit->getBody()->SetType(b2_dynamicBody);
        return unit;
    }
    // Puts the unit, node and body, at the point.
    static void moveTo(QVPObjectAsset& unit, const CCPoint& point) {
        // Node and body are set together, as no physics step runs to bring them in line. The
        // body's position is in Box2D units, hence the factor.
        unit.setPosition(point);
        unit.getBody()->SetTransform(b2Vec2(point.x * QVPObjectAsset::kPhysicsScale, point.y * QVPObjectAsset::kPhysicsScale),
                                     unit.getBody()->GetAngle());
    }
    // The follower's targets over frames in which it stands on its target each time.
    static std::vector<CCPoint> route(QVPObjectAssetPath& path, QVPObjectAssetUnit& unit, int frames) {
        std::vector<CCPoint> targets;
        for (int frame = 0; frame < frames; ++frame) {
            if (!path.getFollowers().empty()) moveTo(unit, path.getFollowers()[0].target);
            path.update(1.0f / 60);
            if (!path.getFollowers().empty()) targets.push_back(path.getFollowers()[0].target);
        }
        return targets;
    }
    static void drain() { CCPoolManager::sharedPoolManager()->pop(); }
    // isFollowing() and isRestored() each ask for all three signs. They are not opposites: a unit
    // that got back its flag but not its gravity fails both.
    static bool isFollowing(const QVPObjectAsset& unit) {
        return unit.hasTypeFlag(QVPObject::kTypeOnPath) && !unit.isActive() && unit.getBody()->GetGravityScale() == 0;
    }
    static bool isRestored(const QVPObjectAsset& unit) {
        return !unit.hasTypeFlag(QVPObject::kTypeOnPath) && unit.isActive() && unit.getBody()->GetGravityScale() == 1;
    }

    QVPGameFieldCamera* layer = QVPGameFieldCamera::create();
    std::shared_ptr<QVModelObjectPath> model = QVModelObjectPath::create();
    std::shared_ptr<QVModelAssetObstacle> asset = obstacle(true);
};

TEST_F(QVPObjectAssetPathTest, ReadsItsTextsAndStartsSwitchedOffWithoutABody) {
    setText("Play Mode", "kPlayModePingPong");
    setText("Affected Asset", "kAssets");
    setText("Object Asset", "-7");
    QVPObjectAssetPath* path = QVPObjectAssetPath::create(model);
    EXPECT_EQ(path->getTypeFlags(), QVPObject::kTypeLogic);
    EXPECT_EQ(path->getPlayMode(), QVPObjectAssetPath::kPlayPingPong);
    EXPECT_EQ(path->getAffected(), QVPObjectAssetPath::kAffectsAssets);
    EXPECT_EQ(path->getObjectAssetId(), -7);
    EXPECT_FALSE(path->isActive());
    EXPECT_TRUE(path->isDroppingStrays());
    path->createPhysicsBody(world, false);
    EXPECT_EQ(path->getBody(), nullptr);

    // Names the path does not know fall back to single play and to affecting everything.
    setText("Play Mode", "kPlayModeBounce");
    setText("Affected Asset", "kEverything");
    QVPObjectAssetPath* fallback = QVPObjectAssetPath::create(model);
    EXPECT_EQ(fallback->getPlayMode(), QVPObjectAssetPath::kPlaySingle);
    EXPECT_EQ(fallback->getAffected(), QVPObjectAssetPath::kAffectsAll);
}

TEST_F(QVPObjectAssetPathTest, BoundsItsPositionAndEveryPoint) {
    setPoints({{100, 0}, {0, -60}});
    QVPObjectAssetPath* path = placePath();
    path->setPosition(CCPoint(10, 20));
    EXPECT_TRUE(path->boundingRect().equals(CCRect(-10, -35, 135, 75)));
    EXPECT_EQ(path->pointAt(0), CCPoint(110, 20));
    // The list has two points, so -1 and 2 lie outside it; both give the path's own position, as
    // an empty list would. Index 0 adds the point to the position: (10, 20) + (100, 0).
    EXPECT_EQ(path->pointAt(-1), CCPoint(10, 20));
    EXPECT_EQ(path->pointAt(2), CCPoint(10, 20));
}

TEST_F(QVPObjectAssetPathTest, CapturesWithinItsRadiusAndPullsAtItsAttraction) {
    QVPObjectAssetPath* path = placePath();
    // The radius is 50 and the path lies at (0, 0), so the unit at 40 is taken and the one at 60
    // is not. No physics step follows, so the near unit stays at 40 and its pull keeps pointing
    // along negative x.
    QVPObjectAssetUnit* near = placeUnit(CCPoint(40, 0));
    QVPObjectAssetUnit* far = placeUnit(CCPoint(60, 0));
    near->getBody()->SetLinearVelocity(b2Vec2(0, 2));
    path->update(1.0f / 60);
    ASSERT_EQ(path->getFollowers().size(), 1u);
    EXPECT_EQ(path->getFollowers()[0].object, near);
    EXPECT_TRUE(isFollowing(*near));
    EXPECT_FALSE(far->hasTypeFlag(QVPObject::kTypeOnPath));
    // Attraction 100: the velocity is the speed toward the target.
    EXPECT_FLOAT_EQ(near->getBody()->GetLinearVelocity().x, -5);
    EXPECT_FLOAT_EQ(near->getBody()->GetLinearVelocity().y, 0);

    // At 0 the pull has no share and the velocity stays what it was, here the -5 of the previous
    // update.
    model->attribute<QVAttributeFloat>("Attraction Force")->setValue(0, true);
    path->update(1.0f / 60);
    EXPECT_FLOAT_EQ(near->getBody()->GetLinearVelocity().x, -5);
    // Half: half the old velocity and half the pull.
    model->attribute<QVAttributeFloat>("Attraction Force")->setValue(50, true);
    near->getBody()->SetLinearVelocity(b2Vec2(0, 2));
    path->update(1.0f / 60);
    EXPECT_FLOAT_EQ(near->getBody()->GetLinearVelocity().x, -2.5f);
    EXPECT_FLOAT_EQ(near->getBody()->GetLinearVelocity().y, 1);
}

// With no points the target is the path's own position. At 30 the unit is captured but has not
// arrived; at 10 it counts as arrived. That update still keeps it and stops the dropping of
// strays, and the next one lets it go. Keep Velocity is off, so the (3, 3) given to the body ends
// as zero.
TEST_F(QVPObjectAssetPathTest, WithoutPointsAFollowerGoesOneFrameAfterItArrives) {
    QVPObjectAssetPath* path = placePath();
    QVPObjectAssetUnit* unit = placeUnit(CCPoint(30, 0));
    path->update(1.0f / 60);
    moveTo(*unit, CCPoint(10, 0));
    unit->getBody()->SetLinearVelocity(b2Vec2(3, 3));
    path->update(1.0f / 60);
    ASSERT_EQ(path->getFollowers().size(), 1u);
    EXPECT_FALSE(path->isDroppingStrays());
    path->update(1.0f / 60);
    EXPECT_TRUE(path->getFollowers().empty());
    EXPECT_TRUE(isRestored(*unit));
    EXPECT_EQ(unit->getBody()->GetLinearVelocity(), b2Vec2_zero);
}

TEST_F(QVPObjectAssetPathTest, SingleLoopAndPingPongRoutes) {
    // A target that appears twice or more in a row marks frames in which the follower turns: a
    // loop repeats the first point after its jump back, while ping-pong rests on each end for
    // three frames.
    struct Case {
        const char* mode;
        std::vector<CCPoint> targets;
    };
    const CCPoint start(0, 0), a(100, 0), b(200, 0);
    const Case cases[] = {
        {"kPlayModeSingle", {a, b}},
        {"kPlayModeLoop", {a, b, a, a, b}},
        {"kPlayModePingPong", {a, b, b, b, a, start, start, start, a}},
    };
    setPoints({a, b});
    for (const Case& c : cases) {
        setText("Play Mode", c.mode);
        QVPObjectAssetPath* path = placePath();
        QVPObjectAssetUnit* unit = placeUnit(CCPoint(0, 0));
        const std::vector<CCPoint> targets = route(*path, *unit, int(c.targets.size()));
        EXPECT_EQ(targets, c.targets) << c.mode;
        // The path goes first and gives its unit back, then the unit goes too. Left in the layer,
        // it would stand within reach of the next case's path and could be captured in place of
        // the new unit.
        path->removeFromParentAndCleanup(true);
        unit->removeFromParentAndCleanup(true);
    }
}

TEST_F(QVPObjectAssetPathTest, ALoopSendsTheBodyBackToTheStartAndPingPongFlipsTheImage) {
    setPoints({{100, 0}});
    model->attribute<QVAttributeBool>("Image Direction")->setValue(true, true);
    setText("Image Transition", "kFlip");
    setText("Play Mode", "kPlayModeLoop");
    QVPObjectAssetPath* loop = placePath();
    QVPObjectAssetUnit* looping = placeUnit(CCPoint(0, 0));
    // The first frame captures the unit and aims at (100, 0). The second puts it there by hand, so
    // a body at zero afterwards can only have been moved by the path.
    route(*loop, *looping, 2);
    EXPECT_EQ(looping->getBody()->GetPosition(), b2Vec2_zero);

    setText("Play Mode", "kPlayModePingPong");
    QVPObjectAssetPath* pingPong = placePath();
    // A thousand units away, the second path cannot reach the looping unit left at the start.
    pingPong->setPosition(CCPoint(1000, 0));
    QVPObjectAssetUnit* turning = placeUnit(CCPoint(1000, 0));
    route(*pingPong, *turning, 2);
    EXPECT_EQ(pingPong->getFollowers()[0].direction, -1);
    EXPECT_FLOAT_EQ(turning->getScaleX(), -1);
}

TEST_F(QVPObjectAssetPathTest, AStrayGoesBeforeTheFirstArrivalAndStaysAfterIt) {
    QVPObjectAssetPath* path = placePath();
    QVPObjectAssetUnit* stray = placeUnit(CCPoint(40, 0));
    path->update(1.0f / 60);
    // 56 is outside the radius of 50. As nothing has arrived yet, the unit is dropped, and out
    // there it is not captured again.
    moveTo(*stray, CCPoint(56, 0));
    path->update(1.0f / 60);
    EXPECT_TRUE(path->getFollowers().empty());
    EXPECT_TRUE(isRestored(*stray));

    setPoints({{0, 300}});
    // At 5 from the start this unit arrives in the update that captures it, which ends the
    // dropping of strays. Its target is now (0, 300), and even 700 away from that it stays a
    // follower.
    QVPObjectAssetUnit* kept = placeUnit(CCPoint(5, 0));
    path->update(1.0f / 60);
    ASSERT_EQ(path->getFollowers().size(), 1u);
    EXPECT_FALSE(path->isDroppingStrays());
    moveTo(*kept, CCPoint(0, 1000));
    path->update(1.0f / 60);
    EXPECT_EQ(path->getFollowers().size(), 1u);
}

TEST_F(QVPObjectAssetPathTest, TakesOnlyWhatItsAffectedAssetNames) {
    const auto other = obstacle(true);
    struct Case {
        const char* affected;
        std::string objectAsset;
        bool unit, otherUnit, character;
    };
    // The asset text counts only under kAssets: -1 takes units of every asset, an id only its own,
    // and text that is no number takes none. The character has the same asset as the first unit,
    // yet kAssets leaves it out because of its type.
    const Case cases[] = {
        {"kAll", "", true, true, true},
        {"kCharacter", "", false, false, true},
        {"kAssets", "-1", true, true, false},
        {"kAssets", std::to_string(asset->id()), true, false, false},
        {"kAssets", "garbage", false, false, false},
    };
    for (const Case& c : cases) {
        setText("Affected Asset", c.affected);
        setText("Object Asset", c.objectAsset);
        QVPObjectAssetPath* path = placePath();
        QVPObjectAssetUnit* unit = placeUnit(CCPoint(10, 0));
        QVPObjectAssetUnit* otherUnit = placeUnit(CCPoint(0, 10), other);
        QVPObjectAssetUnit* character = placeUnit(CCPoint(-10, 0));
        character->setTypeFlags(QVPObject::kTypeCharacter);
        path->update(1.0f / 60);
        EXPECT_EQ(unit->hasTypeFlag(QVPObject::kTypeOnPath), c.unit) << c.affected << " " << c.objectAsset;
        EXPECT_EQ(otherUnit->hasTypeFlag(QVPObject::kTypeOnPath), c.otherUnit) << c.affected << " " << c.objectAsset;
        EXPECT_EQ(character->hasTypeFlag(QVPObject::kTypeOnPath), c.character) << c.affected << " " << c.objectAsset;
        // The layer is emptied because units of an earlier case would lie within reach of the next
        // path.
        layer->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(QVPObjectAssetPathTest, TakesNoDyingObjectNoneOnAnotherPathAndOnlyWhileActiveInAWorldLayer) {
    QVPObjectAssetPath* path = placePath();
    QVPObjectAssetUnit* dying = placeUnit(CCPoint(10, 0));
    dying->setState(QVPObject::kStateDying);
    QVPObjectAssetPath* second = placePath();
    QVPObjectAssetUnit* shared = placeUnit(CCPoint(0, 10));
    // Both paths reach the shared unit. The first to update takes it, and its on-path flag keeps
    // the second from doing the same.
    path->update(1.0f / 60);
    second->update(1.0f / 60);
    EXPECT_EQ(path->getFollowers().size(), 1u);
    EXPECT_TRUE(second->getFollowers().empty());
    EXPECT_FALSE(dying->hasTypeFlag(QVPObject::kTypeOnPath));

    // Freed here, the unit could be captured again, so the empty lists that follow are due to the
    // paths: one inactive, one under a plain node instead of a world layer.
    path->removeFollower(shared, true);
    EXPECT_TRUE(isRestored(*shared));
    second->setActive(false);
    second->update(1.0f / 60);
    EXPECT_TRUE(second->getFollowers().empty());
    QVPObjectAssetPath* outside = QVPObjectAssetPath::create(model);
    outside->setActive(true);
    CCNode::create()->addChild(outside);
    outside->update(1.0f / 60);
    EXPECT_TRUE(outside->getFollowers().empty());
}

TEST_F(QVPObjectAssetPathTest, AFollowerDestroyedOnTheWayLeavesTheList) {
    QVPObjectAssetPath* path = placePath();
    QVPObjectAssetUnit* going = placeUnit(CCPoint(10, 0));
    QVPObjectAssetUnit* staying = placeUnit(CCPoint(0, 10));
    path->update(1.0f / 60);
    ASSERT_EQ(path->getFollowers().size(), 2u);
    going->removeFromParentAndCleanup(true);
    // Popping the pool lets go of references still waiting there, so the unit is really gone. The
    // path holds plain pointers, and the last update would run into a dead one if it were still
    // listed.
    drain();
    ASSERT_EQ(path->getFollowers().size(), 1u);
    EXPECT_EQ(path->getFollowers()[0].object, staying);
    path->update(1.0f / 60);
}

TEST_F(QVPObjectAssetPathTest, APathThatDiesIsCleanedUpOrGoesGivesItsFollowersBack) {
    // The three endings are the dying state, removal with cleanup and removal without it. The last
    // keeps the follower until the path itself is destroyed, which is why the unit is still
    // following before release() and restored after it.
    for (int ending = 0; ending < 3; ++ending) {
        // Held here alone once it leaves the layer.
        auto* path = new QVPObjectAssetPath(model);
        layer->addChild(path);
        path->setActive(true);
        QVPObjectAssetUnit* unit = placeUnit(CCPoint(10, 0));
        path->update(1.0f / 60);
        ASSERT_TRUE(isFollowing(*unit)) << ending;
        if (ending == 0) path->setState(QVPObject::kStateDying);
        if (ending == 1) path->removeFromParentAndCleanup(true);
        if (ending == 2) path->removeFromParentAndCleanup(false);
        if (ending == 2) {
            EXPECT_TRUE(isFollowing(*unit));
        }
        path->release();
        EXPECT_TRUE(isRestored(*unit)) << ending;
        layer->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(QVPObjectAssetPathTest, UntrustedNumbersNeverReachTheBody) {
    // Each row spoils one kind of input: the radius, the speed or the points. 1e38 still fits a
    // float, but its square does not, so a distance worked out from squares becomes infinite.
    struct Case {
        float radius, speed;
        std::vector<CCPoint> points;
    };
    const Case cases[] = {
        {kNaN, 5, {}},
        {-10, 5, {}},
        {50, kNaN, {{100, 0}}},
        {50, std::numeric_limits<float>::infinity(), {}},
        {50, 5, {{kNaN, kNaN}, {1e38f, -1e38f}}},
    };
    for (const Case& c : cases) {
        model->attribute<QVAttributeFloat>("Search Radius")->setValue(c.radius, true);
        model->attribute<QVAttributeFloat>("Speed")->setValue(c.speed, true);
        model->attribute<QVAttributeBool>("Image Direction")->setValue(true, true);
        setPoints(c.points);
        QVPObjectAssetPath* path = placePath();
        QVPObjectAssetUnit* unit = placeUnit(CCPoint(10, 0));
        // Stepping the physics between updates gives a bad velocity the chance to spread into
        // position and angle. route() then puts the unit on its target, so the code for arrival
        // runs on these numbers too.
        for (int frame = 0; frame < 60; ++frame) {
            path->update(1.0f / 60);
            world.Step(1.0f / 60, 6, 2);
            unit->update(1.0f / 60);
            route(*path, *unit, 1);
        }
        EXPECT_TRUE(unit->getBody()->GetLinearVelocity().IsValid());
        EXPECT_TRUE(std::isfinite(unit->getBody()->GetAngularVelocity()));
        path->boundingRect();
        layer->removeAllChildrenWithCleanup(true);
    }
}

}  // namespace
