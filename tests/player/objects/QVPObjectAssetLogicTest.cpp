/*
 * Checks what a logic object does to a unit that touches it: it adds to, multiplies or replaces
 * the unit's velocity, spin, position, rotation or scale. A test fills in a logic model, makes a
 * unit of the fixture's obstacle asset and calls beginContact() directly, so no physics step runs.
 * Velocity, spin and scale are read right after the contact, while position and rotation need the
 * unit's updates first. Units of another kind or asset must stay as they were.
 */
#include "player/objects/QVPObjectAssetLogic.h"

#include "CCDictionary.h"
#include "CCString.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectLogic.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVPObjectAssetUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace cocos2d;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A logic object and a unit of one obstacle asset, touched outside the step.
class QVPObjectAssetLogicTest : public ObjectFixture {
protected:
    // The input controller is a shared instance, so it is destroyed here and the next test does
    // not inherit its state.
    void TearDown() override {
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    // Only the present axes of the modifier are applied.
    static void setModifier(QVModelObjectLogic& model, const char* name, const CCPoint& value, bool x, bool y) {
        // The flags are given as the texts 0 and 1 and loaded before the value is set. An absent
        // axis leaves the unit's own value: multiplying (3, 1) by (2, 0) with y absent gives (6,
        // 1), not (6, 0).
        auto* attribute = model.attribute<QVAttributePoint>(name);
        CCDictionary* emptiness = CCDictionary::create();
        emptiness->setObject(CCString::create(x ? "0" : "1"), "isXEmpty");
        emptiness->setObject(CCString::create(y ? "0" : "1"), "isYEmpty");
        attribute->loadFromDictionary(emptiness);
        attribute->setValue(value, true);
    }
    static void setModifier(QVModelObjectLogic& model, const char* name, float value) {
        auto* attribute = model.attribute<QVAttributeFloat>(name);
        // Cleared explicitly, so that 0 counts as a given value and not as a missing one.
        attribute->setEmpty(false, true);
        attribute->setValue(value, true);
    }

    std::shared_ptr<QVModelObjectLogic> logicModel(const std::string& operation) {
        const auto model = QVModelObjectLogic::create();
        model->attribute<QVAttributeStringList>("Affect operation")->setValue(operation, true);
        model->attribute<QVAttributeStringList>("Affected asset")->setValue(std::to_string(asset->id()), true);
        model->setPosition(CCPoint(400, 0));
        return model;
    }

    // A unit of the asset: self-moving at (3, 1), or with a dynamic body
    // moving at (1.5, 0) metres per second.
    QVPObjectAssetUnit* unit(bool selfMoving) {
        const auto model = QVModelObjectAssetUnit::create();
        model->setAsset(asset);
        model->setPosition(CCPoint(250, 50));
        if (selfMoving) {
            model->setMovementType("kMovementLinear");
            model->attribute<QVAttributePoint>("Linear Velocity")->setValue(CCPoint(3, 1), true);
        }
        QVPObjectAssetUnit* made = QVPObjectAssetUnit::create(model);
        made->createPhysicsBody(world, false);
        // Box2D ignores a velocity set on a static body, so the body is made dynamic before it
        // gets one. A self-moving unit has these body velocities too, but its own (3, 1) is what
        // the tests read for it.
        made->getBody()->SetType(b2_dynamicBody);
        made->getBody()->SetLinearVelocity(b2Vec2(1.5f, 0));
        made->getBody()->SetAngularVelocity(0.5f);
        return made;
    }

    void touch(const std::shared_ptr<QVModelObjectLogic>& model, QVPObject* other, const CCPoint& at = CCPoint(400, 0)) {
        QVPObjectAssetLogic* logic = QVPObjectAssetLogic::create(model);
        // The position is set apart from the model's, so a test can let the two differ. The bodies
        // need not overlap, since the contact is reported by hand: the unit stands at (250, 50),
        // far from (400, 0).
        logic->setPosition(at);
        logic->beginContact(other);
    }

    std::shared_ptr<QVModelAssetObstacle> asset = obstacle(true);
};

TEST_F(QVPObjectAssetLogicTest, IsAWeightlessSensorTriggerOfItsOwnKind) {
    QVPObjectAssetLogic* logic = QVPObjectAssetLogic::create(logicModel("kAdd"));
    EXPECT_EQ(logic->getTypeFlags(), QVPObject::kTypeLogic);
    EXPECT_EQ(logic->getCollisionType(), QVPObjectAsset::kCharacterCollision);
    EXPECT_EQ(logic->getObjectType(), QVPObjectAsset::kObjectPlatform);
    EXPECT_FALSE(logic->isLinearMovement());
    logic->createPhysicsBody(world, true);
    ASSERT_NE(logic->getBody(), nullptr);
    // Box2D makes contacts only for pairs with at least one dynamic body, so a dynamic sensor can
    // meet units of whatever body type. Gravity scale 0 keeps it from falling.
    EXPECT_EQ(logic->getBody()->GetType(), b2_dynamicBody);
    EXPECT_TRUE(logic->getBody()->GetFixtureList()->IsSensor());
    EXPECT_EQ(logic->getBody()->GetGravityScale(), 0);
}

struct ModifyCase {
    const char* what;
    const char* operation;
    bool selfMoving;
    std::function<void(QVModelObjectLogic&)> setUp;
    std::function<void(QVPObjectAssetUnit&)> expect;
    // Position and rotation are the unit's to apply: checked after its updates.
    bool afterUpdates = false;
};

TEST_F(QVPObjectAssetLogicTest, ModifiesTheUnitsOfItsAssetByItsOperation) {
    using Logic = QVModelObjectLogic;
    using Unit = QVPObjectAssetUnit;
    // The returned function holds the four arguments by copy, since it runs after this call has
    // ended.
    const auto linear = [](float x, float y, bool px, bool py) {
        return [=](Logic& m) { setModifier(m, "Linear Velocity Modifier", CCPoint(x, y), px, py); };
    };
    // A NaN cancels its own axis and no other: adding (NaN, 1) to (3, 1) gives (3, 2). Spin
    // depends on how the unit moves: a self-moving one takes 2 as 2, while a body given 32 turns
    // at 1. Multiplying needs no such conversion, so a body's 1.5 doubled is 3.
    const ModifyCase cases[] = {
        {"self-moving x doubled", "kMultiply", true, linear(2, 0, true, false),
         [](Unit& u) { EXPECT_EQ(u.getLinearVelocity(), CCPoint(6, 1)); }},
        {"body x doubled", "kMultiply", false, linear(2, 0, true, false),
         [](Unit& u) { EXPECT_FLOAT_EQ(u.getBody()->GetLinearVelocity().x, 3.0f); }},
        {"self-moving y replaced", "kReplace", true, linear(0, -4, false, true),
         [](Unit& u) { EXPECT_EQ(u.getLinearVelocity(), CCPoint(3, -4)); }},
        {"body turned round", "kMultiply", false, linear(-1, 0, true, false),
         [](Unit& u) { EXPECT_FLOAT_EQ(u.getBody()->GetLinearVelocity().x, -1.5f); }},
        {"unknown operation", "kDivide", true, linear(2, 2, true, true),
         [](Unit& u) { EXPECT_EQ(u.getLinearVelocity(), CCPoint(3, 1)); }},
        {"not a number", "kAdd", true, linear(kNaN, 1, true, true),
         [](Unit& u) { EXPECT_EQ(u.getLinearVelocity(), CCPoint(3, 2)); }},
        {"self-moving spin added", "kAdd", true, [](Logic& m) { setModifier(m, "Angular Velocity Modifier", 2); },
         [](Unit& u) { EXPECT_FLOAT_EQ(u.getAngularVelocity(), 2); }},
        {"body spin replaced", "kReplace", false, [](Logic& m) { setModifier(m, "Angular Velocity Modifier", 32); },
         [](Unit& u) { EXPECT_FLOAT_EQ(u.getBody()->GetAngularVelocity(), 1); }},
        {"body spin added 0", "kAdd", false, [](Logic& m) { setModifier(m, "Angular Velocity Modifier", 0); },
         [](Unit& u) { EXPECT_FLOAT_EQ(u.getBody()->GetAngularVelocity(), 0.5f); }},
        {"body spin by NaN", "kMultiply", false, [](Logic& m) { setModifier(m, "Angular Velocity Modifier", kNaN); },
         [](Unit& u) { EXPECT_FLOAT_EQ(u.getBody()->GetAngularVelocity(), 0.5f); }},
        {"x replaced in its own space", "kReplace", false,
         [](Logic& m) {
             // The logic object stands where its model does, so its own space is not shifted and x
             // becomes 100 itself, while the absent y stays at 50.
             setModifier(m, "Position Modifier", CCPoint(100, 0), true, false);
             m.attribute<QVAttributeBool>("World Space")->setValue(false, true);
         },
         [](Unit& u) { EXPECT_EQ(u.getPosition(), CCPoint(100, 50)); }, true},
        {"position added", "kAdd", false, [](Logic& m) { setModifier(m, "Position Modifier", CCPoint(50, -20), true, true); },
         [](Unit& u) { EXPECT_EQ(u.getPosition(), CCPoint(300, 30)); }, true},
        {"position by NaN", "kAdd", false, [](Logic& m) { setModifier(m, "Position Modifier", CCPoint(kNaN, kNaN), true, true); },
         [](Unit& u) { EXPECT_EQ(u.getPosition(), CCPoint(250, 50)); }, true},
        {"rotation replaced", "kReplace", false, [](Logic& m) { setModifier(m, "Rotation Modifier", 90); },
         [](Unit& u) { EXPECT_FLOAT_EQ(u.getRotation(), 90); }, true},
        {"scale x doubled", "kMultiply", false, [](Logic& m) { setModifier(m, "Scale Modifier", CCPoint(2, 0), true, false); },
         [](Unit& u) { EXPECT_EQ(CCPoint(u.getScaleX(), u.getScaleY()), CCPoint(2, 1)); }},
        {"scale by NaN", "kReplace", false,
         [](Logic& m) { setModifier(m, "Scale Modifier", CCPoint(kNaN, kNaN), true, true); },
         [](Unit& u) { EXPECT_EQ(CCPoint(u.getScaleX(), u.getScaleY()), CCPoint(1, 1)); }},
    };
    for (const ModifyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto model = logicModel(c.operation);
        c.setUp(*model);
        // A fresh unit for each row, so that changes from one row cannot add up in the next.
        QVPObjectAssetUnit* touched = unit(c.selfMoving);
        touch(model, touched);
        // The unit applies them in its update; its node follows the body in the next.
        for (int update = 0; c.afterUpdates && update < 2; ++update) touched->update(1.0f / 60);
        c.expect(*touched);
    }
}

TEST_F(QVPObjectAssetLogicTest, AReplaceInItsOwnSpaceMovesWithTheLogicObject) {
    const auto model = logicModel("kReplace");
    setModifier(*model, "Position Modifier", CCPoint(100, 10), true, true);
    model->attribute<QVAttributeBool>("World Space")->setValue(false, true);
    QVPObjectAssetUnit* touched = unit(false);
    // The logic object is at (450, 30) and its model at (400, 0), a shift of (50, 30). The
    // replacement (100, 10) moves by the same amount, which gives (150, 40).
    touch(model, touched, CCPoint(450, 30));
    touched->update(1.0f / 60);
    touched->update(1.0f / 60);
    EXPECT_EQ(touched->getPosition(), CCPoint(150, 40));
}

TEST_F(QVPObjectAssetLogicTest, LeavesCharactersOtherAssetsAndGarbageIdsAlone) {
    const auto model = logicModel("kMultiply");
    setModifier(*model, "Linear Velocity Modifier", CCPoint(2, 2), true, true);
    QVPObjectAssetUnit* character = unit(true);
    // The unit still has the affected asset, so the character flag alone must keep it out. A
    // modifier that was applied would show as (6, 2).
    character->setTypeFlags(QVPObject::kTypeCharacter);
    touch(model, character);
    EXPECT_EQ(character->getLinearVelocity(), CCPoint(3, 1));

    const auto otherAsset = logicModel("kMultiply");
    setModifier(*otherAsset, "Linear Velocity Modifier", CCPoint(2, 2), true, true);
    // The first text is a well-formed id that is not this asset's; among the others are a word, a
    // negative number and one too large for 64 bits. None of them may match the unit's asset or
    // abort the contact.
    for (const std::string& text : {std::to_string(asset->id() + 1), std::string("garbage"), std::string(""),
                                    std::string("-1"), std::string("99999999999999999999")}) {
        otherAsset->attribute<QVAttributeStringList>("Affected asset")->setValue(text, true);
        QVPObjectAssetUnit* other = unit(true);
        touch(otherAsset, other);
        EXPECT_EQ(other->getLinearVelocity(), CCPoint(3, 1)) << text;
    }
    // A contact without an object has to return quietly; reaching the end of the test is the
    // check.
    touch(model, nullptr);
}

}  // namespace
