/*
 * Calls beginContact directly on teleports, gatekeepers and screen jumps and checks which visitors
 * they react to. A reaction mostly shows as a pending state, on the trigger itself or on the
 * character that entered, and an update later turns it into the current state. Most tests run a
 * table of cases with new objects for each row, so no state carries over between rows. Only the
 * factory test creates bodies and steps the physics world.
 */
#include "player/objects/QVPObjectAssetGatekeeper.h"
#include "player/objects/QVPObjectAssetScreenJump.h"
#include "player/objects/QVPObjectAssetTeleport.h"

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectGatekeeper.h"
#include "model/objects/QVModelObjectScreenJump.h"
#include "model/objects/QVModelObjectTeleport.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPPhysics.h"
#include "player/world/QVPRuntimeObjectFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Triggers and characters as loose objects over a world with gravity.
class QVPObjectAssetTriggerTest : public ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        // Gives the world a pull, so that a trigger's dynamic body would fall if its gravity scale
        // were not zero.
        world.SetGravity(b2Vec2(0, -10));
    }
    void TearDown() override {
        // The controller is a shared instance, so it is dropped after each test to keep its state
        // out of the next one.
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    static QVPObjectAssetCharacter* character() {
        auto asset = QVModelAssetCharacter::create();
        asset->setCollisionShapeBox(CCSize(20, 40), CCPoint(0, 0));
        auto model = QVModelObjectAssetCharacter::create();
        // The asset has to be on the model before the object is created from it.
        model->setAsset(asset);
        return QVPObjectAssetCharacter::create(model);
    }
    // Stands for a visitor that is not a character, which the triggers have to ignore.
    static QVPObjectAssetUnit* unit() {
        auto model = QVModelObjectAssetUnit::create();
        model->setAsset(obstacle(true));
        return QVPObjectAssetUnit::create(model);
    }
};

TEST_F(QVPObjectAssetTriggerTest, TheFactoryMakesTriggersWithADynamicSensorThatStaysInPlace) {
    struct Row {
        const char* kind;
        std::shared_ptr<QVModelObjectAsset> model;
        uint32_t typeFlags;
    };
    const Row rows[] = {
        {"teleport", QVModelObjectTeleport::create(), QVPObject::kTypeTeleport},
        {"gatekeeper", QVModelObjectGatekeeper::create(), QVPObject::kTypeLogic},
        {"screen jump", QVModelObjectScreenJump::create(), QVPObject::kTypeLogic},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        row.model->attribute<QVAttributePoint>("Position")->setValue(CCPoint(100, 200), true);
        // The cast to the common trigger base yields null if the factory picks an unrelated class,
        // and the assertion below then ends the test before the pointer is used.
        auto* trigger = dynamic_cast<QVPObjectAssetTrigger*>(createRuntimeObject(row.model, nullptr));
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->getTypeFlags(), row.typeFlags);
        EXPECT_EQ(trigger->getCollisionType(), QVPObjectAsset::kCharacterCollision);
        trigger->createPhysicsBody(world, true);
        b2Body* body = trigger->getBody();
        ASSERT_NE(body, nullptr) << "a trigger's body is never left out";
        // Box2D makes no contact between two bodies that are both not dynamic, so a dynamic
        // trigger can also notice static and kinematic ones. Being a sensor, it reports the
        // overlap without pushing anything.
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        EXPECT_TRUE(body->GetFixtureList()->IsSensor());
        EXPECT_EQ(body->GetGravityScale(), 0);
        for (int i = 0; i < 30; ++i) stepWorld(world, 1.0f / 60, 6, 6);
        // 100 / 20 = 5 and 200 / 20 = 10, so 20 points make one metre. Half a second of this
        // gravity would pull a free body down by about 1.3 metres, which the exact comparison
        // would catch.
        EXPECT_EQ(body->GetPosition(), b2Vec2(5, 10));
    }
}

TEST_F(QVPObjectAssetTriggerTest, ATeleportTakesOnlyALivingCharacterWhileItIsFree) {
    struct Row {
        const char* what;
        // Changes one condition on the teleport or the character and returns the object that
        // enters, which may be another object or null.
        std::function<QVPObject*(QVPObjectAssetTeleport&, QVPObjectAssetCharacter&)> prepare;
        bool taken;
    };
    // The first row is the plain case that succeeds; each later row spoils one thing. The comma
    // expressions make the change and then return the character.
    const Row rows[] = {
        {"a living character", [](auto&, auto& c) { return &c; }, true},
        {"while inactive", [](auto& t, auto& c) { return t.setActive(false), &c; }, false},
        {"while dying", [](auto& t, auto& c) { return t.setState(QVPObject::kStateDying), &c; }, false},
        {"while transferring", [](auto& t, auto& c) { return t.setState(QVPObject::kStateMoving), &c; }, false},
        {"a dying character", [](auto&, auto& c) { return c.setState(QVPObject::kStateDying), &c; }, false},
        {"a destroyed character", [](auto&, auto& c) { return c.setState(QVPObject::kStateDestroyed), &c; }, false},
        {"a spawned copy",
         [](auto&, auto& c) { return c.setTypeFlags(QVPObject::kTypeCharacter | QVPObject::kTypeSpawnedCopy), &c; },
         false},
        {"a spawner", [](auto&, auto& c) { return c.setSpawner(true), &c; }, false},
        {"a unit", [](auto&, auto&) -> QVPObject* { return unit(); }, false},
        {"nothing", [](auto&, auto&) -> QVPObject* { return nullptr; }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QVPObjectAssetTeleport* teleport = QVPObjectAssetTeleport::create(QVModelObjectTeleport::create());
        QVPObjectAssetCharacter* entering = character();
        QVPObject* other = row.prepare(*teleport, *entering);
        teleport->beginContact(other);
        // The input and the request to start moving go together: a refused visitor must leave
        // neither behind.
        EXPECT_EQ(teleport->getInputObject() != nullptr, row.taken);
        EXPECT_EQ(teleport->getPendingState() == QVPObject::kStateMoving, row.taken);
    }
    // Kept out of the table because this attribute is set on the model before the teleport is
    // created, while prepare only sees a finished teleport.
    const auto exitOnly = QVModelObjectTeleport::create();
    exitOnly->attribute<QVAttributeBool>("Exit Only")->setValue(true, true);
    QVPObjectAssetTeleport* exit = QVPObjectAssetTeleport::create(exitOnly);
    exit->beginContact(character());
    EXPECT_EQ(exit->getInputObject(), nullptr) << "an exit";
}

TEST_F(QVPObjectAssetTriggerTest, ATeleportLetsGoOfItsInputWhenEitherEnds) {
    QVPObjectAssetCharacter* first = character();
    QVPObjectAssetCharacter* second = character();
    QVPObjectAssetTeleport* teleport = QVPObjectAssetTeleport::create(QVModelObjectTeleport::create());
    teleport->beginContact(first);
    teleport->beginContact(second);
    EXPECT_EQ(teleport->getInputObject(), second) << "the last entry counts";
    // The second entry replaced the first as input, so the end of the first must not clear the
    // input that is now held.
    first->setState(QVPObject::kStateDestroyed);
    EXPECT_EQ(teleport->getInputObject(), second) << "the first no longer reaches it";
    // Switched off on purpose, so that the checks below can show that the end of the input makes
    // the teleport active again as well as clearing the input.
    teleport->setActive(false);
    second->setState(QVPObject::kStateDestroyed);
    EXPECT_EQ(teleport->getInputObject(), nullptr);
    EXPECT_TRUE(teleport->isActive());
    EXPECT_EQ(teleport->getState(), QVPObject::kStateIdle);

    // A teleport that goes first leaves nothing behind on its input.
    QVPObjectAssetCharacter* third = character();
    third->retain();
    // Made with new instead of create, so this test holds the only reference and release()
    // destroys the teleport at once, not when an autorelease pool is emptied.
    auto* going = new QVPObjectAssetTeleport(QVModelObjectTeleport::create());
    going->beginContact(third);
    going->release();
    // The end of an input reaches its teleport, as shown above. If the destroyed teleport were
    // still registered here, this call would run into freed memory.
    third->setState(QVPObject::kStateDestroyed);
    third->release();
}

// Every begin of a contact with a character counts; the first one beyond the
// amount asks the character for state 5.
TEST_F(QVPObjectAssetTriggerTest, AGatekeeperDestroysTheCharactersBeyondItsPassedAmount) {
    struct Row {
        float passedAmount;
        // The contact whose character is destroyed; 0 for none of five.
        int destroyedAt;
    };
    // A contact destroys when its number is greater than the amount. For 2.5, contacts 1 and 2
    // pass and 3 is the first beyond it; for -1 the first contact is already too many. Every
    // comparison with NaN is false, so that amount lets all five through.
    const Row rows[] = {{0, 1}, {1, 2}, {2, 3}, {2.5f, 3}, {-1, 1}, {kNaN, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "passed amount " << row.passedAmount);
        const auto model = QVModelObjectGatekeeper::create();
        model->attribute<QVAttributeFloat>("Passed Amount")->setValue(row.passedAmount, true);
        QVPObjectAssetGatekeeper* gatekeeper = QVPObjectAssetGatekeeper::create(model);
        QVPObjectAssetCharacter* passing = character();
        // Only one capture of stderr can be open at a time, so each row ends its own before the
        // next begins.
        testing::internal::CaptureStderr();
        int destroyedAt = 0;
        // The same character enters again and again, since contacts are counted and not different
        // characters. The loop stops at the first destruction, so the count below equals that
        // contact's number.
        for (int contact = 1; contact <= 5 && destroyedAt == 0; ++contact) {
            gatekeeper->beginContact(passing);
            if (passing->getPendingState() == QVPObject::kStateDestroyed) destroyedAt = contact;
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(destroyedAt, row.destroyedAt);
        const int contacts = row.destroyedAt == 0 ? 5 : row.destroyedAt;
        EXPECT_EQ(gatekeeper->getContactCount(), contacts);
        size_t lines = 0;
        // Each counted contact has to write one log line; the search resumes one character after
        // the last match.
        for (size_t at = log.find("gatekeeper begin contact"); at != std::string::npos;
             at = log.find("gatekeeper begin contact", at + 1))
            ++lines;
        EXPECT_EQ(lines, size_t(contacts));
    }
}

TEST_F(QVPObjectAssetTriggerTest, AGatekeeperCountsNeitherUnitsNorSpawners) {
    const auto model = QVModelObjectGatekeeper::create();
    // With an amount of 0 the first counted contact would already destroy its character, so a
    // visitor counted by mistake would show up in its pending state too.
    model->attribute<QVAttributeFloat>("Passed Amount")->setValue(0, true);
    QVPObjectAssetGatekeeper* gatekeeper = QVPObjectAssetGatekeeper::create(model);
    QVPObjectAssetCharacter* spawner = character();
    spawner->setSpawner(true);
    QVPObjectAssetUnit* platform = unit();
    testing::internal::CaptureStderr();
    // The element type is written out because pointers to different classes and nullptr share no
    // type that could be deduced.
    for (QVPObject* other : std::vector<QVPObject*>{spawner, platform, nullptr}) gatekeeper->beginContact(other);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(gatekeeper->getContactCount(), 0);
    EXPECT_EQ(spawner->getPendingState(), QVPObject::kNoPendingState);
    EXPECT_EQ(platform->getPendingState(), QVPObject::kNoPendingState);
}

// Outside a world the jump asked for goes nowhere; the trigger is ready
// again at its next update.
TEST_F(QVPObjectAssetTriggerTest, AScreenJumpIsTriggeredByALivingCharacterOnly) {
    struct Row {
        const char* what;
        // A function and not a ready object, so each visitor is created when its own row runs.
        std::function<QVPObject*()> other;
        bool triggers;
    };
    const Row rows[] = {
        {"a living character", [] { return character(); }, true},
        {"a dying character",
         [] {
             QVPObjectAssetCharacter* dying = character();
             // setState takes effect at once, unlike a pending state, so the character is already
             // dying when it makes contact.
             dying->setState(QVPObject::kStateDying);
             return dying;
         },
         false},
        {"a destroyed character",
         [] {
             QVPObjectAssetCharacter* destroyed = character();
             destroyed->setState(QVPObject::kStateDestroyed);
             return destroyed;
         },
         false},
        {"a unit", [] { return unit(); }, false},
        {"nothing", [] { return nullptr; }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QVPObjectAssetScreenJump* jump = QVPObjectAssetScreenJump::create(QVModelObjectScreenJump::create());
        jump->beginContact(row.other());
        ASSERT_EQ(jump->getPendingState() == QVPObject::kStateMoving, row.triggers);
        if (!row.triggers) continue;
        // The first update turns the pending state into the current one; the second finds that the
        // jump led nowhere and goes back to idle.
        jump->update(1.0f / 60);
        EXPECT_EQ(jump->getState(), QVPObject::kStateMoving);
        jump->update(1.0f / 60);
        EXPECT_EQ(jump->getState(), QVPObject::kStateIdle);
    }
}

} // namespace
