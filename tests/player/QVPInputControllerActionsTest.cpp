/*
 * Sends action codes, on-screen button calls and gamepad values into the input controller and
 * checks what reaches characters, motors, subscribers and action objects. The fakes write what
 * they hear into one shared log, so a test can compare the order across receivers. Held actions
 * stay in the controller between calls, and removeAllCharacters lets go of them too, which the
 * table tests rely on between rows. Subscribers made on the stack have to be unsubscribed before
 * their scope ends.
 */
#include "QVPInputControllerTestFakes.h"

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelLevelSection.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "player/QVPInputActionObject.h"
#include "player/QVPModelHolding.h"
#include "support/model/RecordingController.h"

#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Controller = QVPInputController;

// A listener of one action code that writes what it heard.
class Subscriber : public cocos2d::CCObject, private CallRecorder {
public:
    Subscriber(CallLog* log, std::string name) : CallRecorder(log, std::move(name)) {}
    void heard(CCNode* source) {
        // A plain node keeps the negative default tag of cocos2d and is logged as "a source"; only
        // nodes tagged with a model id show a number.
        const std::string from = !source               ? "no source"
                                 : source->getTag() > 0 ? "source " + std::to_string(source->getTag())
                                                        : "a source";
        record("heard " + from);
        // The hook runs after the entry is written, so the log stays in order even when the hook
        // changes subscriptions or releases objects.
        if (then) then();
    }
    std::function<void()> then;
};

// Stands in for an object bound to one action code. Its hook runs after the entry is logged and
// lets a test change the list of action objects in the middle of a dispatch.
class FakeActionObject : public cocos2d::CCObject, public QVPInputActionObject, private CallRecorder {
public:
    FakeActionObject(CallLog* log, std::string name) : CallRecorder(log, std::move(name)) {}
    void setShootPressed(bool pressed) override {
        record(pressed ? "shoot pressed" : "shoot released");
        if (then) then();
    }
    std::function<void()> then;
};

// Offers a model through the QVPModelHolding interface and shares its ownership, so the model
// lives as long as the node that keeps this holder.
class ModelHolder : public cocos2d::CCObject, public QVPModelHolding {
public:
    explicit ModelHolder(std::shared_ptr<QVModel> model) : mModel(std::move(model)) {}
    std::shared_ptr<QVModel> getHeldModel() const override { return mModel; }

private:
    std::shared_ptr<QVModel> mModel;
};

// An interface button's node: it carries its model in a holder and its model id as tag.
CCNode* nodeMadeFor(uint32_t modelId) {
    auto model = QVModelObject::create();
    model->setId(modelId);
    CCNode* node = CCNode::create();
    auto* holder = new ModelHolder(model);
    node->setUserObject(holder);
    // The node retains its user object, so giving up the creating reference leaves the node as the
    // holder's only owner. The node itself is autoreleased and needs no release from the caller.
    holder->release();
    node->setTag(int(modelId));
    return node;
}

class InputControllerActionsTest : public InputControllerTest {};

TEST_F(InputControllerActionsTest, HeldDirectionsAddUpAndOppositesCancel) {
    enum Step { kPress, kRelease };
    // Each row lists presses and releases in order and the sum they must leave. Up pressed twice
    // gives (0, 2), yet a single release brings it to (0, 0), because a release clears the code's
    // whole count instead of lowering it by one.
    const struct {
        std::vector<std::pair<Step, int>> steps;
        CCPoint direction;
    } cases[] = {
        {{{kPress, Controller::kMoveLeft}, {kPress, Controller::kMoveRight}}, CCPoint(0, 0)},
        {{{kPress, Controller::kMoveLeft}, {kPress, Controller::kMoveRight}, {kRelease, Controller::kMoveRight}},
         CCPoint(-1, 0)},
        // The same direction from the keyboard and the gamepad counts twice; one release ends both.
        {{{kPress, Controller::kMoveUp}, {kPress, Controller::kMoveUp}}, CCPoint(0, 2)},
        {{{kPress, Controller::kMoveUp}, {kPress, Controller::kMoveUp}, {kRelease, Controller::kMoveUp}},
         CCPoint(0, 0)},
        {{{kPress, Controller::kMoveDown}, {kPress, Controller::kMoveRight}}, CCPoint(1, -1)},
        // Motor actions are held but move nothing.
        {{{kPress, Controller::kMoveRight}, {kPress, Controller::kMotorCW}}, CCPoint(1, 0)},
    };
    for (const auto& c : cases) {
        FakeCharacter* character = addCharacter("hero");
        for (const auto& [step, code] : c.steps)
            step == kPress ? controller()->actionPressed(code, nullptr) : controller()->actionReleased(code, nullptr);
        EXPECT_EQ(character->direction, c.direction);
        EXPECT_EQ(controller()->computeDirection(), c.direction);
        // This also drops the held actions. The first row leaves left and right held; if they
        // stayed, the second row would count left twice and end at (-2, 0) instead of (-1, 0).
        controller()->removeAllCharacters();
    }
}

TEST_F(InputControllerActionsTest, ACharacterAddedWhileADirectionIsHeldMovesAtOnce) {
    controller()->actionPressed(Controller::kMoveRight, nullptr);
    // No action follows the adding, so the new character can only get its direction from what is
    // already held at that moment.
    FakeCharacter* late = addCharacter("late");
    EXPECT_EQ(late->direction, CCPoint(1, 0));
}

TEST_F(InputControllerActionsTest, ButtonActionsReachLivingCharactersInOrder) {
    addCharacter("first");
    // The dying character sits between two living ones, which shows that it is passed over without
    // ending the walk through the list.
    addCharacter("dead")->state = QVPInputCharacter::kStateDying;
    addCharacter("second");
    const int codes[] = {Controller::kJump, Controller::kRotateLeft, Controller::kRotateRight, Controller::kShoot};
    for (int code : codes) {
        controller()->actionPressed(code, nullptr);
        controller()->actionReleased(code, nullptr);
    }
    // Four codes, each pressed and released, reach two living characters, which makes 16 entries.
    // Both characters hear a press before either hears the release, in the order they were added.
    EXPECT_THAT(log, ElementsAre("first jump pressed", "second jump pressed", "first jump released",
                                 "second jump released", "first rotate left pressed", "second rotate left pressed",
                                 "first rotate left released", "second rotate left released",
                                 "first rotate right pressed", "second rotate right pressed",
                                 "first rotate right released", "second rotate right released", "first shooting",
                                 "second shooting", "first not shooting", "second not shooting"));
}

TEST_F(InputControllerActionsTest, ListenerCodesAndDisabledControllerLeaveCharactersAlone) {
    addCharacter("hero");
    // These are pressed while the controller is still enabled, so the silence comes from the codes
    // themselves. Jump, which a character would hear, is tried only after disabling.
    for (int code : {0, int(Controller::kActionButtonPressed), int(Controller::kSwipe3), 17})
        controller()->actionPressed(code, nullptr);
    controller()->setEnabled(false);
    controller()->actionPressed(Controller::kJump, nullptr);
    EXPECT_THAT(log, IsEmpty());
}

// A real world: two bodies joined by a revolute joint with a motor.
class MotorWorld {
public:
    MotorWorld() : world(b2Vec2(0, -10)) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        a = world.CreateBody(&def);
        b = world.CreateBody(&def);
        b2RevoluteJointDef joint;
        joint.Initialize(a, b, b2Vec2(0, 0));
        // The motor is switched on from the start, so a test only has to look at its speed.
        joint.enableMotor = true;
        joint.maxMotorTorque = 200;
        motor = static_cast<b2RevoluteJoint*>(world.CreateJoint(&joint));
    }
    b2World world;
    // The world owns both bodies and the joint. These plain pointers end with it, so they must not
    // be used after the world is gone.
    b2Body* a;
    b2Body* b;
    b2RevoluteJoint* motor;
};

std::shared_ptr<QVModelLinker> linkerWithSpeed(float speed) {
    auto linker = QVModelLinker::create();
    linker->attribute<QVAttributeFloat>("Speed")->setValue(speed);
    return linker;
}

TEST_F(InputControllerActionsTest, HeldMotorActionsSetTheMotorSpeed) {
    const float kHuge = std::numeric_limits<float>::max();
    // The motor speed is the linker's speed times the counter-clockwise presses minus the
    // clockwise ones: 2.5 with two counter-clockwise presses gives 5, and one of each gives 0.
    // Doubling the largest float overflows to infinity, which ends as 0 just like NaN.
    const struct {
        float speed;
        std::vector<int> held;
        float motorSpeed;
    } cases[] = {
        {2.5f, {Controller::kMotorCW}, -2.5f},
        {2.5f, {Controller::kMotorCCW}, 2.5f},
        {2.5f, {Controller::kMotorCW, Controller::kMotorCCW}, 0.0f},
        {2.5f, {Controller::kMotorCCW, Controller::kMotorCCW}, 5.0f},
        {2.5f, {}, 0.0f},
        // A speed Box2D cannot take stops the motor.
        {std::numeric_limits<float>::quiet_NaN(), {Controller::kMotorCW}, 0.0f},
        {kHuge, {Controller::kMotorCCW, Controller::kMotorCCW}, 0.0f},
    };
    for (const auto& c : cases) {
        MotorWorld world;
        // Starting from 9 proves that an expected 0 was really written and is not just the speed
        // of a new joint.
        world.motor->SetMotorSpeed(9.0f);
        controller()->addMotor(world.motor, linkerWithSpeed(c.speed));
        // This press and release makes the controller set the motor at least once, even in the row
        // that holds nothing. Without it that row would still read 9.
        controller()->actionPressed(Controller::kMotorCW, nullptr);
        controller()->actionReleased(Controller::kMotorCW, nullptr);
        for (int code : c.held)
            controller()->actionPressed(code, nullptr);
        EXPECT_FLOAT_EQ(world.motor->GetMotorSpeed(), c.motorSpeed) << "speed " << c.speed;
        // The world dies at the end of this turn and takes the joint along, so the controller has
        // to drop its pointer first. Removing the characters as well, though none were added,
        // clears the held codes for the next row.
        controller()->removeAllMotors();
        controller()->removeAllCharacters();
    }
}

TEST_F(InputControllerActionsTest, MotorsFollowTheirOwnLinkerAndWakeTheirBodies) {
    MotorWorld slow, fast;
    controller()->addMotor(slow.motor, linkerWithSpeed(1.0f));
    controller()->addMotor(fast.motor, linkerWithSpeed(3.0f));
    // Box2D does not simulate sleeping bodies, so a new motor speed would have no visible effect
    // on them. Putting both to sleep first shows that the press itself wakes them.
    slow.a->SetAwake(false);
    slow.b->SetAwake(false);
    controller()->actionPressed(Controller::kMotorCCW, nullptr);
    EXPECT_FLOAT_EQ(slow.motor->GetMotorSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(fast.motor->GetMotorSpeed(), 3.0f);
    EXPECT_TRUE(slow.a->IsAwake());
    EXPECT_TRUE(slow.b->IsAwake());

    // The motors of a body's joints go with the body's object.
    controller()->removeMotorsOf({fast.b, nullptr});
    // The slow motor falls back to 0 while the fast one keeps its 3, so it no longer belongs to
    // the controller. Naming only the joint's second body was enough, and the null in the list did
    // no harm.
    controller()->actionReleased(Controller::kMotorCCW, nullptr);
    EXPECT_FLOAT_EQ(slow.motor->GetMotorSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(fast.motor->GetMotorSpeed(), 3.0f);
}

TEST_F(InputControllerActionsTest, AFilteredSubscriberHearsItsModelAndPressesWithoutASource) {
    Subscriber seven(&log, "filter 7"), any(&log, "any");
    controller()->subscribe(Controller::kActionButtonPressed, &seven, callfuncN_selector(Subscriber::heard), 7);
    controller()->subscribe(Controller::kActionButtonPressed, &any, callfuncN_selector(Subscriber::heard), 0);
    // Filter 7 accepts a source whose model has id 7 and also a press without a source. A source
    // with another model, or a node that carries no model at all, is kept from it. Filter 0
    // accepts all four rows.
    const struct {
        CCNode* source;
        CallLog heard;
    } cases[] = {
        {nodeMadeFor(7), {"filter 7 heard source 7", "any heard source 7"}},
        {nodeMadeFor(8), {"any heard source 8"}},
        {CCNode::create(), {"any heard a source"}},
        {nullptr, {"filter 7 heard no source", "any heard no source"}},
    };
    for (const auto& c : cases) {
        log.clear();
        controller()->actionPressed(Controller::kActionButtonPressed, c.source);
        EXPECT_EQ(log, c.heard);
    }
    log.clear();
    controller()->actionReleased(Controller::kActionButtonPressed, nodeMadeFor(8));
    EXPECT_THAT(log, ElementsAre("any heard source 8")) << "releases follow the same rule";
    // Both subscribers live on the stack, so their entries must be gone before the function
    // returns.
    controller()->unsubscribe(&seven);
    controller()->unsubscribe(&any);
}

TEST_F(InputControllerActionsTest, NotifyingMatchesEitherFilterAndReachesNoCharacter) {
    addCharacter("hero");
    Subscriber seven(&log, "filter 7"), any(&log, "any");
    controller()->subscribe(Controller::kJump, &seven, callfuncN_selector(Subscriber::heard), 7);
    controller()->subscribe(Controller::kJump, &any, callfuncN_selector(Subscriber::heard), 0);
    // Here the filter comes from the caller, and a 0 on either side matches. 7 reaches both
    // subscribers, 8 only the one with filter 0, and 0 both again, which makes five entries. The
    // hero stays silent although the code is jump.
    for (uint32_t filter : {7u, 8u, 0u}) {
        controller()->notifyActionSubscribers(nullptr, Controller::kJump, filter);
    }
    EXPECT_THAT(log, ElementsAre("filter 7 heard no source", "any heard no source", "any heard no source",
                                 "filter 7 heard no source", "any heard no source"));
    controller()->unsubscribe(&seven);
    controller()->unsubscribe(&any);
}

TEST_F(InputControllerActionsTest, UnsubscribeRemovesTheTargetsFirstEntryOfEachCode) {
    Subscriber listener(&log, "listener");
    // The first swipe code is entered twice and the second once. One unsubscribe takes one entry
    // from each code, so one entry of the first code stays and the second code has none.
    for (int code : {Controller::kSwipe0, Controller::kSwipe0, Controller::kSwipe1})
        controller()->subscribe(code, &listener, callfuncN_selector(Subscriber::heard), 0);
    controller()->unsubscribe(&listener);
    controller()->actionPressed(Controller::kSwipe0, nullptr);
    controller()->actionPressed(Controller::kSwipe1, nullptr);
    EXPECT_THAT(log, ElementsAre("listener heard no source"));
    // Takes out the entry left over from the double subscription, since the listener is about to
    // go out of scope.
    controller()->unsubscribe(&listener);
}

TEST_F(InputControllerActionsTest, SubscriptionsChangedDuringADispatchTakeEffectAfterIt) {
    // These are made on the heap because one of them gives up its last test reference inside the
    // dispatch, which an object on the stack could not do.
    auto* first = new Subscriber(&log, "first");
    auto* removed = new Subscriber(&log, "removed");
    auto* added = new Subscriber(&log, "added");
    bool changed = false;
    first->then = [&] {
        // The hook runs again on the second press, when the removed subscriber is already released
        // and must not be touched.
        if (changed) return;
        changed = true;
        // The removed subscriber goes away altogether; the dispatch keeps it alive.
        controller()->unsubscribe(removed);
        removed->release();
        removed = nullptr;
        controller()->subscribe(Controller::kSwipe2, added, callfuncN_selector(Subscriber::heard), 0);
    };
    controller()->subscribe(Controller::kSwipe2, first, callfuncN_selector(Subscriber::heard), 0);
    controller()->subscribe(Controller::kSwipe2, removed, callfuncN_selector(Subscriber::heard), 0);
    controller()->actionPressed(Controller::kSwipe2, nullptr);
    // The removed subscriber is not called although its turn was still to come, and the added one
    // has to wait for the next press.
    EXPECT_THAT(log, ElementsAre("first heard no source"));
    controller()->actionPressed(Controller::kSwipe2, nullptr);
    EXPECT_THAT(log, ElementsAre("first heard no source", "first heard no source", "added heard no source"));
    // The removed subscriber is missing here because the hook has already released it; a second
    // release would hit a dead object.
    for (Subscriber* subscriber : {first, added}) {
        controller()->unsubscribe(subscriber);
        subscriber->release();
    }
}

TEST_F(InputControllerActionsTest, ActionObjectsHearTheirCodeAndLeaveDuringADispatch) {
    auto* spawner = new FakeActionObject(&log, "spawner");
    auto* leaving = new FakeActionObject(&log, "leaving");
    controller()->addActionObject(spawner, Controller::kShoot);
    controller()->addActionObject(leaving, Controller::kShoot);
    // Both objects are bound to the shoot code, so this jump must leave nothing in the log.
    controller()->actionPressed(Controller::kJump, nullptr);
    controller()->actionPressed(Controller::kShoot, nullptr);
    bool left = false;
    spawner->then = [&] {
        if (left) return;
        left = true;
        // Leaving the controller comes before the release. Afterwards the object may be gone, so
        // the running dispatch must not call it, although it stood behind the spawner in the list.
        controller()->removeActionObject(leaving);
        leaving->release();
    };
    // The first release lets the spawner take the other object out before its turn; the second
    // shows that the spawner itself is still served.
    controller()->actionReleased(Controller::kShoot, nullptr);
    controller()->actionReleased(Controller::kShoot, nullptr);
    EXPECT_THAT(log, ElementsAre("spawner shoot pressed", "leaving shoot pressed", "spawner shoot released",
                                 "spawner shoot released"));
    // The controller has to forget the spawner before the test drops its own reference.
    controller()->removeAllActionObjects();
    spawner->release();
}

TEST_F(InputControllerActionsTest, OnScreenControlButtonsSendTheirCodes) {
    using Handler = void (Controller::*)(cocos2d::CCObject*);
    // Pairs the press and release handler of one button with the code both must send. The sender
    // is passed as a plain object, the way a cocos2d menu callback receives it.
    const struct {
        Handler pressed, released;
        int code;
    } buttons[] = {
        {&Controller::moveUpButtonPressed, &Controller::moveUpButtonReleased, Controller::kMoveUp},
        {&Controller::moveDownButtonPressed, &Controller::moveDownButtonReleased, Controller::kMoveDown},
        {&Controller::moveRightButtonPressed, &Controller::moveRightButtonReleased, Controller::kMoveRight},
        {&Controller::moveLeftButtonPressed, &Controller::moveLeftButtonReleased, Controller::kMoveLeft},
        {&Controller::jumpButtonPressed, &Controller::jumpButtonReleased, Controller::kJump},
        {&Controller::rotateLeftButtonPressed, &Controller::rotateLeftButtonReleased, Controller::kRotateLeft},
        {&Controller::rotateRightButtonPressed, &Controller::rotateRightButtonReleased, Controller::kRotateRight},
        {&Controller::shootButtonPressed, &Controller::shootButtonReleased, Controller::kShoot},
        {&Controller::motorCWButtonPressed, &Controller::motorCWButtonReleased, Controller::kMotorCW},
        {&Controller::motorCCWButtonPressed, &Controller::motorCCWButtonReleased, Controller::kMotorCCW},
    };
    Subscriber listener(&log, "listener");
    for (const auto& button : buttons) {
        // Filter 7 would turn away a source with model 8. Both calls are still heard, and as "no
        // source", which proves that the handlers do not pass their sender on. A handler that sent
        // another code would leave the log empty.
        controller()->subscribe(button.code, &listener, callfuncN_selector(Subscriber::heard), 7);
        log.clear();
        CCNode* sender = nodeMadeFor(8);
        (controller()->*button.pressed)(sender);
        (controller()->*button.released)(sender);
        EXPECT_THAT(log, ElementsAre("listener heard no source", "listener heard no source")) << button.code;
        controller()->unsubscribe(&listener);
    }
}

TEST_F(InputControllerActionsTest, AWorldWithoutCharactersCountsAsAlive) {
    EXPECT_TRUE(controller()->isAnyCharacterAlive());
    FakeCharacter* hero = addCharacter("hero");
    EXPECT_TRUE(controller()->isAnyCharacterAlive());
    // Killing marks the characters but keeps them in the list, so the world now counts as dead.
    // Only after they are removed does the empty world count as alive again.
    controller()->killAllCharacters();
    EXPECT_FALSE(controller()->isAnyCharacterAlive());
    EXPECT_EQ(hero->state, QVPInputCharacter::kStateDying);
    controller()->removeAllCharacters();
    EXPECT_TRUE(controller()->isAnyCharacterAlive());
}

TEST_F(InputControllerActionsTest, KillingAllSkipsACharacterThatLeftMeanwhile) {
    FakeCharacter* first = addCharacter("first");
    FakeCharacter* second = addCharacter("second");
    addCharacter("third")->state = QVPInputCharacter::kStateDying;
    // The first one's death takes the second out of the world.
    first->onState = [&](int) { controller()->removeCharacter(second); };
    // Each character loses its powerups before its state changes. The second is taken out before
    // its turn and gets neither call, while the third gets both although it was already dying.
    controller()->killAllCharacters();
    EXPECT_THAT(log, ElementsAre("first powerups cleared", "first state 4", "third powerups cleared", "third state 4"));
    EXPECT_EQ(controller()->getCharacters()->count(), 2u);
}

TEST_F(InputControllerActionsTest, GamepadButtonsMapToActions) {
    FakeCharacter* hero = addCharacter("hero");
    // A null text means that the press logs nothing: directions show only in the character's
    // field, and buttons 2 and 6 have no effect at all.
    const struct {
        int button;
        const char* pressed;
        CCPoint direction;
    } cases[] = {
        {0, "hero jump pressed", CCPoint()}, {1, "hero shooting", CCPoint()},
        {12, nullptr, CCPoint(0, 1)},        {13, nullptr, CCPoint(1, 0)},
        {14, nullptr, CCPoint(0, -1)},       {15, nullptr, CCPoint(-1, 0)},
        {2, nullptr, CCPoint()},             {6, nullptr, CCPoint()},
    };
    for (const auto& c : cases) {
        log.clear();
        controller()->gamepadButtonPressed(c.button);
        EXPECT_EQ(hero->direction, c.direction) << "button " << c.button;
        EXPECT_EQ(log, c.pressed ? CallLog{c.pressed} : CallLog{}) << "button " << c.button;
        // The release follows the log check because letting go of jump or shoot writes entries of
        // its own. It must also bring the direction back to zero before the next row.
        controller()->gamepadButtonReleased(c.button);
        EXPECT_EQ(hero->direction, CCPoint()) << "button " << c.button;
    }
}

TEST_F(InputControllerActionsTest, GamepadAxesHaveADeadZoneAndFeedEveryCharacter) {
    FakeCharacter* hero = addCharacter("hero");
    FakeCharacter* dead = addCharacter("dead");
    dead->state = QVPInputCharacter::kStateDying;
    // Raw values are divided by 32768, so 8192 gives 0.25 and still counts, while 8000 falls into
    // the dead zone and gives 0. The positive end stays just below 1.
    const struct {
        int value;
        float axis;
    } cases[] = {{8000, 0.0f}, {-8000, 0.0f}, {8192, 0.25f}, {-8192, -0.25f}, {32767, 32767.0f / 32768.0f},
                 {-32768, -1.0f}};
    for (const auto& c : cases) {
        controller()->gamepadAxisMoved(c.value, 1);
        controller()->gamepadAxisMoved(c.value, 0);
        // A third axis is ignored. Its value lies well outside the dead zone, so it would show up
        // if it were used.
        controller()->gamepadAxisMoved(12345, 2);
        for (FakeCharacter* character : {hero, dead}) {
            // Unlike button actions, axis values reach the dying character too. The y value has
            // the opposite sign of the raw one.
            EXPECT_EQ(character->axis.x, c.axis) << c.value;
            EXPECT_EQ(character->axis.y, -c.axis) << c.value;
        }
    }
}

TEST_F(InputControllerActionsTest, CharacterPositionsFollowTheCamera) {
    FakeCharacter* walker = addCharacter("walker");
    FakeCharacter* flyer = addCharacter("flyer");
    walker->setPosition(CCPoint(10, 20));
    flyer->directMovement = true;
    flyer->target = CCPoint(30, 40);
    // The walker counts with its position and the directly moved flyer with its target: (10, 20)
    // and (30, 40) average to (20, 30).
    EXPECT_EQ(controller()->getCharactersCenter(), CCPoint(20, 30));

    controller()->moveCharacters(5, -5, false);
    EXPECT_EQ(walker->getPosition(), CCPoint(15, 15));
    EXPECT_EQ(flyer->target, CCPoint(35, 35));
    EXPECT_EQ(controller()->getCharactersCenter(), CCPoint(25, 25));

    walker->state = QVPInputCharacter::kStateDying;
    flyer->state = QVPInputCharacter::kStateDestroyed;
    EXPECT_EQ(controller()->getCharactersCenter(), CCPoint(25, 25)) << "the last known centre stays";

    // Setting the position does not ask for the state, so the dying and the destroyed character
    // are both moved.
    controller()->setCharactersPosition(CCPoint(1, 2));
    EXPECT_EQ(walker->getPosition(), CCPoint(1, 2));
    EXPECT_EQ(flyer->target, CCPoint(1, 2));
}

TEST_F(InputControllerActionsTest, BoundsJoinEveryCharactersBodyInScenePoints) {
    // Without characters the bounds are empty instead of holding leftover limits.
    EXPECT_EQ(controller()->getCharactersBounds().size.width, 0.0f);
    FakeCharacter* left = addCharacter("left");
    FakeCharacter* right = addCharacter("right");
    // Together the boxes reach from (-1, -1) to (3, 1) in world units. At 20 points per unit this
    // gives the origin (-20, -20) and a size of 80 by 40. The dying character still counts.
    left->box = b2AABB{b2Vec2(-1, 0), b2Vec2(0, 1)};
    right->box = b2AABB{b2Vec2(2, -1), b2Vec2(3, 0.5f)};
    right->state = QVPInputCharacter::kStateDying;
    right->setZOrder(3);
    left->setZOrder(7);
    const cocos2d::CCRect bounds = controller()->getCharactersBounds();
    EXPECT_EQ(bounds.origin, CCPoint(-20, -20));
    EXPECT_EQ(bounds.size.width, 80.0f);
    EXPECT_EQ(bounds.size.height, 40.0f);
    EXPECT_EQ(controller()->getFirstCharacterZOrder(), 7);
}

TEST_F(InputControllerActionsTest, TheFirstCharactersAssetAndZOrder) {
    EXPECT_EQ(controller()->getFirstCharacterAsset(), nullptr);
    EXPECT_EQ(controller()->getFirstCharacterZOrder(), 0);
    FakeCharacter* first = addCharacter("first");
    EXPECT_EQ(controller()->getFirstCharacterAsset(), nullptr) << "no model";
    first->model = QVModelObjectAssetCharacter::create();
    EXPECT_EQ(controller()->getFirstCharacterAsset(), nullptr) << "no asset";
    const auto asset = QVModelAssetCharacter::create();
    first->model->setAsset(asset);
    // The second character has a model without an asset, which must not hide the asset of the
    // first.
    addCharacter("second")->model = QVModelObjectAssetCharacter::create();
    EXPECT_EQ(controller()->getFirstCharacterAsset(), asset);
}

TEST_F(InputControllerActionsTest, StartSectionsCenterAveragesTheInitialSectionsObjects) {
    std::unique_ptr<RecordingController> store(RecordingController::install());
    EXPECT_EQ(QVPInputController::getStartSectionsCenter(), CCPoint());
    // Builds a section in the recording store. The store has to keep the section, since the local
    // pointer ends with the lambda.
    auto section = [&store](bool initial, std::vector<CCPoint> positions) {
        auto made = store->createModel<QVModelLevelSection>();
        made->attribute<QVAttributeBool>("Init Section")->setValue(initial);
        for (const CCPoint& position : positions) {
            auto object = QVModelObject::create();
            object->setPosition(position);
            made->addChild(object);
        }
    };
    section(false, {CCPoint(1000, 1000)});
    EXPECT_EQ(QVPInputController::getStartSectionsCenter(), CCPoint());
    section(true, {CCPoint(0, 0), CCPoint(10, 20)});
    section(true, {CCPoint(20, 40)});
    // The three objects are averaged as one set: x is (0 + 10 + 20) / 3 and y is (0 + 20 + 40) /
    // 3. Averaging section by section would give (12.5, 25) instead, and the section that is not
    // initial stays out.
    EXPECT_EQ(QVPInputController::getStartSectionsCenter(), CCPoint(10, 20));
}

} // namespace
