/*
 * Exercises a move component that holds a velocity on its owner's body while it is active. A test
 * binds a move to an event, placed builds the owner with a dynamic body, and a control, a contact
 * or the scene's start asks for the move. Such a request is served in the next frame call, which
 * updates the components and then steps the world, whereas setActive and setMoveActive switch at
 * once. The input controller and the switch table are shared by the whole program, so TearDown
 * clears both.
 */
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelComponentIsoJump.h"
#include "model/objects/QVModelComponentMove.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectButtonControl.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVComponentMove.h"
#include "player/screens/QVObjectModelHolder.h"
#include "player/screens/QVPSwitchStateTable.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPObjectAsset.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kPressed = 11;
constexpr int kReleased = 12;

// An asset object whose test may add components of its own.
class ComponentHost : public QVPObjectAsset {
public:
    using QVPObjectAsset::addComponent;
    using QVPObjectAsset::QVPObjectAsset;
};

// Stands for an iso-jump: the move knows it by its model.
class StandInIsoJump : public QVComponent {
public:
    // Takes only its model from the iso-jump; the test sets the active flag by hand in place of a
    // real flight.
    StandInIsoJump() { setModel(QVModelComponentIsoJump::create()); }
};

// Plain asset objects with a dynamic, activated body in a world without
// gravity, carrying move components bound to controls named "A" and "B".
class MoveTest : public ObjectFixture {
protected:
    // The objects are released before the controller their moves may subscribe to. Clearing the
    // switch table keeps stored states from reaching the next test.
    void TearDown() override {
        for (CCObject* object : objects) object->release();
        QVPInputController::destroyInstance();
        QVPSwitchStateTable::clear();
        ObjectFixture::TearDown();
    }

    // A button or swipe event reads kind, control name and a last part. For a button, 0 answers a
    // press and 1 a release; for a swipe it is the direction. An empty event binds nothing, so
    // only a direct call starts the move.
    static std::shared_ptr<QVModelComponentMove> moveModel(const std::string& event) {
        auto model = QVModelComponentMove::create();
        model->attribute<QVAttributeStringList>("Event")->setValue(event, true);
        return model;
    }

    // Sets the linear velocity with each axis present or empty.
    static void setLinear(QVModelComponentMove& model, CCPoint velocity, bool hasX = true, bool hasY = true) {
        auto* point = model.attribute<QVAttributePoint>("Linear Velocity");
        point->setValue(velocity, true);
        // The empty flags are changed by saving the attribute, editing the dictionary and loading
        // it back, so the value has to be set before the save. The flags are the reverse of the
        // parameters: hasX true writes 0 for isXEmpty.
        CCDictionary* saved = point->saveToDictionary();
        saved->setObject(CCString::create(hasX ? "0" : "1"), "isXEmpty");
        saved->setObject(CCString::create(hasY ? "0" : "1"), "isYEmpty");
        point->loadFromDictionary(saved);
    }

    static void setAngular(QVModelComponentMove& model, float velocity) {
        auto* angular = model.attribute<QVAttributeFloat>("Angular Velocity");
        angular->setValue(velocity, true);
        angular->setEmpty(false, true);
    }

    ComponentHost* placed(const std::vector<std::shared_ptr<QVModelComponentMove>>& moves,
                          std::shared_ptr<QVModelAsset> asset = obstacle(false)) {
        // The order of the list becomes the order of the components, which moveOf and the tests of
        // exclusive starts rely on. The default asset is made anew at each call, so objects share
        // one only when a test passes it in.
        for (const auto& move : moves) asset->addChild(move);
        auto model = QVModelObjectAsset::create();
        model->setAsset(std::move(asset));
        auto* object = new ComponentHost(model);
        objects.push_back(object);
        object->createPhysicsBody(world, false);
        object->getBody()->SetType(b2_dynamicBody);
        object->activate();
        return object;
    }

    static QVComponentMove& moveOf(QVPObject& object, std::size_t index = 0) {
        return *static_cast<QVComponentMove*>(object.getComponents().at(index));
    }

    // The owner's walk over its components, then the step.
    void frame(QVPObject& object, float dt = kFrame) {
        // Walks the components directly, without the owner's own update. They come before the
        // step, so the world moves the body with the velocity just set and adds gravity
        // afterwards.
        for (QVComponent* component : object.getComponents()) component->update(dt);
        world.Step(dt, 8, 3);
    }

    // A node holding a control model, as interface controls do.
    CCNode* control(const std::string& name, std::shared_ptr<QVModel> model = QVModelObjectButtonControl::create()) {
        // Each call makes a new node, and by default a new model, so two calls with one name give
        // two senders. The list keeps the reference from new, which TearDown releases.
        auto* node = new CCNode();
        objects.push_back(node);
        model->setName(name);
        node->setUserObject(QVObjectModelHolder::create(std::move(model)));
        return node;
    }

    static void send(CCNode* sender, int code) {
        QVPInputController::shared()->notifyActionSubscribers(sender, code, 0);
    }

    static b2Vec2 velocityOf(const QVPObject& object) { return object.getBody()->GetLinearVelocity(); }

    std::vector<CCObject*> objects;
};

TEST_F(MoveTest, AddHoldsThePresentAxisWhileTheEmptyOneFollowsGravity) {
    world.SetGravity(b2Vec2(0, -10));
    auto model = moveModel("kButton-A-0");
    model->attribute<QVAttributeStringList>("Mathematical Operation")->setValue("kAdd", true);
    setLinear(*model, CCPoint(5, 0), true, false);
    // Its own shape is the empty polygon: the body keeps its fixture and mass.
    model->attribute<QVAttributeAnimation>("Animation")->setValue(oneFrameAnimation(), true);
    QVPObjectAsset* object = placed({model});
    // Set before the start, because the sum is taken from the velocity the body has then: 1 + 5 =
    // 6. It is formed once; adding again in each update would give 6, 11, 16 over the loop.
    object->getBody()->SetLinearVelocity(b2Vec2(1, -2));
    send(control("A"), kPressed);
    for (int i = 0; i < 30; ++i) {
        frame(*object);
        EXPECT_FLOAT_EQ(velocityOf(*object).x, 6);
    }
    EXPECT_NEAR(velocityOf(*object).y, -2 - 10 * 0.5f, 0.01) << "half a second of gravity";
}

TEST_F(MoveTest, TheTimeoutStopsAtTheUpdateAfterItRunsOut) {
    struct Case {
        float timeout;
        int updates;
        bool active;
    };
    // Half-second frames: two seconds run out in the fourth update.
    const Case cases[] = {{2, 4, true}, {2, 5, false}, {0, 600, true}};
    // The starting update already counts its half second, so 4 * 0.5 uses up the two seconds and
    // the fifth update stops the move. A timeout of 0 sets no limit: 600 updates are 300 seconds
    // and the move still runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "timeout " << c.timeout << ", updates " << c.updates);
        auto model = moveModel("kEventStart");
        model->attribute<QVAttributeFloat>("Timeout")->setValue(c.timeout, true);
        QVPObjectAsset* object = placed({model});
        for (int i = 0; i < c.updates; ++i) frame(*object, 0.5f);
        EXPECT_EQ(moveOf(*object).isActive(), c.active);
        EXPECT_EQ(object->isActive(), !c.active) << "the owner's self-movement pauses while it runs";
    }
}

TEST_F(MoveTest, APressDuringAnIsoJumpStartsAfterTheLanding) {
    ComponentHost* object = placed({moveModel("kButton-A-0")});
    auto* jump = new StandInIsoJump();
    object->addComponent(jump);
    jump->setActive(true);
    send(control("A"), kPressed);
    frame(*object);
    EXPECT_FALSE(moveOf(*object).isActive());
    // The press is kept as a pending request while the jump is active, so the frame after the
    // landing starts the move without a second press.
    EXPECT_TRUE(moveOf(*object).isStartRequested());
    jump->setActive(false);
    frame(*object);
    EXPECT_TRUE(moveOf(*object).isActive());
}

TEST_F(MoveTest, ControlsStartAndStopAsTheyAreBound) {
    struct Case {
        const char* name;
        const char* event;
        bool activateOnRelease;
        std::vector<int> codes;
        bool active;
    };
    const Case cases[] = {
        {"a press", "kButton-A-0", false, {kPressed}, true},
        {"a press released before the update", "kButton-A-0", false, {kPressed, kReleased}, false},
        {"a release on activate-on-release", "kButton-A-0", true, {kReleased}, true},
        {"a press on activate-on-release", "kButton-A-0", true, {kPressed}, false},
        {"a release of a switch-off binding", "kButton-A-1", false, {kReleased}, true},
        {"a press of a switch-off binding", "kButton-A-1", false, {kPressed}, false},
        {"a swipe of the bound direction", "kSwipe-A-2", false, {15}, true},
        {"a swipe of another direction", "kSwipe-A-2", false, {13}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = moveModel(c.event);
        model->attribute<QVAttributeBool>("Activate On Release")->setValue(c.activateOnRelease, true);
        setLinear(*model, CCPoint(3, 0), true, false);
        QVPObjectAsset* object = placed({model});
        CCNode* sender = control("A");
        // The codes go out before the single update, so a release can withdraw a press that was
        // not served yet. Objects of earlier cases hear the codes too, but only the newest one is
        // updated.
        for (int code : c.codes) send(sender, code);
        frame(*object);
        EXPECT_EQ(moveOf(*object).isActive(), c.active);
        EXPECT_FLOAT_EQ(velocityOf(*object).x, c.active ? 3 : 0);
    }
}

TEST_F(MoveTest, OnlyTheBoundControlDrivesIt) {
    QVPObjectAsset* object = placed({moveModel("kButton-A-0")});
    // Three senders that must not match: the right name on another kind of model, a name that
    // differs in case, and no sender at all.
    send(control("A", QVModelObjectButton::create()), kPressed);
    send(control("a"), kPressed);
    send(nullptr, kPressed);
    frame(*object);
    EXPECT_FALSE(moveOf(*object).isActive());
    send(control("A"), kPressed);
    frame(*object);
    EXPECT_TRUE(moveOf(*object).isActive());
    // This is a different node from the one that was pressed, so the match rests on the name and
    // the kind of model, not on the node.
    send(control("A"), kReleased);
    frame(*object);
    EXPECT_FALSE(moveOf(*object).isActive());
}

TEST_F(MoveTest, ExclusiveStartsLeaveOneMoveRunning) {
    QVPObjectAsset* inTurn = placed({moveModel("kButton-A-0"), moveModel("kButton-B-0")});
    send(control("A"), kPressed);
    frame(*inTurn);
    // A is still held down, so it is the start of the second move that stops the first, not a
    // release.
    send(control("B"), kPressed);
    frame(*inTurn);
    EXPECT_FALSE(moveOf(*inTurn, 0).isActive());
    EXPECT_TRUE(moveOf(*inTurn, 1).isActive());
    EXPECT_EQ(inTurn->getCurrentAnimationKey(), QVPObjectAsset::kMoveAnimation);

    QVPObjectAsset* together = placed({moveModel("kButton-A-0"), moveModel("kButton-B-0")});
    // Both requests wait for the same update. The first move in the list starts, and the second
    // must not replace it within that frame.
    send(control("A"), kPressed);
    send(control("B"), kPressed);
    frame(*together);
    EXPECT_TRUE(moveOf(*together, 0).isActive()) << "the first in list order";
    EXPECT_FALSE(moveOf(*together, 1).isActive());
    EXPECT_FALSE(together->isActive());
}

TEST_F(MoveTest, AForcedSwitchButtonFlipsEveryStoredSwitchAtEachStart) {
    const auto on = QVModelObjectButtonControl::create();
    const auto off = QVModelObjectButtonControl::create();
    QVPSwitchStateTable::setState(*on, true);
    QVPSwitchStateTable::setState(*off, false);
    auto model = moveModel("kButton-A-0");
    model->attribute<QVAttributeBool>("Forced Switch Button")->setValue(true, true);
    QVComponentMove& move = moveOf(*placed({model}));
    // Neither stored control belongs to this move, yet both flip at its start. The first one goes
    // from true to false, stays false over the stop and returns to true at the second start.
    move.setActive(true);
    // In each of these checks the second argument is the opposite of the expected result, so a
    // call that merely handed it back would fail.
    EXPECT_FALSE(QVPSwitchStateTable::getState(*on, true));
    EXPECT_TRUE(QVPSwitchStateTable::getState(*off, false));
    move.setActive(false);
    EXPECT_FALSE(QVPSwitchStateTable::getState(*on, true)) << "switching off flips nothing";
    move.setActive(true);
    EXPECT_TRUE(QVPSwitchStateTable::getState(*on, false));
}

TEST_F(MoveTest, ItShowsItsAnimationOrTheOwnersShapeAtPriorityFour) {
    for (bool withAnimation : {false, true}) {
        SCOPED_TRACE(withAnimation ? "with an animation" : "without an animation");
        auto model = moveModel("kEventStart");
        if (withAnimation) model->attribute<QVAttributeAnimation>("Animation")->setValue(oneFrameAnimation(), true);
        QVPObjectAsset* object = placed({model});
        // Remembered before the start, which is the moment the fixture could change. With an
        // animation it must remain the same fixture; without one the test only asks that the body
        // has some fixture.
        const b2Fixture* fixture = object->getBody()->GetFixtureList();
        QVComponentMove& move = moveOf(*object);
        frame(*object);
        EXPECT_EQ(object->getCurrentAnimationKey(), QVPObjectAsset::kMoveAnimation);
        // Without an animation both sides are null: the move still owns the current key but has no
        // node to show.
        EXPECT_EQ(object->getCurrentAnimationNode(), move.getAnimation());
        EXPECT_EQ(move.getAnimation() != nullptr, withAnimation);
        if (withAnimation) {
            EXPECT_TRUE(move.getAnimation()->isVisible());
        }
        // The component's own polygon is empty: the body keeps its fixture.
        ASSERT_NE(object->getBody()->GetFixtureList(), nullptr);
        if (withAnimation) {
            EXPECT_EQ(object->getBody()->GetFixtureList(), fixture);
        }
        move.setActive(false);
        EXPECT_EQ(object->getCurrentAnimationKey(), -1);
        if (withAnimation) {
            EXPECT_FALSE(move.getAnimation()->isVisible());
        }
        EXPECT_NE(object->getBody()->GetFixtureList(), nullptr);
    }
}

// The owner's own shape at priority 4 is its fixture as the body had it:
// density, friction, restitution and sensor rule stay, so do mass and gravity.
TEST_F(MoveTest, WithoutAnAnimationTheBodyKeepsItsMassAndFixtureSettings) {
    world.SetGravity(b2Vec2(0, -10));
    QVPObjectAsset* object = placed({moveModel("kEventStart")});
    b2Body* body = object->getBody();
    const float mass = body->GetMass();
    const float inertia = body->GetInertia();
    // Copies the fixture instead of keeping a pointer, because the start may replace it and a
    // pointer would then refer to a destroyed one. The settings compared below are plain values
    // that survive in the copy.
    const b2Fixture before = *body->GetFixtureList();
    frame(*object);
    ASSERT_TRUE(moveOf(*object).isActive());
    const b2Fixture* during = body->GetFixtureList();
    ASSERT_NE(during, nullptr);
    EXPECT_FLOAT_EQ(during->GetDensity(), before.GetDensity());
    EXPECT_FLOAT_EQ(during->GetFriction(), before.GetFriction());
    EXPECT_FLOAT_EQ(during->GetRestitution(), before.GetRestitution());
    EXPECT_EQ(during->IsSensor(), before.IsSensor());
    EXPECT_FLOAT_EQ(body->GetMass(), mass);
    EXPECT_FLOAT_EQ(body->GetInertia(), inertia);
    // Together with the frame above this makes 31 steps of 10/60 each, about -5.17. The model sets
    // no velocity, so the move leaves y to gravity.
    for (int i = 0; i < 30; ++i) frame(*object);
    EXPECT_NEAR(velocityOf(*object).y, -10 * 31 / 60.0f, 0.01) << "gravity acts during the move";
}

TEST_F(MoveTest, ContactsStartItForTheAffectedObjects) {
    auto named = obstacle(false);
    named->setId(7);
    struct Case {
        const char* name;
        const char* affected;
        uint32_t ownerFlags;
        uint32_t otherFlags;
        bool starts;
    };
    // As the affected asset, -1 accepts a unit or a character, -2 a character, -3 a unit, and
    // another number the asset with that id. The owner has to be a character or a unit as well,
    // which the third case checks with flags of 0.
    const Case cases[] = {
        {"any object, a unit", "-1", QVPObject::kTypeCharacter, QVPObject::kTypeUnit, true},
        {"any object, neither kind", "-1", QVPObject::kTypeCharacter, QVPObject::kTypePowerup, false},
        {"an owner of neither kind", "-1", 0, QVPObject::kTypeUnit, false},
        {"a character, a character", "-2", QVPObject::kTypeUnit, QVPObject::kTypeCharacter, true},
        {"a character, a unit", "-2", QVPObject::kTypeUnit, QVPObject::kTypeUnit, false},
        {"a unit, a unit", "-3", QVPObject::kTypeCharacter, QVPObject::kTypeUnit, true},
        {"a unit, a character", "-3", QVPObject::kTypeCharacter, QVPObject::kTypeCharacter, false},
        {"the asset id", "7", QVPObject::kTypeCharacter, QVPObject::kTypeUnit, true},
        {"another asset id", "8", QVPObject::kTypeCharacter, QVPObject::kTypeUnit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = moveModel("kEventCollision");
        model->attribute<QVAttributeStringList>("Affected asset")->setValue(c.affected, true);
        QVPObjectAsset* object = placed({model});
        // The empty list adds no move to the asset, so the cases can share it without changing it.
        QVPObjectAsset* other = placed({}, named);
        object->setTypeFlags(c.ownerFlags);
        other->setTypeFlags(c.otherFlags);
        // The contact is reported by hand and only to the owner, after both sets of flags are in
        // place. The move then starts in the following frame.
        object->beginContact(other);
        frame(*object);
        EXPECT_EQ(moveOf(*object).isActive(), c.starts);
    }
}

TEST_F(MoveTest, TheScenesStartStartsItOnce) {
    QVPObjectAsset* object = placed({moveModel("kEventStart")});
    frame(*object);
    EXPECT_TRUE(moveOf(*object).isActive());
    // Stopped by hand, the move would start again within the ten frames if the scene's start were
    // answered more than once.
    moveOf(*object).setActive(false);
    for (int i = 0; i < 10; ++i) frame(*object);
    EXPECT_FALSE(moveOf(*object).isActive());
}

TEST_F(MoveTest, ADyingOwnerStopsItAndNothingSwitchesAfterwards) {
    auto model = moveModel("kButton-A-0");
    model->attribute<QVAttributeAnimation>("Animation")->setValue(oneFrameAnimation(), true);
    QVPObjectAsset* dying = placed({model});
    QVComponentMove& move = moveOf(*dying);
    move.setActive(true);
    // Dying stops the move at once, without an update: the owner is active again, the state
    // animation is gone and the node is hidden.
    dying->setState(QVPObject::kStateDying);
    EXPECT_FALSE(move.isActive());
    EXPECT_TRUE(dying->isActive());
    EXPECT_EQ(dying->getCurrentAnimationKey(), -1);
    EXPECT_FALSE(move.getAnimation()->isVisible());
    send(control("A"), kPressed);
    frame(*dying);
    EXPECT_FALSE(move.isActive());

    // Being destroyed differs from dying: the move is not stopped but frozen, so even the explicit
    // switch-off below leaves it active.
    QVPObjectAsset* destroyed = placed({moveModel("kButton-A-0")});
    moveOf(*destroyed).setActive(true);
    destroyed->setState(QVPObject::kStateDestroyed);
    moveOf(*destroyed).setActive(false);
    EXPECT_TRUE(moveOf(*destroyed).isActive());
}

TEST_F(MoveTest, NonFiniteVelocitiesStayOffTheBody) {
    const float huge = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        const char* operation;
        float value;
    };
    const Case cases[] = {
        {"not a number", "", NAN},
        {"infinity", "", INFINITY},
        {"an add that overflows", "kAdd", huge},
        {"a multiply that overflows", "kMultiply", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = moveModel("kEventStart");
        model->attribute<QVAttributeStringList>("Mathematical Operation")->setValue(c.operation, true);
        setLinear(*model, CCPoint(c.value, c.value));
        setAngular(*model, c.value);
        QVPObjectAsset* object = placed({model});
        // With the body at the largest float, adding or multiplying by that same value gives
        // infinity. In the first two cases the operation is empty and the configured value itself
        // is not finite.
        object->getBody()->SetLinearVelocity(b2Vec2(huge, huge));
        object->getBody()->SetAngularVelocity(huge);
        frame(*object);
        // Only the velocity is refused; the move still starts.
        EXPECT_TRUE(moveOf(*object).isActive());
        EXPECT_TRUE(std::isfinite(moveOf(*object).getTargetVelocity().x));
        EXPECT_TRUE(std::isfinite(moveOf(*object).getTargetAngularVelocity()));
        EXPECT_TRUE(object->getBody()->GetLinearVelocity().IsValid());
        EXPECT_TRUE(std::isfinite(object->getBody()->GetAngularVelocity()));
        EXPECT_TRUE(object->getBody()->GetPosition().IsValid());
    }
}

TEST_F(MoveTest, KeepingTheCurrentVelocityHoldsTheBodysVelocity) {
    auto model = moveModel("");
    setLinear(*model, CCPoint(9, 9));
    QVPObjectAsset* object = placed({model});
    object->getBody()->SetLinearVelocity(b2Vec2(1, 2));
    moveOf(*object).setMoveActive(true, true);
    // Clearing the velocity after the start shows that the move stored 1 and 2 when it was
    // switched on and writes them back. The model's 9 and 9 would appear if the second argument
    // had not asked to keep the current velocity.
    object->getBody()->SetLinearVelocity(b2Vec2(0, 0));
    frame(*object);
    EXPECT_FLOAT_EQ(velocityOf(*object).x, 1);
    EXPECT_FLOAT_EQ(velocityOf(*object).y, 2);
}

TEST_F(MoveTest, ACopiedActiveMoveKeepsTheCopysVelocity) {
    auto model = moveModel("");
    setLinear(*model, CCPoint(9, 9));
    QVPObjectAsset* source = placed({model});
    moveOf(*source).setMoveActive(true, false);
    QVPObjectAsset* copy = placed({model});
    // Has to precede the copying, which is when the copy takes over its own body's velocity. The
    // source runs with the model's 9 and 9, and neither the source nor the model may supply the
    // held value.
    copy->getBody()->SetLinearVelocity(b2Vec2(1, 2));
    copy->copyComponentStates(*source);
    ASSERT_TRUE(moveOf(*copy).isActive());
    copy->getBody()->SetLinearVelocity(b2Vec2(0, 0));
    frame(*copy);
    EXPECT_FLOAT_EQ(velocityOf(*copy).x, 1);
    EXPECT_FLOAT_EQ(velocityOf(*copy).y, 2);
}

TEST_F(MoveTest, AGoneMoveHearsNoMorePresses) {
    auto model = moveModel("kButton-A-0");
    model->attribute<QVAttributeAnimation>("Animation")->setValue(oneFrameAnimation(), true);
    model->attribute<QVAttributeSound>("Sound")->setValue(QVModelSound::create(), true);
    // The move is destroyed while running, with an animation and a sound set, so its cleanup has
    // those to deal with too.
    QVPObjectAsset* object = placed({model});
    moveOf(*object).setActive(true);
    // Taken off the list before the release, since TearDown would otherwise release the object a
    // second time.
    objects.erase(std::find(objects.begin(), objects.end(), object));
    object->release();
    send(control("A"), kPressed); // reaches nothing (ASan)
    send(control("A"), kReleased);
}

TEST_F(MoveTest, AMoveOutlivingItsControllerMakesNoNewOne) {
    QVPObjectAsset* object = placed({moveModel("kSwipe-A-2")});
    // Reverses the order used in TearDown: the move with its swipe binding is destroyed after the
    // controller and has to cope without one.
    QVPInputController::destroyInstance();
    objects.erase(std::find(objects.begin(), objects.end(), object));
    object->release();
    EXPECT_EQ(QVPInputController::existing(), nullptr);
}

} // namespace
