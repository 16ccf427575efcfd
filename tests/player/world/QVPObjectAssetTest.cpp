/*
 * Checks how a placed object keeps its cocos2d node and Box2D body together, shows animations,
 * deals damage and reports contacts. A model is placed as a node and a body is made for it on
 * request; update then hands velocity to the body and takes its place back for the node, while
 * stepWorld moves the body in between. State animations sit in a table by key, and the entry shown
 * also decides the fixture. Fixture changes asked for during a step, and requested deaths, wait
 * for the next update.
 */
#include "WorldObjectFixture.h"

#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPPhysics.h"

#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelPolygon.h"
#include "model/objects/QVModelComponentDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Adds shapes of a chosen size, so a test can tell from the fixture's width which table entry is
// in force, and animations with a clock at 0.5, which shows whether they were restarted at 0.
class QVPObjectAssetTest : public WorldObjectFixture {
protected:
    // A box shape of that size, for a state animation.
    static std::shared_ptr<QVModelPolygon> box(float side) {
        const auto shape = QVModelPolygon::create();
        shape->makeBox(CCSize(side, side), CCPointZero);
        return shape;
    }

    // The width in points of the body's first fixture, without Box2D's skin.
    static float fixtureWidth(const QVPObject& object) {
        // Box2D pads a polygon's bounds by b2_polygonRadius on each side, so both are taken off
        // before the change back to points. At 0.05 units a point, a 20-point box is 1 unit wide
        // and comes back as 20.
        const b2AABB box = object.getBodyAABB();
        return (box.upperBound.x - box.lowerBound.x - 2 * b2_polygonRadius) / QVPObjectAsset::kPhysicsScale;
    }

    // A visible animation whose clock has run 0.5 s.
    QVPAnimationObject* runningAnimation() const {
        QVPAnimationObject* node = QVPAnimationObject::create(animation(10, 1), nullptr, false);
        node->update(0.5f);
        return node;
    }
};

TEST_F(QVPObjectAssetTest, AnObjectThatNeitherCollidesNorMovesMayGoWithoutABody) {
    struct Case {
        const char* what;
        std::function<void(TestAsset&)> setUp;
        bool mayOmit;
        bool body;
    };
    // The base case, which needs no body: linear movement and nothing else. The cases that call it
    // first and then add one property show that this property alone is enough to need a body.
    const auto decoration = [](TestAsset& object) { object.setLinearMovement(true); };
    const Case cases[] = {
        {"decoration, may omit", decoration, true, false},
        {"decoration, may not omit", decoration, false, true},
        {"colliding", [&](TestAsset& o) { decoration(o); o.setCollisionType(QVPObjectAsset::kCharacterCollision); }, true, true},
        {"destroying", [&](TestAsset& o) { decoration(o); o.setDestroyType(QVPObjectAsset::kDestroyAllCollision); }, true, true},
        {"moving", [&](TestAsset& o) { decoration(o); o.setLinearVelocity(CCPoint(1, 0)); }, true, true},
        {"turning", [&](TestAsset& o) { decoration(o); o.setAngularVelocity(2); }, true, true},
        {"spawner", [&](TestAsset& o) { decoration(o); o.setSpawner(true); }, true, true},
        {"not linear", [](TestAsset&) {}, true, true},
    };
    for (const Case& c : cases) {
        TestAsset* object = place(boxModel(CCPoint(100, 100)));
        c.setUp(*object);
        object->createPhysicsBody(world, c.mayOmit);
        EXPECT_EQ(object->getBody() != nullptr, c.body) << c.what;
    }
}

TEST_F(QVPObjectAssetTest, ABodyNeedsAUsableShapeAScaleAndAFiniteTransform) {
    struct Case {
        const char* what;
        std::function<void(QVModelObjectAsset&)> model;
        std::function<void(TestAsset&)> node;
        bool logged;
    };
    const auto none = [](auto&) {};
    // All eight end without a body, but those with NaN or infinity in the transform are also
    // logged. A missing or empty shape and a scale of 0 pass silently.
    const Case cases[] = {
        {"no shape", [](QVModelObjectAsset& m) { m.setAsset(QVModelAsset::create()); }, none, false},
        {"scale 0", none, [](TestAsset& o) { o.setScaleX(0); }, false},
        {"NaN x", none, [](TestAsset& o) { o.setPosition(CCPoint(kNaN, 0)); }, true},
        {"infinite y", none, [](TestAsset& o) { o.setPosition(CCPoint(0, kInfinity)); }, true},
        {"NaN rotation", none, [](TestAsset& o) { o.setRotation(kNaN); }, true},
        {"NaN scale", none, [](TestAsset& o) { o.setScaleY(kNaN); }, true},
        {"infinite scale", none, [](TestAsset& o) { o.setScaleX(kInfinity); }, true},
        {"empty shape", [](QVModelObjectAsset& m) { m.getCollisionShape()->clearPoints(); }, none, false},
    };
    for (const Case& c : cases) {
        const auto model = boxModel(CCPoint(100, 100));
        c.model(*model);
        TestAsset* object = place(model);
        c.node(*object);
        testing::internal::CaptureStderr();
        object->createPhysicsBody(world, false);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(object->getBody(), nullptr) << c.what;
        EXPECT_EQ(log.find("[QVPObjectAsset] - no body") != std::string::npos, c.logged) << c.what << ": " << log;
    }
    EXPECT_EQ(world.GetBodyCount(), 0);
}

TEST_F(QVPObjectAssetTest, TheBodyTakesTheNodesPlaceAndTheNegatedRotationOnce) {
    const auto model = boxModel(CCPoint(100, 60));
    // cocos2d turns clockwise in degrees and Box2D counterclockwise in radians, so 90 becomes
    // -1.5708. The place is scaled by 0.05: (100, 60) becomes (5, 3).
    model->attribute<QVAttributeFloat>("Rotation")->setValue(90);
    TestAsset* object = place(model);
    object->createPhysicsBody(world, false);
    b2Body* body = object->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_NEAR(body->GetPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body->GetPosition().y, 3.0f, 1e-5f);
    EXPECT_NEAR(body->GetAngle(), -1.5707963f, 1e-5f);
    EXPECT_FALSE(body->IsSleepingAllowed());
    // Both the body and its fixture lead back to the object, so a contact, which Box2D reports by
    // its fixtures, can be traced to it.
    EXPECT_EQ(physicsOwner(body), object);
    EXPECT_EQ(physicsOwner(body->GetFixtureList()), object);
    // A second call keeps the body already there; a new one would leave the first in the world
    // with no object to destroy it.
    object->createPhysicsBody(world, false);
    EXPECT_EQ(object->getBody(), body);
    EXPECT_EQ(world.GetBodyCount(), 1);
}

TEST_F(QVPObjectAssetTest, ANonCollidingObjectsFixtureIsASensor) {
    TestAsset* sensor = placeWithBody(CCPoint(0, 0));
    EXPECT_TRUE(sensor->getBody()->GetFixtureList()->IsSensor());
    // The collision type is set before the body is made, because the fixture is created with the
    // sensor flag that this type calls for.
    TestAsset* solid = place(boxModel(CCPoint(0, 0)));
    solid->setCollisionType(QVPObjectAsset::kCharacterCollision);
    solid->createPhysicsBody(world, false);
    const b2Fixture* fixture = solid->getBody()->GetFixtureList();
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 0.1f);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), QVPGameplaySettings::shared().getFriction());
}

// Powerup has a lower key than move, so it is shown although it was added later. Both nodes become
// children of the object, but the other one is hidden, and the fixture takes the 10-point shape of
// the entry shown.
TEST_F(QVPObjectAssetTest, TheLowestKeyIsShownAndItsRemovalFallsBackInKeyOrder) {
    TestAsset* object = placeWithBody(CCPoint(0, 0));
    QVPAnimationObject* move = QVPAnimationObject::create(animation(1, 1), nullptr, false);
    QVPAnimationObject* powerup = QVPAnimationObject::create(animation(1, 1), nullptr, false);
    object->addStateAnimation(QVPObjectAsset::kMoveAnimation, move, box(20));
    object->addStateAnimation(QVPObjectAsset::kPowerupAnimation, powerup, box(10));
    EXPECT_EQ(object->getCurrentAnimationNode(), powerup);
    EXPECT_EQ(move->getParent(), object);
    EXPECT_TRUE(powerup->isVisible());
    EXPECT_FALSE(move->isVisible());
    EXPECT_NEAR(fixtureWidth(*object), 10.0f, 0.1f);

    // The shape is part of what identifies an entry, and it is compared by identity: this box has
    // the same size but is a different object, so nothing is removed.
    object->removeStateAnimation(QVPObjectAsset::kPowerupAnimation, powerup, box(10));
    EXPECT_EQ(object->getCurrentAnimationNode(), powerup) << "another shape is another entry";
    const auto shape = box(10);
    QVPAnimationObject* flash = QVPAnimationObject::create(animation(1, 1), nullptr, false);
    // A second entry under the same key. Once it is removed and detached from the object, the
    // earlier powerup entry is the current one again.
    object->addStateAnimation(QVPObjectAsset::kPowerupAnimation, flash, shape);
    object->removeStateAnimation(QVPObjectAsset::kPowerupAnimation, flash, shape);
    EXPECT_EQ(flash->getParent(), nullptr);
    EXPECT_EQ(object->getCurrentAnimationNode(), powerup);
}

TEST_F(QVPObjectAssetTest, RemovingTheCurrentEntryShowsTheNextKeyAndItsShape) {
    TestAsset* object = placeWithBody(CCPoint(0, 0));
    const auto moveShape = box(20);
    const auto powerupShape = box(10);
    QVPAnimationObject* move = QVPAnimationObject::create(animation(1, 1), nullptr, false);
    QVPAnimationObject* powerup = QVPAnimationObject::create(animation(1, 1), nullptr, false);
    object->addStateAnimation(QVPObjectAsset::kMoveAnimation, move, moveShape);
    object->addStateAnimation(QVPObjectAsset::kPowerupAnimation, powerup, powerupShape);
    // Without powerup the move entry is shown with its 20-point fixture. Once move goes too, no
    // animation is left and the fixture returns to 40 points.
    object->removeStateAnimation(QVPObjectAsset::kPowerupAnimation, powerup, powerupShape);
    EXPECT_EQ(object->getCurrentAnimationKey(), QVPObjectAsset::kMoveAnimation);
    EXPECT_TRUE(move->isVisible());
    EXPECT_NEAR(fixtureWidth(*object), 20.0f, 0.1f);
    object->removeStateAnimation(QVPObjectAsset::kMoveAnimation, move, moveShape);
    EXPECT_EQ(object->getCurrentAnimationNode(), nullptr);
    EXPECT_NEAR(fixtureWidth(*object), 40.0f, 0.1f) << "the model's own shape comes back";
}

// Key 0 differs from the powerup key, where an earlier entry under the same key comes back. Here
// the older entry is still in the table after the newer one goes, yet nothing is shown.
TEST_F(QVPObjectAssetTest, ACurrentKeyZeroEntryNeverFallsBackToAnotherKeyZeroEntry) {
    TestAsset* object = place(boxModel(CCPoint(0, 0)));
    QVPAnimationObject* older = QVPAnimationObject::create(animation(1, 1), nullptr, false);
    QVPAnimationObject* newer = QVPAnimationObject::create(animation(1, 1), nullptr, false);
    object->addStateAnimation(QVPObjectAsset::kHealthAnimation, older, nullptr);
    object->addStateAnimation(QVPObjectAsset::kHealthAnimation, newer, nullptr);
    EXPECT_EQ(object->getCurrentAnimationNode(), newer);
    object->removeStateAnimation(QVPObjectAsset::kHealthAnimation, newer, nullptr);
    EXPECT_EQ(object->getCurrentAnimationNode(), nullptr);
}

// Showing an entry normally restarts its clock at 0. Key 3 is left at 0.5, and a hidden entry also
// keeps its time until it is shown, which is why move goes from 0.5 to 0 when the mapper is
// removed.
TEST_F(QVPObjectAssetTest, AKeyThreeAnimationIsNeverStartedByTheTable) {
    TestAsset* object = place(boxModel(CCPoint(0, 0)));
    QVPAnimationObject* mapper = runningAnimation();
    object->addStateAnimation(QVPObjectAsset::kRotationMapperAnimation, mapper, nullptr);
    EXPECT_EQ(object->getCurrentAnimationNode(), mapper);
    EXPECT_FLOAT_EQ(mapper->getTime(), 0.5f);
    QVPAnimationObject* move = runningAnimation();
    object->addStateAnimation(QVPObjectAsset::kMoveAnimation, move, nullptr);
    EXPECT_FLOAT_EQ(move->getTime(), 0.5f) << "a hidden entry is not played";
    object->removeStateAnimation(QVPObjectAsset::kRotationMapperAnimation, mapper, nullptr);
    EXPECT_FLOAT_EQ(move->getTime(), 0.0f);
}

TEST_F(QVPObjectAssetTest, AHiddenObjectKeepsItsShownAnimationHidden) {
    TestAsset* object = place(boxModel(CCPoint(0, 0)));
    QVPAnimationObject* move = QVPAnimationObject::create(animation(1, 1), nullptr, false);
    object->setVisible(false);
    object->addStateAnimation(QVPObjectAsset::kMoveAnimation, move, nullptr);
    EXPECT_FALSE(move->isVisible());
    object->setVisible(true);
    EXPECT_TRUE(move->isVisible());
}

// Pushes a state animation from inside the world step, as a contact does.
class PushOnContact : public b2ContactListener {
public:
    // Must be set before the step, as it is called without a check and an empty std::function
    // throws.
    std::function<void()> onBegin;
    void BeginContact(b2Contact*) override { onBegin(); }
};

// Box2D locks the world during a step, so fixtures cannot be created or destroyed from a contact
// callback. The animation switches at once, while the new fixture waits: the width is still 40
// after the step and becomes 10 after the update.
TEST_F(QVPObjectAssetTest, AFixtureAskedForInsideTheStepIsMadeAtTheNextUpdate) {
    TestAsset* ground = placeWithBody(CCPoint(0, 0));
    TestAsset* object = placeWithBody(CCPoint(10, 0));
    // Box2D makes no contact between two static bodies, so one has to be dynamic. The 40-point
    // boxes lie 10 points apart and overlap from the start.
    object->getBody()->SetType(b2_dynamicBody);
    ground->setCollisionType(QVPObjectAsset::kCharacterCollision);
    PushOnContact listener;
    const auto shape = box(10);
    QVPAnimationObject* node = QVPAnimationObject::create(animation(1, 1), nullptr, false);
    listener.onBegin = [&] { object->addStateAnimation(QVPObjectAsset::kPowerupAnimation, node, shape); };
    world.SetContactListener(&listener);
    testing::internal::CaptureStderr();
    stepWorld(world, kFrame, 6, 6);
    world.SetContactListener(nullptr);
    EXPECT_EQ(object->getCurrentAnimationNode(), node);
    EXPECT_NEAR(fixtureWidth(*object), 40.0f, 0.1f);
    object->update(kFrame);
    EXPECT_NEAR(fixtureWidth(*object), 10.0f, 0.1f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(QVPObjectAssetTest, ACharactersReplacedFixtureKeepsTheCharacterFilter) {
    TestAsset* object = placeWithBody(CCPoint(0, 0));
    object->setTypeFlags(QVPObject::kTypeCharacter);
    // An entry may carry a shape without a node. The fixture made for it follows the character
    // flag: solid, category 2, mask 1 and group -1. Box2D lets no two fixtures with the same
    // negative group collide.
    object->addStateAnimation(QVPObjectAsset::kPowerupAnimation, nullptr, box(10));
    b2Fixture* fixture = object->getBody()->GetFixtureList();
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0002);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0001);
    EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
    EXPECT_EQ(physicsOwner(fixture), object);
}

// The distance is signed and the bound is strict: 999 activates and 1000 does not, while -5000
// lies behind and counts as inside.
TEST_F(QVPObjectAssetTest, AnObjectActivatesInsideItsActivationDistanceOnly) {
    TestAsset* inside = placeWithBody(CCPoint(999, 0));
    TestAsset* edge = placeWithBody(CCPoint(1000, 0));
    TestAsset* behind = placeWithBody(CCPoint(-5000, 0));
    for (TestAsset* object : {inside, edge, behind}) object->update(kFrame);
    EXPECT_TRUE(inside->isActivated());
    EXPECT_FALSE(edge->isActivated());
    EXPECT_TRUE(behind->isActivated());
}

TEST_F(QVPObjectAssetTest, ADistanceSleeperStopsAfterItsLimitAndStaysStill) {
    TestAsset* object = place(boxModel(CCPoint(0, 0)));
    object->setSleepType(QVPObjectAsset::kDistanceBasedSleep);
    object->setLinearMovement(true);
    object->setLinearVelocity(CCPoint(10, 0));
    // The limit is passed in whole frames, so it is overshot: 37 frames make 197.3 points and the
    // 38th makes 202.7.
    object->moveDistanceLimit = 200;
    object->createPhysicsBody(world, false);
    // Bodies start out static, and Box2D ignores a velocity set on a static body.
    object->getBody()->SetType(b2_kinematicBody);
    // Update hands the velocity to the body and the step then moves it. The run goes on far beyond
    // frame 38 to show that the sleeper does not drift.
    for (int frame = 0; frame < 120; ++frame) {
        object->update(kFrame);
        stepWorld(world, kFrame, 6, 6);
    }
    EXPECT_TRUE(object->isAsleep());
    // 10 points per 1/32 s is 16/3 points a frame: asleep after the 38th.
    EXPECT_NEAR(object->getDistanceTravelled(), 38 * 16.0f / 3, 0.01f);
    EXPECT_EQ(object->getBody()->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_NEAR(object->getPositionX(), 38 * 16.0f / 3, 0.05f);
}

TEST_F(QVPObjectAssetTest, ALinearMoverTurnsItsVelocityWithItsRotation) {
    TestAsset* object = place(boxModel(CCPoint(0, 0)));
    object->setRotation(90);
    object->setLinearMovement(true);
    object->setLinearVelocity(CCPoint(10, 0));
    object->createPhysicsBody(world, false);
    object->getBody()->SetType(b2_kinematicBody);
    // Turned 90 degrees clockwise, (10, 0) points down. The speed is 10 points per 1/32 s, or 320
    // points a second, and 320 * 0.05 = 16 units a second.
    object->update(kFrame);
    const b2Vec2 velocity = object->getBody()->GetLinearVelocity();
    EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(velocity.y, -16.0f, 1e-4f);
}

TEST_F(QVPObjectAssetTest, AVelocityThatIsNotFiniteNeverReachesTheBody) {
    TestAsset* object = place(boxModel(CCPoint(0, 0)));
    object->setLinearMovement(true);
    // One bad coordinate spoils the whole velocity: the usable y of 1 is dropped as well, and the
    // body gets (0, 0).
    object->setLinearVelocity(CCPoint(kNaN, 1));
    object->setAngularVelocity(kInfinity);
    object->createPhysicsBody(world, false);
    object->getBody()->SetType(b2_kinematicBody);
    object->update(kFrame);
    // The step and the second update would spread a bad value into the body's place and the
    // distance travelled, had one got through.
    stepWorld(world, kFrame, 6, 6);
    object->update(kFrame);
    EXPECT_EQ(object->getBody()->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_EQ(object->getBody()->GetAngularVelocity(), 0.0f);
    EXPECT_TRUE(object->getBody()->GetPosition().IsValid());
    EXPECT_FLOAT_EQ(object->getDistanceTravelled(), 0.0f);
}

// Package places and speeds far beyond any game reach Box2D at its bound,
// and the node follows its body there.
TEST_F(QVPObjectAssetTest, FarPlacesAndSpeedsReachTheBodyAtTheBound) {
    TestAsset* object = place(boxModel(CCPoint(1e25f, -3e30f)));
    object->setLinearMovement(true);
    object->setLinearVelocity(CCPoint(1e35f, 0));
    // Activated by hand, since x lies far past the activation distance.
    object->activate();
    object->createPhysicsBody(world, false);
    ASSERT_NE(object->getBody(), nullptr);
    object->getBody()->SetType(b2_kinematicBody);
    EXPECT_EQ(object->getBody()->GetPosition(), b2Vec2(kPhysicsCoordinateBound, -kPhysicsCoordinateBound));
    object->update(kFrame);
    EXPECT_FLOAT_EQ(object->getBody()->GetLinearVelocity().x, kPhysicsVelocityBound);
    EXPECT_FLOAT_EQ(object->getPositionX(), kPhysicsCoordinateBound / QVPObjectAsset::kPhysicsScale);
    stepWorld(world, kFrame, 6, 6);
    EXPECT_TRUE(object->getBody()->GetPosition().IsValid());
}

TEST_F(QVPObjectAssetTest, ABodyThatFollowsItsNodeTakesItsPlaceInTheWorldLayer) {
    TestAsset* object = place(boxModel(CCPoint(0, 0)));
    object->createPhysicsBody(world, false);
    object->setFollowingNode(true);
    CCNode* holder = CCNode::create();
    holder->setPosition(CCPoint(100, 40));
    holder->setRotation(30);
    layer->addChild(holder);
    // Taken out without cleanup so that the body survives the change of parent; the autorelease
    // pool still holds the object in between.
    object->removeFromParentAndCleanup(false);
    holder->addChild(object);
    object->setPosition(CCPoint(20, 0));
    // The layer's scroll must not count: the body's place is worked out in the layer's space,
    // through the holder alone. The object lands at (100 + 20 cos 30, 40 - 20 sin 30) = (117.32,
    // 30) points, or (5.866, 1.5) units.
    layer->setPosition(CCPoint(-500, 0));
    object->update(kFrame);
    const b2Body* body = object->getBody();
    EXPECT_NEAR(body->GetPosition().x, (100 + 20 * std::cos(0.5235988f)) * 0.05f, 1e-4f);
    EXPECT_NEAR(body->GetPosition().y, (40 - 20 * std::sin(0.5235988f)) * 0.05f, 1e-4f);
    EXPECT_NEAR(body->GetAngle(), -0.5235988f, 1e-5f);
}

TEST_F(QVPObjectAssetTest, ADeathAskedForIsEnteredAtTheEndOfTheNextUpdateAndReachesChildObjects) {
    TestAsset* object = placeWithBody(CCPoint(0, 0));
    TestAsset* child = TestAsset::create(boxModel(CCPoint(0, 0)));
    object->addChild(child);
    // This marks the object; the state changes in the update, and the child follows without a
    // request of its own.
    object->requestDeath();
    object->update(kFrame);
    EXPECT_FALSE(object->isPendingDeath());
    EXPECT_EQ(object->getState(), QVPObject::kStateDying);
    EXPECT_EQ(child->getState(), QVPObject::kStateDying);
}

// A character asset, with or without a damage component.
std::shared_ptr<QVModelObjectAsset> dealerModel(bool character, int damage) {
    const auto model = QVModelObjectAsset::create();
    std::shared_ptr<QVModelAsset> asset =
        character ? std::static_pointer_cast<QVModelAsset>(QVModelAssetCharacter::create()) : QVModelAsset::create();
    // A negative damage means no component, which differs from a component with 0: a plain asset
    // without one still does damage, with 0 it does none.
    if (damage >= 0) {
        const auto component = QVModelComponentDamage::create();
        component->setDamage(damage);
        asset->addChild(component);
    }
    model->setAsset(asset);
    return model;
}

TEST_F(QVPObjectAssetTest, TheDealersDestroyTypeDecidesWhomItHits) {
    // The values index the two arrays below, so the order must match theirs.
    enum Victim { kCharacter, kUnitDestroyNo, kUnitDestroyCollision, kUnitDestroyEnemy, kPowerup };
    struct Case {
        int dealerType;
        Victim victim;
        bool hit;
    };
    // kDestroyCollision hits characters and units of the enemy type, and kDestroyEnemyCollision
    // hits units of the collision type, so neither hits units of its own type.
    // kDestroyAllCollision hits characters and units but spares powerups.
    const Case cases[] = {
        {QVPObjectAsset::kDestroyCollision, kCharacter, true},
        {QVPObjectAsset::kDestroyCollision, kUnitDestroyEnemy, true},
        {QVPObjectAsset::kDestroyCollision, kUnitDestroyCollision, false},
        {QVPObjectAsset::kDestroyEnemyCollision, kUnitDestroyCollision, true},
        {QVPObjectAsset::kDestroyEnemyCollision, kCharacter, false},
        {QVPObjectAsset::kDestroyEnemyCollision, kUnitDestroyEnemy, false},
        {QVPObjectAsset::kDestroyAllCollision, kCharacter, true},
        {QVPObjectAsset::kDestroyAllCollision, kUnitDestroyNo, true},
        {QVPObjectAsset::kDestroyAllCollision, kPowerup, false},
        {QVPObjectAsset::kDestroyNo, kCharacter, false},
    };
    const uint32_t flags[] = {QVPObject::kTypeCharacter, QVPObject::kTypeUnit, QVPObject::kTypeUnit,
                              QVPObject::kTypeUnit, QVPObject::kTypePowerup};
    const int victimTypes[] = {QVPObjectAsset::kDestroyNo, QVPObjectAsset::kDestroyNo,
                               QVPObjectAsset::kDestroyCollision, QVPObjectAsset::kDestroyEnemyCollision,
                               QVPObjectAsset::kDestroyNo};
    for (const Case& c : cases) {
        TestAsset* dealer = TestAsset::create(dealerModel(false, -1));
        dealer->setDestroyType(c.dealerType);
        TestAsset* victim = TestAsset::create(boxModel(CCPointZero));
        victim->setTypeFlags(flags[c.victim]);
        victim->setDestroyType(victimTypes[c.victim]);
        QVPObjectAsset::handleDamageContact(dealer, victim);
        EXPECT_EQ(victim->isPendingDeath(), c.hit) << c.dealerType << " on " << c.victim;
    }
}

TEST_F(QVPObjectAssetTest, DamageComesFromTheDamageComponentOrTheKindOfAsset) {
    struct Case {
        const char* what;
        bool character;
        int damage;
        bool invincible;
        bool hit;
    };
    // A damage component, where present, decides by being above 0. Without one, a plain asset does
    // damage, and a character does so while invincible.
    const Case cases[] = {
        {"plain asset", false, -1, false, true},
        {"damage 0", false, 0, false, false},
        {"damage 3", false, 3, false, true},
        {"character", true, -1, false, false},
        {"invincible character", true, -1, true, true},
        {"character with damage 2", true, 2, false, true},
    };
    for (const Case& c : cases) {
        TestAsset* dealer = TestAsset::create(dealerModel(c.character, c.damage));
        dealer->setDestroyType(QVPObjectAsset::kDestroyAllCollision);
        dealer->invincible = c.invincible;
        TestAsset* victim = TestAsset::create(boxModel(CCPointZero));
        victim->setTypeFlags(QVPObject::kTypeUnit);
        QVPObjectAsset::handleDamageContact(dealer, victim);
        EXPECT_EQ(victim->isPendingDeath(), c.hit) << c.what;
    }
}

TEST_F(QVPObjectAssetTest, NoDamageFromADyingDealerToASpawnerOrToAnInvincibleCharacter) {
    // Makes a fresh pair that would end in a hit, so the one thing changed after each call is what
    // prevents it.
    const auto setUp = [](TestAsset*& dealer, TestAsset*& victim) {
        dealer = TestAsset::create(dealerModel(false, -1));
        dealer->setDestroyType(QVPObjectAsset::kDestroyAllCollision);
        victim = TestAsset::create(boxModel(CCPointZero));
        victim->setTypeFlags(QVPObject::kTypeCharacter);
    };
    TestAsset* dealer = nullptr;
    TestAsset* victim = nullptr;
    setUp(dealer, victim);
    dealer->setState(QVPObject::kStateDying);
    QVPObjectAsset::handleDamageContact(dealer, victim);
    EXPECT_FALSE(victim->isPendingDeath());
    setUp(dealer, victim);
    victim->setSpawner(true);
    QVPObjectAsset::handleDamageContact(dealer, victim);
    EXPECT_FALSE(victim->isPendingDeath());
    setUp(dealer, victim);
    victim->invincible = true;
    QVPObjectAsset::handleDamageContact(dealer, victim);
    EXPECT_FALSE(victim->isPendingDeath());
    const auto noAsset = QVModelObjectAsset::create();
    QVPObjectAsset::handleDamageContact(TestAsset::create(noAsset), victim);
    EXPECT_FALSE(victim->isPendingDeath());
}

// Writes down its calls; it may remove callbacks while it is called. Like
// every object that registers on another, it takes its callbacks back when
// it goes.
class CallbackTarget : public CCObject {
public:
    ~CallbackTarget() override {
        // The source is a plain pointer and is not touched once the count is 0. While the count is
        // above 0 the object must outlive the target, so tests whose registrations are already
        // gone set the count to 0 by hand.
        for (; registered > 0; --registered) source->removeCallback(this);
    }

    void listen(QVPObjectAsset* object, int kind) {
        // One object is remembered, so a target may listen for several kinds of event but on a
        // single object.
        source = object;
        ++registered;
        object->addCallback(kind, this, static_cast<QVPObjectAsset::SEL_ObjectCallback>(&CallbackTarget::hit));
    }

    void hit(QVPObject* object, QVPObject* other) {
        calls.push_back({object, other});
        if (onCall) onCall();
    }

    std::vector<std::pair<QVPObject*, QVPObject*>> calls;
    std::function<void()> onCall;
    QVPObjectAsset* source = nullptr;
    int registered = 0;
};

TEST_F(QVPObjectAssetTest, ACallbackRemovedDuringTheRunIsNotCalled) {
    TestAsset* object = TestAsset::create(boxModel(CCPointZero));
    TestAsset* other = TestAsset::create(boxModel(CCPointZero));
    CallbackTarget first, second, third;
    first.listen(object, QVPObjectAsset::kBeginContactCallback);
    second.listen(object, QVPObjectAsset::kBeginContactCallback);
    third.listen(object, QVPObjectAsset::kBeginContactCallback);
    third.listen(object, QVPObjectAsset::kDestroyCallback);
    // The first target takes out itself and the second in the middle of the run. The run must skip
    // the second and still reach the third, although the list shrinks under it.
    first.onCall = [&] {
        object->removeCallback(&first);
        object->removeCallback(&second);
        first.registered = second.registered = 0;
    };
    object->beginContact(other);
    ASSERT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(first.calls[0].first, object);
    EXPECT_EQ(first.calls[0].second, other);
    EXPECT_TRUE(second.calls.empty());
    EXPECT_EQ(third.calls.size(), 1u);
    object->beginContact(other);
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(third.calls.size(), 2u);
}

TEST_F(QVPObjectAssetTest, DestroyCallbacksRunOnceAtStateFiveAndTheListIsCleared) {
    TestAsset* object = TestAsset::create(boxModel(CCPointZero));
    object->retain();
    CallbackTarget target;
    target.listen(object, QVPObjectAsset::kDestroyCallback);
    target.listen(object, QVPObjectAsset::kBeginContactCallback);
    // Entering this state runs the destroy callback, with no second object, and drops the whole
    // list, the contact entry included. The later contact and release therefore add no call.
    object->setState(QVPObject::kStateDestroyed);
    target.registered = 0;
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].second, nullptr);
    object->beginContact(nullptr);
    object->release();
    EXPECT_EQ(target.calls.size(), 1u);
}

TEST_F(QVPObjectAssetTest, LeavingTheGraphForGoodGivesUpTheBodyAndAMoveKeepsIt) {
    TestAsset* moved = placeWithBody(CCPoint(0, 0));
    TestAsset* removed = placeWithBody(CCPoint(100, 0));
    TestAsset* kept = placeWithBody(CCPoint(200, 0));
    ASSERT_EQ(world.GetBodyCount(), 3);
    moved->retain();
    moved->removeFromParentAndCleanup(false);
    layer->addChild(moved);
    moved->release();
    EXPECT_NE(moved->getBody(), nullptr);
    // Cleanup ends the body at once, taking the count from 3 to 2. Without cleanup the object
    // keeps its body, as it may just be changing parent, and the body lasts until the object is
    // freed.
    removed->removeFromParentAndCleanup(true);
    EXPECT_EQ(world.GetBodyCount(), 2);
    kept->removeFromParentAndCleanup(false);
    EXPECT_EQ(world.GetBodyCount(), 2);
    // The autorelease drain frees the object, which destroys the body it kept.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(world.GetBodyCount(), 1);
    EXPECT_EQ(physicsOwner(world.GetBodyList()), moved);
}

TEST_F(QVPObjectAssetTest, AMoveDirectionKeepsTheSpeed) {
    TestAsset* object = TestAsset::create(boxModel(CCPointZero));
    object->setLinearVelocity(CCPoint(3, 4));
    // The length is kept and the direction replaced: (3, 4) has speed 5, so the result is (0, -5).
    object->setMoveDirection(0, -1);
    EXPECT_TRUE(object->getLinearVelocity().equals(CCPoint(0, -5)));
}

} // namespace
