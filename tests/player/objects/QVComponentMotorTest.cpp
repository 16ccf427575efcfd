/*
 * Checks a motor component that imposes a linear and an angular velocity on its owner's body at
 * each update. A test describes the motor in a model, withMotor puts it into an obstacle asset,
 * and placed builds the object with or without a dynamic body. Presses, contacts and direct boosts
 * multiply the imposed velocity, and the body receives the result at the next update. The last two
 * tests destroy the object and the input controller in either order.
 */
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelComponentMotor.h"
#include "model/objects/QVModelObjectAsset.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVComponentMotor.h"
#include "player/world/QVPObjectAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kFrame = 1.0f / 60;

// A plain asset object with a dynamic body whose asset carries one motor.
class MotorTest : public ObjectFixture {
protected:
    // The objects go first, while the controller their motors may subscribe to and the world
    // holding their bodies still exist.
    void TearDown() override {
        for (QVPObjectAsset* object : objects) object->release();
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    static std::shared_ptr<QVModelComponentMotor> motorModel(CCPoint velocity, float angular, const std::string& event) {
        auto model = QVModelComponentMotor::create();
        model->attribute<QVAttributePoint>("Linear Velocity")->setValue(velocity, true);
        model->attribute<QVAttributeFloat>("Angular Velocity")->setValue(angular, true);
        model->attribute<QVAttributeStringList>("Event")->setValue(event, true);
        return model;
    }

    QVPObjectAsset* placed(std::shared_ptr<QVModelAsset> asset, bool withBody) {
        auto model = QVModelObjectAsset::create();
        model->setAsset(std::move(asset));
        auto* object = new QVPObjectAsset(model);
        objects.push_back(object);
        if (withBody) {
            object->createPhysicsBody(world, false);
            // Box2D ignores a velocity set on a static body, so the type has to be dynamic before
            // the motor's first update.
            object->getBody()->SetType(b2_dynamicBody);
        }
        return object;
    }

    QVPObjectAsset* withMotor(std::shared_ptr<QVModelComponentMotor> motor, bool withBody = true) {
        auto asset = obstacle(false);
        asset->addChild(motor);
        return placed(asset, withBody);
    }

    static QVComponentMotor& motorOf(QVPObjectAsset& object) {
        return *static_cast<QVComponentMotor*>(object.getComponents().at(0));
    }

    // Updates the motor, then steps the world.
    void runFrames(QVPObjectAsset& object, int frames) {
        for (int i = 0; i < frames; ++i) {
            motorOf(object).update(kFrame);
            world.Step(kFrame, 8, 3);
        }
    }

    // Holds the reference that came from new for each object. A test that releases its object
    // itself must empty the list first, or TearDown would release it again.
    std::vector<QVPObjectAsset*> objects;
};

TEST_F(MotorTest, AnAxisOfZeroStaysFreeWhileTheOtherIsHeld) {
    world.SetGravity(b2Vec2(6, -10));
    QVPObjectAsset* object = withMotor(motorModel(CCPoint(0, 3), 0, ""));
    runFrames(*object, 30);
    // Each step adds gravity after the motor has run, so the last one left y at about 3 - 10/60.
    // One more update without a step restores exactly 3, while x keeps the 6 * 0.5 = 3 it gained.
    motorOf(*object).update(kFrame);
    EXPECT_FLOAT_EQ(object->getBody()->GetLinearVelocity().y, 3);
    EXPECT_NEAR(object->getBody()->GetLinearVelocity().x, 3, 0.2) << "half a second of gravity";
}

TEST_F(MotorTest, PressesCompoundTheBoost) {
    auto model = motorModel(CCPoint(2, 0), 0, "kEventButton");
    model->attribute<QVAttributePoint>("Linear Multiplier")->setValue(CCPoint(2, 2), true);
    QVPObjectAsset* object = withMotor(model);
    // This event names no control, so a press without a sender counts. Three presses double the
    // speed each time, 2 * 2 * 2 * 2 = 16, and a zero axis stays zero.
    for (int i = 0; i < 3; ++i) QVPInputController::shared()->notifyActionSubscribers(nullptr, 11, 0);
    motorOf(*object).update(kFrame);
    EXPECT_FLOAT_EQ(object->getBody()->GetLinearVelocity().x, 16);
    EXPECT_FLOAT_EQ(object->getBody()->GetLinearVelocity().y, 0);
}

TEST_F(MotorTest, BoostsStopAtTheLastFiniteVelocity) {
    auto model = motorModel(CCPoint(1e30f, 1), 1e30f, "");
    model->attribute<QVAttributePoint>("Linear Multiplier")->setValue(CCPoint(1e30f, 2), true);
    model->attribute<QVAttributeFloat>("Angular Multiplier")->setValue(1e30f, true);
    QVPObjectAsset* object = withMotor(model);
    QVComponentMotor& motor = motorOf(*object);
    // 1e30 * 1e30 exceeds the largest float, about 3.4e38, so x and the spin keep their old
    // values. Each axis is judged by itself, which is why y still goes from 1 to 2.
    motor.boost();
    EXPECT_FLOAT_EQ(motor.getImposedLinearVelocity().x, 1e30f);
    EXPECT_FLOAT_EQ(motor.getImposedLinearVelocity().y, 2);
    EXPECT_FLOAT_EQ(motor.getImposedAngularVelocity(), 1e30f);
}

TEST_F(MotorTest, AngularZeroStopsASpin) {
    QVPObjectAsset* object = withMotor(motorModel(CCPoint(0, 0), 0, ""));
    object->getBody()->SetAngularVelocity(5);
    motorOf(*object).update(kFrame);
    EXPECT_EQ(object->getBody()->GetAngularVelocity(), 0);
}

TEST_F(MotorTest, NotANumberNeverReachesTheBody) {
    QVPObjectAsset* object = withMotor(motorModel(CCPoint(NAN, 2), NAN, ""));
    // A starting spin of 1 tells a value left alone from one reset to zero.
    object->getBody()->SetAngularVelocity(1);
    motorOf(*object).update(kFrame);
    EXPECT_EQ(object->getBody()->GetLinearVelocity().x, 0);
    EXPECT_EQ(object->getBody()->GetLinearVelocity().y, 2);
    EXPECT_EQ(object->getBody()->GetAngularVelocity(), 1);
}

TEST_F(MotorTest, WithoutABodyNothingHappens) {
    QVPObjectAsset* object = withMotor(motorModel(CCPoint(1, 1), 1, ""), false);
    motorOf(*object).update(kFrame);
    EXPECT_EQ(object->getBody(), nullptr);
}

TEST_F(MotorTest, OnlyUnitsOfTheAffectedObstacleAssetBoost) {
    auto model = motorModel(CCPoint(1, 0), 0, "kEventCollision");
    model->attribute<QVAttributePoint>("Linear Multiplier")->setValue(CCPoint(2, 1), true);
    model->attribute<QVAttributeStringList>("Affected asset")->setValue("7", true);
    QVComponentMotor& motor = motorOf(*withMotor(model));
    auto affected = obstacle(false);
    affected->setId(7);
    auto other = obstacle(false);
    other->setId(8);
    // Shares the id 7 with the affected asset, so only the kind of asset can rule it out.
    auto character = QVModelAssetCharacter::create();
    character->setId(7);
    struct Case {
        const char* name;
        QVPObject* object;
        uint32_t flags;
        float imposedX;
    };
    const Case cases[] = {
        {"a unit of another asset", placed(other, false), QVPObject::kTypeUnit, 1},
        {"a unit of a character asset with that id", placed(character, false), QVPObject::kTypeUnit, 1},
        {"no unit", placed(affected, false), 0, 1},
        {"a unit of the asset", placed(affected, false), QVPObject::kTypeUnit, 2},
    };
    // One motor serves the whole table and its boosts add up, so the case that boosts comes last:
    // the others must leave x at 1 before it becomes 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.object->setTypeFlags(c.flags);
        motor.onContact(nullptr, c.object);
        EXPECT_FLOAT_EQ(motor.getImposedLinearVelocity().x, c.imposedX);
    }
}

TEST_F(MotorTest, AGoneMotorHearsNoMorePresses) {
    QVPObjectAsset* object = withMotor(motorModel(CCPoint(1, 0), 0, "kEventButton"));
    objects.clear();
    object->release();
    QVPInputController::shared()->notifyActionSubscribers(nullptr, 11, 0); // reaches nothing (ASan)
}

TEST_F(MotorTest, AMotorOutlivingItsControllerMakesNoNewOne) {
    QVPObjectAsset* object = withMotor(motorModel(CCPoint(1, 0), 0, "kEventButton"));
    QVPInputController::destroyInstance();
    objects.clear();
    object->release();
    // existing() is used because it reports a controller without making one, so one created during
    // the release would show up.
    EXPECT_EQ(QVPInputController::existing(), nullptr);
}

} // namespace
