/*
 * Checks what a unit takes over from its model when it is created, and how its bounds, body and
 * idle animation follow from that. Most tests build a model with unitModel, change attributes on
 * it, and only then create the unit, because the rules and the movement spreads are read at
 * creation. Later calls such as setSpawner, setState and createPhysicsBody are then checked for
 * their effect on the body or on the animation's visibility. The units come from create and are
 * autoreleased, so the tests do not release them.
 */
#include "player/objects/QVPObjectAssetUnit.h"

#include "model/objects/QVModelComponentWakeup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/objects/ObjectFixture.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameFieldCamera.h"

#include "CCRandom.h"

#include <gtest/gtest.h>

#include <string>

using namespace cocos2d;

namespace {

class QVPObjectAssetUnitTest : public ObjectFixture {
protected:
    // Without an idle animation the unit has nothing to take its size from, which the test on
    // missing bounds and body uses.
    std::shared_ptr<QVModelObjectAssetUnit> unitModel(bool withIdleAnimation = true) {
        const auto model = QVModelObjectAssetUnit::create();
        model->setAsset(obstacle(withIdleAnimation));
        return model;
    }

    // Adds the wake-up rule as a child component. It has to happen before the unit is created, and
    // a model that never gets one counts as having no wake-up rule.
    static void setWakeup(QVModelObjectAssetUnit& model, const std::string& wakeUp, const std::string& sleep) {
        const auto wakeup = QVModelComponentWakeup::create();
        wakeup->attribute<QVAttributeStringList>("Wake Up")->setValue(wakeUp);
        wakeup->attribute<QVAttributeStringList>("Sleep")->setValue(sleep);
        model.addChild(wakeup);
    }
};

TEST_F(QVPObjectAssetUnitTest, ReadsItsRulesFromTheModelsTexts) {
    struct Case {
        const char *objectType, *collision, *destroy, *wakeUp, *sleep;
        int objectValue, collisionValue, destroyValue, wakeUpValue, sleepValue;
    };
    // Each row pairs five texts with the numbers expected for them. The last two rows hold the
    // fallbacks: an unknown or empty text gives 0, the same value as the plain "no" choice, so a
    // misspelt rule switches the behaviour off instead of failing.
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
    // No component at all must give the same result as the text "kNoWakeup".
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

        // Draws the numbers by hand in the expected order, then seeds again with the same value so
        // that the unit meets the same sequence. The extra value in next shows where the generator
        // should stand afterwards: one draw too many or too few in the unit would shift it.
        seedRandom15(7);
        const float angularDraw = linear ? randomMinus1To1() : 0.0f;
        const float yDraw = randomMinus1To1();
        const float xDraw = randomMinus1To1();
        const int next = random15();

        seedRandom15(7);
        QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
        EXPECT_EQ(random15(), next) << "no further draw";
        // The spread is the draw times the variable value, added to the base: a draw of 0.5 gives
        // 30 + 0.5 * 5 = 32.5. Without linear movement the result is 0 although the model says 30,
        // and nothing is drawn for it.
        EXPECT_FLOAT_EQ(unit->getAngularVelocity(), linear ? 30 + angularDraw * 5 : 0.0f);
        // The draws for x and y are taken in the opposite order to the one in which they are
        // checked, so exchanging them in the unit would fail here whenever the two differ.
        EXPECT_FLOAT_EQ(unit->getLinearVelocity().x, 10 + xDraw * 2);
        EXPECT_FLOAT_EQ(unit->getLinearVelocity().y, -4 + yDraw * 3);
        EXPECT_EQ(unit->isLinearMovement(), linear);
    }
}

TEST_F(QVPObjectAssetUnitTest, ItsBoundsAreTheIdleAnimationsBoxAtItsScale) {
    const auto model = unitModel();
    model->attribute<QVAttributePoint>("Scale")->setValue(CCPoint(2, -0.5f), true);
    QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
    // The idle box is 100 x 100 around the origin. Scaled by 2 and -0.5 it becomes 200 x 50, and
    // the negative factor mirrors the box without making its height negative.
    EXPECT_EQ(unit->getLocalBounds(), CCRect(-100, -25, 200, 50));
    unit->setPosition(CCPoint(300, 40));
    EXPECT_EQ(unit->boundingRect(), CCRect(200, 15, 200, 50)) << "without a world layer";

    // In a node of its own inside the world layer, it is placed through that node.
    QVPGameFieldCamera* camera = QVPGameFieldCamera::create();
    // The camera's own offset must not show up in the result, because the rectangle is given in
    // the coordinates of the world layer. Only the holder counts: 1000 + 300 - 100 = 1200.
    camera->setPosition(CCPoint(-500, 7));
    CCNode* holder = CCNode::create();
    holder->setPosition(CCPoint(1000, 0));
    camera->addChild(holder);
    holder->addChild(unit);
    unit->setWorldLayer(camera);
    EXPECT_EQ(unit->boundingRect(), CCRect(1200, 15, 200, 50));
    // Taken out without cleanup, since the unit is only moving to another parent and goes on being
    // used.
    holder->removeChild(unit, false);
    camera->addChild(unit);
    EXPECT_EQ(unit->boundingRect(), CCRect(200, 15, 200, 50)) << "directly in the world layer";

    unit->setScale(1);
    // The local bounds are worked out again from the new scale, which at 1 gives the bare box of
    // the animation.
    unit->updateBoundingRect();
    EXPECT_EQ(unit->getLocalBounds(), CCRect(-50, -50, 100, 100));
}

TEST_F(QVPObjectAssetUnitTest, WithoutAnIdleAnimationItHasNoBoundsAndNoBody) {
    const auto model = unitModel(false);
    model->setCollisionType("kCharacterCollision");
    QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
    EXPECT_EQ(unit->getIdleAnimation(), nullptr);
    // An empty rectangle stands for no bounds, and createPhysicsBody then leaves the world
    // untouched even though the collision type asks for a body.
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
        // Set before the body is made, so that the fixture is a sensor: it reports contacts but
        // stops nothing, and a hidden template does not block the way.
        unit->setSpawner(c.spawner);
        unit->createPhysicsBody(world, false);
        b2Body* body = unit->getBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        // Positions are turned into metres by the factor 0.05, so 100 and 60 become 5 and 3.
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

    // Hidden first, so that the next setVisible(true) is a real change and would show the
    // animation if the spawner flag did not prevent it.
    unit->setVisible(false);
    unit->setSpawner(true);
    unit->setVisible(true);
    EXPECT_FALSE(idle->isVisible()) << "a spawner template stays hidden";
    // Cleared again so that dying alone has to keep the animation hidden in the last check.
    unit->setSpawner(false);

    unit->setState(QVPObject::kStateDying);
    unit->setVisible(true);
    EXPECT_FALSE(idle->isVisible()) << "dying";
}

TEST_F(QVPObjectAssetUnitTest, ItsIdleAnimationTakesTheModelsOpacityAndDepth) {
    const auto model = unitModel();
    model->attribute<QVAttributeFloat>("Opacity")->setValue(0.25f, true);
    model->attribute<QVAttributeInt>("Z Depth")->setValue(3, true);
    QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
    QVPAnimationObject* idle = unit->getIdleAnimation();
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->getOpacityFactor(), 0.25f);
    // The qualified call reads the depth through CCNode's own getZOrder, whatever the animation
    // class declares under that name.
    EXPECT_EQ(idle->CCNode::getZOrder(), 3);
}

} // namespace
