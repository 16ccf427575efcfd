/*
 * Steps a physics world with the game's contact listener and checks how units react to touching
 * each other: one-way passage, waking and deadly contact. Units are made through unit, mover or
 * place, which record them for TearDown to free. Contacts reach the units during the step, where a
 * body must not be changed, so such effects are noted first and applied by a later update. Every
 * test also fails if the captured error output contains the word "refused", the trace of a change
 * tried inside the step.
 */
#include "model/game/QVModelPolygon.h"
#include "model/objects/QVModelComponentWakeup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPContactListener.h"
#include "player/world/QVPPhysics.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <gtest/gtest.h>

#include <string>

using namespace cocos2d;

namespace {

// A one-way platform whose shape lets objects pass upwards, and a box
// that a test moves by its velocity, in a world with the contact listener.
class QVPObjectAssetUnitContactsTest : public ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        world.SetContactListener(&listener);
        testing::internal::CaptureStderr();
    }

    // The capture begun in SetUp is ended first, so the log covers the test itself and not the
    // teardown. The units are then cleaned up and released before the base class takes down its
    // part, while the world and the listener still exist for the bodies being given up.
    void TearDown() override {
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("refused"), std::string::npos) << "nothing changed inside the step";
        for (QVPObjectAssetUnit* unit : units) {
            unit->cleanup();
            unit->release();
        }
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    // A unit of a 40 x 20 box at the position with a body.
    QVPObjectAssetUnit* unit(const CCPoint& position, const std::shared_ptr<QVModelPolygon>& shape = nullptr,
                             const std::string& collision = "kCharacterCollision",
                             const std::string& destroy = "kDestroyNo") {
        const auto model = QVModelObjectAssetUnit::create();
        const auto asset = obstacle(true);
        if (shape) asset->attribute<QVAttributeShape>("Collision Shape")->setValue(shape);
        model->setAsset(asset);
        model->setCollisionType(collision);
        model->setDestroyType(destroy);
        model->setPosition(position);
        return place(model);
    }

    // The unit is created with new and not autoreleased, so the fixture owns one reference, which
    // TearDown gives back. A unit built without going through here would keep its body and its
    // memory.
    QVPObjectAssetUnit* place(const std::shared_ptr<QVModelObjectAssetUnit>& model) {
        auto* made = new QVPObjectAssetUnit(model);
        made->createPhysicsBody(world, false);
        units.push_back(made);
        return made;
    }

    // A dynamic box moving at that velocity (metres per second), without gravity.
    QVPObjectAssetUnit* mover(const CCPoint& position, const b2Vec2& velocity, uint32_t typeFlags) {
        // The body is made static like any other unit's and turned dynamic afterwards, since a
        // static body would ignore the velocity. This is allowed only between steps.
        QVPObjectAssetUnit* made = unit(position);
        made->setTypeFlags(typeFlags);
        made->getBody()->SetType(b2_dynamicBody);
        made->getBody()->SetLinearVelocity(velocity);
        return made;
    }

    static std::shared_ptr<QVModelPolygon> upwardsOneWayBox() {
        const auto shape = QVModelPolygon::create();
        CCDictionary* dictionary = CCDictionary::create();
        dictionary->setObject(CCString::create("{0,1}"), "oneWayCollisionVector");
        shape->loadFromDictionary(dictionary);
        shape->makeBox(CCSize(40, 20), CCPointZero);
        return shape;
    }

    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) stepWorld(world, 1.0f / 60, 8, 3);
    }

    // The Box2D world keeps just a pointer to the listener, so it has to live as long as the world
    // is being stepped or bodies are being destroyed.
    QVPContactListener listener;
    std::vector<QVPObjectAssetUnit*> units;
};

TEST_F(QVPObjectAssetUnitContactsTest, FromBelowAnObjectPassesThroughAOneWayPlatformAndFromAboveItStops) {
    QVPObjectAssetUnit* platform = unit(CCPoint(100, 100), upwardsOneWayBox());
    QVPObjectAssetUnit* rising = mover(CCPoint(100, 70), b2Vec2(0, 6), QVPObject::kTypeCharacter);
    // The boxes are 20 high, so the gap from 80 to 90 is 10 units or 0.5 m. At 6 m/s that takes
    // about 5 steps of 1/60 s, well within the 30 allowed.
    for (int i = 0; i < 30 && platform->getPassThrough().empty(); ++i) step();
    ASSERT_EQ(platform->getPassThrough().size(), 1u) << "the contact began from below";
    EXPECT_FALSE(platform->isSolid());
    // The platform must stay open for the whole passage. If it turned solid while the box still
    // overlapped it, the solver would push the box out.
    for (int i = 0; i < 60 && !platform->getPassThrough().empty(); ++i) {
        EXPECT_FALSE(platform->isSolid());
        step();
    }
    EXPECT_GT(rising->getBody()->GetPosition().y, 5.5f) << "passed above the platform";
    EXPECT_TRUE(platform->getPassThrough().empty());
    EXPECT_TRUE(platform->isSolid());

    // The same box now comes from above, against the one-way direction. Its centre should rest
    // near 6.0, half a metre over the top, while an unstopped fall of 60 steps would carry it
    // about 6 m down.
    rising->getBody()->SetLinearVelocity(b2Vec2(0, -6));
    step(60);
    EXPECT_TRUE(platform->getPassThrough().empty());
    EXPECT_TRUE(platform->isSolid());
    EXPECT_GT(rising->getBody()->GetPosition().y, 5.4f) << "stands on top (platform top at y 5.5)";
}

TEST_F(QVPObjectAssetUnitContactsTest, EachEndOfContactTakesBackOneBeginOfTheSameModel) {
    QVPObjectAssetUnit* platform = unit(CCPoint(100, 100), upwardsOneWayBox());
    QVPObjectAssetUnit* other = unit(CCPoint(0, 0));
    // Inside the step, without a contact: against the other's velocity, here none.
    platform->beginContact(other, nullptr, true);
    // A repeated begin of the same object is listed twice, not merged, so that two touching
    // fixtures need two ends before the passage is over.
    platform->beginContact(other, nullptr, true);
    EXPECT_EQ(platform->getPassThrough().size(), 2u);
    platform->endContact(other);
    EXPECT_EQ(platform->getPassThrough().size(), 1u);
    // Solid although one entry is left, so solidity here does not simply follow whether the list
    // is empty.
    EXPECT_TRUE(platform->isSolid());
    platform->endContact(other);
    EXPECT_TRUE(platform->getPassThrough().empty());

    platform->beginContact(other, nullptr, false);
    EXPECT_TRUE(platform->getPassThrough().empty()) << "a ground probe's call is no passage";
    other->setVisible(false);
    platform->beginContact(other, nullptr, true);
    EXPECT_TRUE(platform->getPassThrough().empty()) << "an invisible object is ignored";
}

TEST_F(QVPObjectAssetUnitContactsTest, ACollisionWakingUnitWakesWhenACharacterTouchesIt) {
    const auto model = QVModelObjectAssetUnit::create();
    model->setAsset(obstacle(true));
    model->setCollisionType("kCharacterCollision");
    model->setMovementType("kMovementLinear");
    model->setPosition(CCPoint(100, 100));
    const auto wakeup = QVModelComponentWakeup::create();
    wakeup->attribute<QVAttributeStringList>("Wake Up")->setValue("kCollisionBasedWakeup");
    model->addChild(wakeup);
    QVPObjectAssetUnit* sleeper = place(model);
    QVPObjectAssetUnit* box = mover(CCPoint(100, 140), b2Vec2(0, -6), QVPObject::kTypeUnit);
    step(30);
    EXPECT_FALSE(sleeper->isActivated()) << "a unit does not wake it";

    // Lifting the box back to its start ends the old contact. The listener reports a begin only
    // when a touch starts, so changing the type flags of a box already resting there would wake
    // nothing.
    box->getBody()->SetTransform(b2Vec2(100 * 0.05f, 140 * 0.05f), 0);
    box->setTypeFlags(QVPObject::kTypeCharacter);
    box->getBody()->SetLinearVelocity(b2Vec2(0, -6));
    for (int i = 0; i < 30 && !sleeper->isActivated(); ++i) step();
    EXPECT_TRUE(sleeper->isActivated());
    EXPECT_TRUE(sleeper->isMovementPending());
    // Box2D locks its world during a step and does not allow a body type to change then. The
    // wake-up is therefore left pending, and the following update makes the body kinematic.
    EXPECT_EQ(sleeper->getBody()->GetType(), b2_staticBody) << "not retyped inside the step";
    sleeper->update(1.0f / 60);
    EXPECT_EQ(sleeper->getBody()->GetType(), b2_kinematicBody);
}

TEST_F(QVPObjectAssetUnitContactsTest, ADeadlyUnitKillsWhatItTouchesAtItsNextUpdate) {
    unit(CCPoint(100, 100), nullptr, "kCharacterCollision", "kDestroyCollision");
    QVPObjectAssetUnit* victim = mover(CCPoint(100, 140), b2Vec2(0, -6), QVPObject::kTypeCharacter);
    // Only the physics is stepped and no update is called, so the victim is marked for death while
    // its state stays idle.
    for (int i = 0; i < 30 && !victim->isPendingDeath(); ++i) step();
    EXPECT_TRUE(victim->isPendingDeath());
    EXPECT_EQ(victim->getState(), QVPObject::kStateIdle);
}

} // namespace
