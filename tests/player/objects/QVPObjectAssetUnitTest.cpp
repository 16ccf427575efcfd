#include "player/objects/QVPObjectAssetUnit.h"

#include "model/objects/QVModelComponentWakeup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameFieldCamera.h"

#include "CCDictionary.h"
#include "CCRandom.h"
#include "CCString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace cocos2d;

namespace {

class QVPObjectAssetUnitTest : public ObjectFixture {
protected:
    std::shared_ptr<QVModelObjectAssetUnit> unitModel(bool withIdleAnimation = true) {
        const auto model = QVModelObjectAssetUnit::create();
        model->setAsset(obstacle(withIdleAnimation));
        return model;
    }

    static void setWakeup(QVModelObjectAssetUnit& model, const std::string& wakeUp, const std::string& sleep) {
        const auto wakeup = QVModelComponentWakeup::create();
        wakeup->attribute<QVAttributeStringList>("Wake Up")->setValue(wakeUp);
        wakeup->attribute<QVAttributeStringList>("Sleep")->setValue(sleep);
        model.addChild(wakeup);
    }

    void TearDown() override {
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    // A unit whose body exists, activated and updated once: its movement started.
    QVPObjectAssetUnit* movedUnit(const std::shared_ptr<QVModelObjectAssetUnit>& model) {
        QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
        unit->createPhysicsBody(world, false);
        unit->activate();
        EXPECT_TRUE(unit->isMovementPending());
        unit->update(1.0f / 60);
        EXPECT_FALSE(unit->isMovementPending());
        return unit;
    }

    // A box whose one-way vector is that direction.
    static std::shared_ptr<QVModelPolygon> oneWayBox(const CCPoint& way) {
        const auto shape = QVModelPolygon::create();
        CCDictionary* dictionary = CCDictionary::create();
        dictionary->setObject(CCString::createWithFormat("{%g,%g}", double(way.x), double(way.y)),
                              "oneWayCollisionVector");
        shape->loadFromDictionary(dictionary);
        shape->makeBox(CCSize(40, 20), CCPointZero);
        return shape;
    }
};

TEST_F(QVPObjectAssetUnitTest, ReadsItsRulesFromTheModelsTexts) {
    struct Case {
        const char *objectType, *collision, *destroy, *wakeUp, *sleep;
        int objectValue, collisionValue, destroyValue, wakeUpValue, sleepValue;
    };
    const Case cases[] = {
        {"kPlatformObjectType", "kCharacterCollision", "kDestroyNo", "kNoWakeup", "kNoSleep", 1, 1, 0, 0, 0},
        {"kEnemyObjectType", "kNoCollision", "kDestroyCollision", "kTimeBasedWakeup", "kDistanceBasedSleep", 2, 0, 1, 1,
         1},
        {"kDecorationObjectType", "kNoCollision", "kDestroyEnemyCollision", "kCollisionBasedWakeup", "kNoSleep", 3, 0, 2,
         2, 0},
        {"kPhysicsObjectType", "kCharacterCollision", "kDestroyAllCollision", "kOther", "kOther", 0, 1, 3, 0, 0},
        {"", "kOther", "kOther", "", "", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectType);
        const auto model = unitModel();
        model->attribute<QVAttributeStringList>("Object Type")->setValue(c.objectType);
        model->setCollisionType(c.collision);
        model->setDestroyType(c.destroy);
        setWakeup(*model, c.wakeUp, c.sleep);
        QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
        EXPECT_EQ(unit->getObjectType(), c.objectValue);
        EXPECT_EQ(unit->getCollisionType(), c.collisionValue);
        EXPECT_EQ(unit->getDestroyType(), c.destroyValue);
        EXPECT_EQ(unit->getWakeUpType(), c.wakeUpValue);
        EXPECT_EQ(unit->getSleepType(), c.sleepValue);
        EXPECT_EQ(unit->getTypeFlags(), QVPObject::kTypeUnit);
        EXPECT_EQ(unit->getState(), QVPObject::kStateIdle);
        EXPECT_FALSE(unit->isSpawner());
    }
    const auto withoutWakeup = unitModel();
    EXPECT_EQ(QVPObjectAssetUnit::create(withoutWakeup)->getWakeUpType(), QVPObjectAssetUnit::kNoWakeup);
}

// Linear movement draws the angular spread, then the linear one y first;
// any other movement draws only the linear spread.
TEST_F(QVPObjectAssetUnitTest, DrawsItsMovementSpreadsOnceInOrder) {
    for (const char* movement : {"kMovementLinear", "kMovementPhysics"}) {
        SCOPED_TRACE(movement);
        const auto model = unitModel();
        model->setMovementType(movement);
        model->attribute<QVAttributePoint>("Linear Velocity")->setValue(CCPoint(10, -4), true);
        model->attribute<QVAttributePoint>("Linear Velocity")->setVariableValue(CCPoint(2, 3));
        model->attribute<QVAttributeFloat>("Angular Velocity")->setValue(30, true);
        model->attribute<QVAttributeFloat>("Angular Velocity")->setVariableValue(5);
        const bool linear = std::string(movement) == "kMovementLinear";

        seedRandom15(7);
        const float angularDraw = linear ? randomMinus1To1() : 0.0f;
        const float yDraw = randomMinus1To1();
        const float xDraw = randomMinus1To1();
        const int next = random15();

        seedRandom15(7);
        QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
        EXPECT_EQ(random15(), next) << "no further draw";
        EXPECT_FLOAT_EQ(unit->getAngularVelocity(), linear ? 30 + angularDraw * 5 : 0.0f);
        EXPECT_FLOAT_EQ(unit->getLinearVelocity().x, 10 + xDraw * 2);
        EXPECT_FLOAT_EQ(unit->getLinearVelocity().y, -4 + yDraw * 3);
        EXPECT_EQ(unit->isLinearMovement(), linear);
    }
}

TEST_F(QVPObjectAssetUnitTest, ItsBoundsAreTheIdleAnimationsBoxAtItsScale) {
    const auto model = unitModel();
    model->attribute<QVAttributePoint>("Scale")->setValue(CCPoint(2, -0.5f), true);
    QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
    EXPECT_EQ(unit->getLocalBounds(), CCRect(-100, -25, 200, 50));
    unit->setPosition(CCPoint(300, 40));
    EXPECT_EQ(unit->boundingRect(), CCRect(200, 15, 200, 50)) << "without a world layer";

    // In a node of its own inside the world layer, it is placed through that node.
    QVPGameFieldCamera* camera = QVPGameFieldCamera::create();
    camera->setPosition(CCPoint(-500, 7));
    CCNode* holder = CCNode::create();
    holder->setPosition(CCPoint(1000, 0));
    camera->addChild(holder);
    holder->addChild(unit);
    unit->setWorldLayer(camera);
    EXPECT_EQ(unit->boundingRect(), CCRect(1200, 15, 200, 50));
    holder->removeChild(unit, false);
    camera->addChild(unit);
    EXPECT_EQ(unit->boundingRect(), CCRect(200, 15, 200, 50)) << "directly in the world layer";

    unit->setScale(1);
    unit->updateBoundingRect();
    EXPECT_EQ(unit->getLocalBounds(), CCRect(-50, -50, 100, 100));
}

TEST_F(QVPObjectAssetUnitTest, WithoutAnIdleAnimationItHasNoBoundsAndNoBody) {
    const auto model = unitModel(false);
    model->setCollisionType("kCharacterCollision");
    QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
    EXPECT_EQ(unit->getIdleAnimation(), nullptr);
    EXPECT_EQ(unit->getLocalBounds(), CCRect());
    unit->createPhysicsBody(world, false);
    EXPECT_EQ(unit->getBody(), nullptr);
    EXPECT_EQ(world.GetBodyCount(), 0);
}

TEST_F(QVPObjectAssetUnitTest, AStaticPlatformGetsASolidBodyAndASpawnerASensor) {
    struct Case {
        const char* what;
        bool spawner;
        bool sensor;
    };
    for (const Case& c : {Case{"platform", false, false}, Case{"spawner", true, true}}) {
        SCOPED_TRACE(c.what);
        const auto model = unitModel();
        model->setCollisionType("kCharacterCollision");
        model->attribute<QVAttributePoint>("Position")->setValue(CCPoint(100, 60), true);
        QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
        unit->setSpawner(c.spawner);
        unit->createPhysicsBody(world, false);
        b2Body* body = unit->getBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        EXPECT_FLOAT_EQ(body->GetPosition().x, 5);
        EXPECT_FLOAT_EQ(body->GetPosition().y, 3);
        ASSERT_NE(body->GetFixtureList(), nullptr);
        EXPECT_EQ(body->GetFixtureList()->IsSensor(), c.sensor);
        unit->cleanup(); // gives up the body
    }
}

TEST_F(QVPObjectAssetUnitTest, ShowsItsIdleAnimationWhileShownUnlessASpawnerOrDying) {
    QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(unitModel());
    QVPAnimationObject* idle = unit->getIdleAnimation();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->getParent(), unit);
    EXPECT_TRUE(idle->isVisible());

    unit->setVisible(false);
    EXPECT_FALSE(idle->isVisible());
    unit->setVisible(true);
    EXPECT_TRUE(idle->isVisible());

    unit->setVisible(false);
    unit->setSpawner(true);
    unit->setVisible(true);
    EXPECT_FALSE(idle->isVisible()) << "a spawner template stays hidden";
    unit->setSpawner(false);

}


TEST_F(QVPObjectAssetUnitTest, ItsIdleAnimationTakesTheModelsOpacityAndDepth) {
    const auto model = unitModel();
    model->attribute<QVAttributeFloat>("Opacity")->setValue(0.25f, true);
    model->attribute<QVAttributeInt>("Z Depth")->setValue(3, true);
    QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
    QVPAnimationObject* idle = unit->getIdleAnimation();
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->getOpacityFactor(), 0.25f);
    EXPECT_EQ(idle->CCNode::getZOrder(), 3);
}

TEST_F(QVPObjectAssetUnitTest, ItsActivationDistanceAndSleepLimitFollowItsWakeUpRules) {
    struct Case {
        const char *wakeUp, *sleep;
        float activation, limit;
    };
    const Case cases[] = {
        {"kNoWakeup", "kNoSleep", 3000, 0},
        {"kTimeBasedWakeup", "kDistanceBasedSleep", 450, 120},
        {"kCollisionBasedWakeup", "kNoSleep", -3000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wakeUp);
        const auto model = unitModel();
        setWakeup(*model, c.wakeUp, c.sleep);
        model->childOfType<QVModelComponentWakeup>()->attribute<QVAttributeFloat>("Wakeup Distance")->setValue(450);
        model->childOfType<QVModelComponentWakeup>()->attribute<QVAttributeFloat>("Sleep Distance")->setValue(120);
        QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
        EXPECT_FLOAT_EQ(unit->getActivationDistance(), c.activation);
        EXPECT_FLOAT_EQ(unit->getMoveDistanceLimit(), c.limit);
        unit->setState(QVPObject::kStateDestroyed);
        EXPECT_FLOAT_EQ(unit->getActivationDistance(), 3000) << "destroyed";
    }
}

TEST_F(QVPObjectAssetUnitTest, DyingItShowsItsDefeatedAnimationUntilItEndsWithoutOneItIsDestroyedAtOnce) {
    const auto model = unitModel();
    const auto defeated = oneFrameAnimation();
    defeated->setDuration(0.1f);
    defeated->setLoop(false);
    model->getAssetObstacle()->attribute<QVAttributeAnimation>("Defeated Animation")->setValue(defeated);
    QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
    QVPAnimationObject* idle = unit->getIdleAnimation();
    QVPAnimationObject* dying = unit->getDefeatedAnimation();
    ASSERT_NE(dying, nullptr);
    EXPECT_EQ(dying->getParent(), nullptr) << "not shown before";

    unit->setState(QVPObject::kStateDying);
    EXPECT_EQ(idle->getParent(), nullptr);
    EXPECT_EQ(dying->getParent(), unit);
    EXPECT_TRUE(dying->isVisible());
    unit->setVisible(false);
    EXPECT_FALSE(dying->isVisible());
    unit->setVisible(true);
    EXPECT_TRUE(dying->isVisible());
    EXPECT_FALSE(idle->isVisible());
    int frames = 0;
    while (unit->getState() == QVPObject::kStateDying && frames < 30) {
        unit->update(1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(unit->getState(), QVPObject::kStateDestroyed);
    EXPECT_GE(frames, 5) << "the animation's 0.1 s";
    EXPECT_EQ(dying->getParent(), nullptr);

    QVPObjectAssetUnit* plain = QVPObjectAssetUnit::create(unitModel());
    plain->setState(QVPObject::kStateDying);
    EXPECT_EQ(plain->getState(), QVPObject::kStateDestroyed) << "in the same call";
}

// Linear units move on their own: dynamic bullets when they destroy units,
// else kinematic; physics units get a push in their own direction.
TEST_F(QVPObjectAssetUnitTest, ActivationStartsItsMovementAtTheNextUpdate) {
    struct Case {
        const char* destroy;
        b2BodyType type;
        bool bullet;
    };
    const Case cases[] = {{"kDestroyNo", b2_kinematicBody, false},
                          {"kDestroyCollision", b2_kinematicBody, false},
                          {"kDestroyEnemyCollision", b2_dynamicBody, true},
                          {"kDestroyAllCollision", b2_dynamicBody, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroy);
        const auto model = unitModel();
        model->setMovementType("kMovementLinear");
        model->setDestroyType(c.destroy);
        QVPObjectAssetUnit* unit = movedUnit(model);
        b2Body* body = unit->getBody();
        EXPECT_EQ(body->GetType(), c.type);
        EXPECT_EQ(body->IsBullet(), c.bullet);
        EXPECT_EQ(body->GetGravityScale(), 0);
        EXPECT_TRUE(body->IsFixedRotation());
        unit->cleanup();
    }

    const auto model = unitModel();
    model->setMovementType("kMovementPhysics");
    model->attribute<QVAttributePoint>("Linear Velocity")->setValue(CCPoint(3, 0), true);
    model->attribute<QVAttributeFloat>("Angular Velocity")->setValue(2, true);
    model->attribute<QVAttributeFloat>("Rotation")->setValue(-90, true);
    QVPObjectAssetUnit* unit = movedUnit(model);
    b2Body* body = unit->getBody();
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_NEAR(body->GetLinearVelocity().x, 0, 1e-5f);
    EXPECT_NEAR(body->GetLinearVelocity().y, 3, 1e-5f) << "turned by the body's angle";
    EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 2);
    unit->activate();
    EXPECT_FALSE(unit->isMovementPending()) << "once";
    unit->cleanup();

    const auto still = unitModel();
    still->setMovementType("kMovementNone");
    QVPObjectAssetUnit* idle = QVPObjectAssetUnit::create(still);
    idle->createPhysicsBody(world, false);
    idle->activate();
    EXPECT_TRUE(idle->isActivated());
    EXPECT_FALSE(idle->isMovementPending());
    idle->cleanup();
}

TEST_F(QVPObjectAssetUnitTest, AVelocityThatIsNotFiniteNeverReachesTheBody) {
    const auto model = unitModel();
    model->setMovementType("kMovementPhysics");
    model->attribute<QVAttributePoint>("Linear Velocity")
        ->setValue(CCPoint(std::numeric_limits<float>::quiet_NaN(), 1), true);
    model->attribute<QVAttributeFloat>("Angular Velocity")->setValue(std::numeric_limits<float>::infinity(), true);
    testing::internal::CaptureStderr();
    QVPObjectAssetUnit* unit = movedUnit(model);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(unit->getBody()->GetLinearVelocity().IsValid());
    EXPECT_TRUE(std::isfinite(unit->getBody()->GetAngularVelocity()));
    EXPECT_NE(log.find("not finite"), std::string::npos);
    unit->cleanup();
}

TEST_F(QVPObjectAssetUnitTest, PropertyOperationsMoveTheBodyAtTheNextUpdateAndAreUsedUp) {
    struct Case {
        const char* mode;
        float value;
        float x;
    };
    const Case cases[] = {
        {"kAdd", 10, 110}, {"kMultiply", 0, 0}, {"kReplace", 40, 40}, {"kOther", 40, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto model = unitModel();
        model->attribute<QVAttributePoint>("Position")->setValue(CCPoint(100, 60), true);
        QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
        unit->createPhysicsBody(world, false);
        unit->setPositionXOperation(c.value, c.mode);
        unit->setPositionYOperation(2, "kMultiply");
        unit->setRotationOperation(90, "kReplace");
        unit->update(1.0f / 60);
        b2Body* body = unit->getBody();
        EXPECT_FLOAT_EQ(body->GetPosition().x, c.x * 0.05f);
        EXPECT_FLOAT_EQ(body->GetPosition().y, 120 * 0.05f);
        EXPECT_FLOAT_EQ(body->GetAngle(), -90 * 0.017453292f);
        body->SetTransform(b2Vec2(1, 1), 0);
        unit->update(1.0f / 60);
        EXPECT_FLOAT_EQ(body->GetPosition().x, 1) << "used up";
        unit->cleanup();
    }
}

// A template listens to its action at the input controller until it stops
// being one or goes.
TEST_F(QVPObjectAssetUnitTest, ASpawnerTemplateHidesAndIsPressedByItsSpawnAction) {
    struct Case {
        const char* action;
        int code;
        bool pressedAtOnce;
        bool resetsTimer;
    };
    const Case cases[] = {{"kPermanentSpawning", 0, true, true},
                          {"kShootingSpawning", QVPInputController::kShoot, false, true},
                          {"kJumpingSpawning", QVPInputController::kJump, false, true},
                          {"kNonResetShootingSpawning", QVPInputController::kShoot, false, false}};
    QVPInputController* input = QVPInputController::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const auto model = unitModel();
        model->setSpawnerEnabled(true);
        model->setSpawnAction(c.action);
        auto* unit = new QVPObjectAssetUnit(model); // not autoreleased: the last release deletes it
        unit->setSpawner(true);
        EXPECT_FALSE(unit->getIdleAnimation()->isVisible());
        EXPECT_EQ(unit->isShootPressed(), c.pressedAtOnce);
        if (c.code) {
            unit->setShotTimer(0.5f);
            input->actionPressed(c.code, nullptr);
            EXPECT_TRUE(unit->isShootPressed());
            EXPECT_FLOAT_EQ(unit->getShotTimer(), c.resetsTimer ? 0.0f : 0.5f);
            input->actionReleased(c.code, nullptr);
            EXPECT_FALSE(unit->isShootPressed());
            unit->setSpawner(false);
            EXPECT_TRUE(unit->getIdleAnimation()->isVisible());
            input->actionPressed(c.code, nullptr);
            EXPECT_FALSE(unit->isShootPressed()) << "no longer listening";
            input->actionReleased(c.code, nullptr);
            unit->setSpawner(true);
        }
        unit->release(); // gone while listening
        if (c.code) input->actionPressed(c.code, nullptr);
        if (c.code) input->actionReleased(c.code, nullptr);
    }
}

TEST_F(QVPObjectAssetUnitTest, OutsideAWorldSceneASpawnerFiresNothingAndKeepsTrying) {
    const auto model = unitModel();
    model->setSpawnerEnabled(true);
    model->setSpawnAction("kPermanentSpawning");
    QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
    unit->setSpawner(true);
    unit->createPhysicsBody(world, false);
    unit->activate();
    unit->update(1.0f / 60);
    EXPECT_TRUE(unit->isShootPressed());
    EXPECT_EQ(unit->getShotTimer(), 0) << "no cooldown started";
    unit->cleanup();
}

TEST_F(QVPObjectAssetUnitTest, ACopyIsASpawnedNonSpawnerAndDiesWhenHidden) {
    const auto model = unitModel();
    model->setSpawnerEnabled(true);
    model->setSpawnAction("kPermanentSpawning");
    model->attribute<QVAttributeInt>("Z Depth")->setValue(4, true);
    QVPObjectAssetUnit* spawner = QVPObjectAssetUnit::create(model);
    spawner->setSpawner(true);
    auto* copy = dynamic_cast<QVPObjectAssetUnit*>(spawner->createCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTypeFlags(), QVPObject::kTypeUnit | QVPObject::kTypeSpawnedCopy);
    EXPECT_FALSE(copy->isSpawner());
    EXPECT_FALSE(copy->isShootPressed());
    EXPECT_EQ(copy->CCNode::getZOrder(), 4);
    EXPECT_TRUE(copy->getIdleAnimation()->isVisible());
    copy->setVisible(false);
    EXPECT_EQ(copy->getState(), QVPObject::kStateDestroyed);

    spawner->setFollowingNode(true);
    spawner->setZOrder(9);
    EXPECT_EQ(spawner->createCopy()->CCNode::getZOrder(), 9) << "a spawner that follows its node";
}

// The animation object leaves out the nodes of an animation already being
// built further up: the inner unit's idle animation is empty.
TEST_F(QVPObjectAssetUnitTest, AUnitInsideItsOwnIdleAnimationStopsTheNesting) {
    const auto asset = obstacle(false);
    const auto idle = QVModelAnimation::create();
    const auto inner = QVModelObjectAssetUnit::create();
    inner->setAsset(asset);
    inner->setSpawnerEnabled(true);
    idle->addChild(inner);
    asset->setIdleAnimation(idle);
    const auto outer = QVModelObjectAssetUnit::create();
    outer->setAsset(asset);

    QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(outer);
    ASSERT_NE(unit->getIdleAnimation(), nullptr);
    auto* nested = dynamic_cast<QVPObjectAssetUnit*>(unit->getIdleAnimation()->getImageAt(0));
    ASSERT_NE(nested, nullptr);
    ASSERT_NE(nested->getIdleAnimation(), nullptr);
    EXPECT_EQ(nested->getIdleAnimation()->getImageAt(0), nullptr);
    EXPECT_TRUE(nested->isSpawner()) << "its spawn link makes it a template";
    unit->setTypeFlags(QVPObject::kTypeUnit | QVPObject::kTypeSpawnedCopy);
    EXPECT_FALSE(nested->isSpawner()) << "inside a copy";
    asset->setIdleAnimation(nullptr); // the models hold one another
}

// Up-pointing one-way shape: solid for what comes from above, along the
// contact normal or, without one, against the other body's velocity.
TEST_F(QVPObjectAssetUnitTest, AOneWayShapeIsSolidOnlyFromItsOpenSide) {
    const auto model = unitModel();
    model->getAssetObstacle()->attribute<QVAttributeShape>("Collision Shape")->setValue(oneWayBox(CCPoint(0, 1)));
    QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
    unit->createPhysicsBody(world, false);
    QVPObjectAssetUnit* other = QVPObjectAssetUnit::create(unitModel());
    struct Case {
        b2Vec2 normal;
        bool solid;
    };
    const Case cases[] = {{{0, 1}, true}, {{0.9f, 0.1f}, true}, {{0, -1}, false}, {{1, 0}, false}, {{-1, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.normal.x << ", " << c.normal.y);
        EXPECT_EQ(unit->isSolidForContact(other, c.normal), c.solid);
    }
    other->createPhysicsBody(world, false);
    other->getBody()->SetType(b2_dynamicBody);
    other->getBody()->SetLinearVelocity(b2Vec2(0, -5));
    EXPECT_TRUE(unit->isSolidForContact(other, b2Vec2_zero)) << "falling onto it";
    other->getBody()->SetLinearVelocity(b2Vec2(0, 5));
    EXPECT_FALSE(unit->isSolidForContact(other, b2Vec2_zero)) << "rising into it";

    QVPObjectAssetUnit* plain = QVPObjectAssetUnit::create(unitModel());
    EXPECT_TRUE(plain->isSolidForContact(other, b2Vec2(0, -1))) << "not a one-way shape";
    unit->cleanup();
    other->cleanup();
}

} // namespace
