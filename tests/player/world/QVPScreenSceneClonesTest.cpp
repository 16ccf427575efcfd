/*
 * Checks how teleports copy objects through the world. Entering a teleport, or calling
 * queueTeleport, puts the object into the clone queue; updateCloneQueue then creates the copy at
 * the target, along with the wheels and texts linked to it. The tests look at the result in the
 * world layer, in the Box2D joint list and in the input's list of characters. Others cover targets
 * that vanish, unusable radii and groups, and repeated resets.
 */
#include "player/world/QVPScreenScene.h"

#include "CCArray.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectGatekeeper.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectScreenJump.h"
#include "model/objects/QVModelObjectTeleport.h"
#include "player/QVPInputController.h"
#include "player/objects/QVPObjectAssetTeleport.h"
#include "player/objects/TriggerModels.h"
#include "player/screens/QVPObjectText.h"
#include "player/world/QVPGameFieldCamera.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A world without gravity or game speed: objects stay where they are put
// unless pushed.
class QVPScreenSceneClonesTest : public ModelTest {
protected:
    QVPScreenSceneClonesTest() {
        harness.worldModel()->attribute<QVAttributePoint>("Gravity")->setValue(CCPointZero, true);
        // Both limits are set to 0, so no speed is left between them and the exact positions
        // compared below hold.
        for (const char* speed : {"Game Speed Min", "Game Speed Max"})
            harness.worldModel()->attribute<QVAttributeFloat>(speed)->setValue(0, true);
    }

    // Places a teleport in the start section. With the defaults the entering object is removed and
    // the teleport works once, so a test names only the rule it wants to change.
    std::shared_ptr<QVModelObjectTeleport> addTeleport(const CCPoint& position, bool deletesInput = true,
                                                       bool singleUse = true) {
        const auto model = placeTrigger<QVModelObjectTeleport>(start, position);
        model->attribute<QVAttributeBool>("Delete Input Object")->setValue(deletesInput, true);
        model->attribute<QVAttributeBool>("Single Use")->setValue(singleUse, true);
        return model;
    }
    // A unit that a linker joins instead of attaching it.
    std::shared_ptr<QVModelObjectAssetUnit> addWheel(const CCPoint& position) {
        const auto wheel = harness.addPlatform(start, position, CCSize(20, 20));
        wheel->attribute<QVAttributeStringList>("Movement Type")->setValue("kMovementPhysics");
        return wheel;
    }

    // Gives null once the teleport has left the world, which is how the tests see that a
    // single-use one is gone.
    QVPObjectAssetTeleport* teleport(const std::shared_ptr<QVModelObjectTeleport>& model) const {
        return dynamic_cast<QVPObjectAssetTeleport*>(harness.objectFor(model));
    }
    // The characters of the world layer that are not destroyed.
    std::vector<QVPObject*> characters() const {
        // A destroyed object can still be found in the layer, so the state decides. The order is
        // kept, and the tests rely on it: the original comes first and its copy last.
        std::vector<QVPObject*> living;
        for (QVPObject* object : harness.objectsOfType(QVPObject::kTypeCharacter))
            if (object->getState() != QVPObject::kStateDestroyed) living.push_back(object);
        return living;
    }
    // The world layer's objects made for the model, copies included.
    std::vector<QVPObject*> objectsTagged(const std::shared_ptr<QVModelObject>& model) const {
        // A copy carries the same tag as its original, the model's id, so one model can give
        // several objects. The newest comes last.
        std::vector<QVPObject*> found;
        CCArray* children = harness.camera()->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* object = dynamic_cast<QVPObject*>(children->objectAtIndex(i));
            // The layer may also hold nodes that are no game objects; the cast turns those into
            // null and they are skipped.
            if (object && object->getTag() == int(model->id())) found.push_back(object);
        }
        return found;
    }
    // The joints between bodies of the two objects.
    int jointsBetween(const QVPObject* a, const QVPObject* b) const {
        int count = 0;
        for (b2Joint* joint = harness.world()->getWorld()->GetJointList(); joint; joint = joint->GetNext()) {
            // A joint may name the two bodies in either order, so both are tried. When a and b are
            // the same object both tests hold, but the joint still counts once.
            const bool ab = joint->GetBodyA() == a->getBody() && joint->GetBodyB() == b->getBody();
            const bool ba = joint->GetBodyA() == b->getBody() && joint->GetBodyB() == a->getBody();
            count += ab || ba ? 1 : 0;
        }
        return count;
    }
    QVPScreenScene* world() const { return harness.world(); }

    // A character at (300, 300) in a teleport leading to one at (700, 300).
    std::shared_ptr<QVModelObjectAssetCharacter> addCharacterInDoorway() {
        // The character stands in the first teleport, which makes that one the entrance and the
        // other the target. Both keep the default rules, so the original and the entrance
        // disappear after the transfer.
        addTeleport(CCPoint(300, 300));
        addTeleport(CCPoint(700, 300));
        return harness.addCharacter(start, CCPoint(300, 300));
    }
    // The one character after the world ran its first frames; null unless one.
    QVPObject* arrivedCharacter() {
        // Reports failure by null, as GoogleTest's ASSERT macros cannot be used in a function that
        // returns a value. Callers must check the pointer.
        if (!harness.enter()) return nullptr;
        // Two frames are enough for the entry and for the queue that follows it.
        harness.tick(2);
        return characters().size() == 1 ? characters().front() : nullptr;
    }

    // Must stay declared before start, whose initialiser already uses the harness; members are
    // built in the order of their declaration.
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
};

TEST_F(QVPScreenSceneClonesTest, AQueuedObjectArrivesAtItsTargetWithItsVelocityAndDamping) {
    const auto model = harness.addCharacter(start, CCPoint(100, 300));
    const auto target = addTeleport(CCPoint(900, 400));
    ASSERT_TRUE(harness.enter());
    QVPObject* original = harness.objectFor(model);
    ASSERT_NE(original, nullptr);
    b2Body* body = original->getBody();
    body->SetLinearVelocity(b2Vec2(3, -2));
    body->SetLinearDamping(0.7f);
    // The queue holds a reference of its own, so that the original cannot be freed while it waits.
    // The count must go up by one now and come back after the queue has run.
    const unsigned references = original->retainCount();
    world()->queueTeleport(original, teleport(target));
    EXPECT_EQ(original->retainCount(), references + 1);
    // Stopping the original after queueing tells the two possible sources apart: the copy must
    // move at (3, -2), as noted by the queue, and not at the later zero.
    body->SetLinearVelocity(b2Vec2(0, 0));

    world()->updateCloneQueue();
    EXPECT_TRUE(world()->getCloneQueue().empty());
    EXPECT_EQ(original->retainCount(), references) << "the queue let the original go";
    ASSERT_EQ(characters().size(), 2u);
    // Both characters remain, because the object was queued directly and never entered a teleport
    // that would delete it.
    QVPObject* copy = characters()[1];
    EXPECT_EQ(copy->getPosition(), CCPoint(900, 400));
    EXPECT_EQ(copy->getTag(), original->getTag());
    ASSERT_NE(copy->getBody(), nullptr);
    EXPECT_EQ(copy->getBody()->GetLinearVelocity(), b2Vec2(3, -2)) << "the velocity when queued";
    EXPECT_FLOAT_EQ(copy->getBody()->GetLinearDamping(), 0.7f);
    EXPECT_TRUE(copy->getBody()->IsAwake());
    // The copy must be registered with the input as well, or it would not react to the player.
    EXPECT_EQ(world()->getInputController()->getCharacters()->count(), 2u);
}

// A character standing in teleport A, teleport B 400 points away; the
// world entered again for each row.
TEST_F(QVPScreenSceneClonesTest, ATransferCopiesTheCharacterToTheTargetByTheEnteredTeleportsRules) {
    struct Row {
        bool deletesInput;
        bool singleUse;
        size_t characters;
        bool enteredRemains;
    };
    // The two rules act apart from each other: deleting the input decides between one and two
    // characters, single use decides whether the entrance remains.
    const Row rows[] = {
        {true, true, 1, false}, {true, false, 1, true}, {false, true, 2, false}, {false, false, 2, true}};
    harness.addCharacter(start, CCPoint(300, 300));
    const auto entered = addTeleport(CCPoint(300, 300));
    const auto target = addTeleport(CCPoint(700, 300));
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "delete " << row.deletesInput << ", single use " << row.singleUse);
        entered->attribute<QVAttributeBool>("Delete Input Object")->setValue(row.deletesInput, true);
        entered->attribute<QVAttributeBool>("Single Use")->setValue(row.singleUse, true);
        // Entering again builds the world from the models just changed, so no row sees what the
        // one before left behind.
        ASSERT_TRUE(harness.enter());
        // Sixty frames give an original that stays in the doorway plenty of time to be copied
        // again if the entrance did not stay taken.
        harness.tick(60);
        const std::vector<QVPObject*> living = characters();
        ASSERT_EQ(living.size(), row.characters) << "one copy, however long the original stays";
        // The copy is last in the list whether or not the original is still there.
        EXPECT_EQ(living.back()->getPosition(), CCPoint(700, 300));
        ASSERT_NE(teleport(target), nullptr);
        EXPECT_FALSE(teleport(target)->isActive()) << "the target takes no entries";
        QVPObjectAssetTeleport* door = teleport(entered);
        ASSERT_EQ(door != nullptr, row.enteredRemains);
        // A single-use entrance is gone, and there is nothing more to check for its row.
        if (!door) continue;
        EXPECT_TRUE(door->isActive());
        if (row.deletesInput) {
            EXPECT_EQ(door->getState(), QVPObject::kStateIdle) << "free again at once";
            EXPECT_EQ(door->getInputObject(), nullptr);
        } else {
            EXPECT_EQ(door->getState(), QVPObject::kStateMoving) << "taken while the original lives";
            EXPECT_EQ(door->getInputObject(), living.front());
            // The change of state alone must free the entrance; no frame runs between this line
            // and the checks.
            living.front()->setState(QVPObject::kStateDestroyed);
            EXPECT_EQ(door->getState(), QVPObject::kStateIdle) << "freed by the original's end";
            EXPECT_EQ(door->getInputObject(), nullptr);
        }
    }
}

// Entered A (radius 500) finds exit-only B at 400 and C at 450, not D at
// 700 whose own radius would reach; E, of another group, is an exit.
TEST_F(QVPScreenSceneClonesTest, EveryTargetInTheEnteredRadiusGetsACopyAndExitsAreNeverEntered) {
    harness.addCharacter(start, CCPoint(200, 300));
    // This one stands in the exit at (200, 600), which has a partner 100 points away in its group.
    // If the exit could be entered, a copy would appear at (300, 600).
    harness.addCharacter(start, CCPoint(200, 600));
    const auto entered = addTeleport(CCPoint(200, 300));
    entered->attribute<QVAttributeFloat>("Search Radius")->setValue(500, true);
    const auto exitOnly = addTeleport(CCPoint(600, 300));
    exitOnly->attribute<QVAttributeBool>("Exit Only")->setValue(true, true);
    addTeleport(CCPoint(650, 300));
    const auto far = addTeleport(CCPoint(900, 300));
    // The huge radius shows that only the entrance's own radius counts: D is 700 points away and
    // stays out of reach of the 500.
    far->attribute<QVAttributeFloat>("Search Radius")->setValue(10000, true);
    const auto exit = addTeleport(CCPoint(200, 600));
    exit->attribute<QVAttributeFloat>("Group ID")->setValue(1, true);
    exit->attribute<QVAttributeBool>("Exit Only")->setValue(true, true);
    placeTrigger<QVModelObjectTeleport>(start, CCPoint(300, 600))
        ->attribute<QVAttributeFloat>("Group ID")
        ->setValue(1, true);
    ASSERT_TRUE(harness.enter());
    harness.tick(10);

    std::vector<CCPoint> positions;
    for (QVPObject* character : characters())
        positions.push_back(character->getPosition());
    // The untouched second character comes first and the two copies follow. The first original is
    // missing, since its entrance deletes what enters.
    EXPECT_EQ(positions, (std::vector<CCPoint>{CCPoint(200, 600), CCPoint(600, 300), CCPoint(650, 300)}));
    // Group 0 began with four teleports; B, C and D are left.
    EXPECT_EQ(world()->findTeleports(0).size(), 3u) << "the single-use entrance went";
    EXPECT_EQ(teleport(exit)->getInputObject(), nullptr);
    EXPECT_TRUE(teleport(far)->isActive());
}

TEST_F(QVPScreenSceneClonesTest, ATargetGoneBeforeTheQueueRunsGetsNoCopy) {
    // Both requests are queued while the targets are still good, and then the targets go in two
    // different ways: one is taken out of the layer, the other is only marked as destroyed.
    const auto model = harness.addCharacter(start, CCPoint(100, 300));
    const auto target = addTeleport(CCPoint(900, 300));
    const auto destroyed = addTeleport(CCPoint(900, 500));
    ASSERT_TRUE(harness.enter());
    QVPObject* original = harness.objectFor(model);
    world()->queueTeleport(original, teleport(target));
    world()->queueTeleport(original, teleport(destroyed));
    teleport(target)->removeFromParentAndCleanup(true);
    teleport(destroyed)->setState(QVPObject::kStateDestroyed);
    world()->updateCloneQueue();
    EXPECT_EQ(characters().size(), 1u);
    // One more frame shows that the dropped requests are not tried again later.
    harness.tick();
    EXPECT_EQ(characters().size(), 1u);
}

TEST_F(QVPScreenSceneClonesTest, ACharacterCopyWithoutABodyIsDiscarded) {
    const auto model = harness.addCharacter(start, CCPoint(100, 300));
    const auto flat = addTeleport(CCPoint(900, 300));
    // The copy takes its scale from the target, so a scale of 0 along x leaves it without any
    // width for a body.
    flat->attribute<QVAttributePoint>("Scale")->setValue(CCPoint(0, 1), true);
    ASSERT_TRUE(harness.enter());
    world()->queueTeleport(harness.objectFor(model), teleport(flat));
    world()->updateCloneQueue();
    EXPECT_EQ(characters().size(), 1u);
    // The discarded copy must not stay in the input's list, where it would be a character without
    // a body.
    EXPECT_EQ(world()->getInputController()->getCharacters()->count(), 1u);
}

// The character in teleport A is joined to a wheel: the copy at B brings a
// new wheel, shifted as the character was, joined to it.
TEST_F(QVPScreenSceneClonesTest, AnObjectLinkedToAWheelArrivesWithANewWheelJoinedToIt) {
    const auto model = addCharacterInDoorway();
    // The wheel hangs 40 points below the character. The transfer moves the character by 400 along
    // x, so the new wheel belongs at (700, 260).
    const auto wheel = addWheel(CCPoint(300, 260));
    harness.addLinker(start, model, wheel);
    const auto label = QVModelObjectLabel::create();
    // The label is registered with the shared controller before it joins the section, as the
    // harness has no helper for labels in use here.
    QVModelController::shared().addModel(label, QVModelController::kAppend);
    label->setPosition(CCPoint(320, 340));
    start->addChild(label, true);
    harness.addLinker(start, model, label);
    QVPObject* copy = arrivedCharacter();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPosition(), CCPoint(700, 300));
    // A text becomes a child of the object it is linked to, unlike the wheel, which is an object
    // of the layer with a joint. It is therefore looked up on the copy, by the id of its model.
    auto* text = dynamic_cast<QVPObjectText*>(copy->getChildByTag(int(label->id())));
    ASSERT_NE(text, nullptr) << "a text linked to the character rides on the copy";
    EXPECT_TRUE(text->isActive());
    const std::vector<QVPObject*> wheels = objectsTagged(wheel);
    // The old wheel stays behind, as the teleport deletes only the character that entered.
    ASSERT_EQ(wheels.size(), 2u);
    QVPObject* newWheel = wheels.back();
    EXPECT_EQ(newWheel->getPosition(), CCPoint(700, 260));
    EXPECT_TRUE(newWheel->isActive());
    EXPECT_TRUE(copy->isActive());
    EXPECT_EQ(jointsBetween(copy, newWheel), 1);
    // Box2D destroys the joints of a body together with the body, which leaves just the joint
    // between the copy and its new wheel.
    EXPECT_EQ(harness.jointCount(), 1) << "the original's joint went with its body";
}

// A cycle of linkers through two wheels and a wheel linked to itself.
TEST_F(QVPScreenSceneClonesTest, LinkerCyclesAndSelfLinkersAreCopiedOnceWithoutJointsOfABodyWithItself) {
    // The links run from the character to the first wheel, on to the second and back to the
    // character. Following them without remembering what was already copied would never end.
    const auto model = addCharacterInDoorway();
    const auto first = addWheel(CCPoint(300, 260));
    const auto second = addWheel(CCPoint(340, 260));
    harness.addLinker(start, model, first);
    harness.addLinker(start, first, second);
    harness.addLinker(start, second, model);
    // Box2D does not allow a joint whose two bodies are the same, so this link must be left out
    // when the copies are joined.
    harness.addLinker(start, first, first);
    QVPObject* copy = arrivedCharacter();
    ASSERT_NE(copy, nullptr);
    // Two of each means the original wheel and exactly one copy, although the first wheel is
    // reached by more than one link.
    ASSERT_EQ(objectsTagged(first).size(), 2u);
    ASSERT_EQ(objectsTagged(second).size(), 2u);
    QVPObject* newFirst = objectsTagged(first).back();
    QVPObject* newSecond = objectsTagged(second).back();
    EXPECT_EQ(jointsBetween(copy, newFirst), 1);
    EXPECT_EQ(jointsBetween(newFirst, newSecond), 1);
    EXPECT_EQ(jointsBetween(newSecond, copy), 1);
    EXPECT_EQ(jointsBetween(newFirst, newFirst), 0);
}

TEST_F(QVPScreenSceneClonesTest, ACopyTakesItsPlaceFromTheParentUprightAndNeverTurnedByNaN) {
    // The model lies far from the parent used below, so a copy at (500, 200) can only have taken
    // its place from the parent.
    const auto unit = harness.addPlatform(start, CCPoint(5000, 5000));
    ASSERT_TRUE(harness.enter());
    struct Row {
        float rotation;
        CCPoint scale;
        float copyRotation;
    };
    // Turns of 30 and -60 degrees are kept, while a half turn gives an upright copy. In the last
    // two rows one axis of the transform has no length, which must give an angle of 0 and not NaN.
    const Row rows[] = {
        {30, CCPoint(1, 1), 30}, {-60, CCPoint(1, 1), -60}, {0, CCPoint(2, 3), 0},
        {180, CCPoint(1, 1), 0}, {0, CCPoint(0, 1), 0},     {0, CCPoint(1, 0), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "rotation " << row.rotation << ", scale " << row.scale.x << " x " << row.scale.y);
        CCNode* parent = CCNode::create();
        parent->setPosition(CCPoint(500, 200));
        parent->setRotation(row.rotation);
        parent->setScaleX(row.scale.x);
        parent->setScaleY(row.scale.y);
        QVPObject* copy = world()->createObjectAtTransform(unit, parent);
        ASSERT_NE(copy, nullptr);
        // The parent only lends its transform; the copy itself belongs to the world layer.
        EXPECT_EQ(copy->getParent(), harness.camera());
        EXPECT_NEAR(copy->getPositionX(), 500, 1e-3);
        EXPECT_NEAR(copy->getPositionY(), 200, 1e-3);
        // A comparison with NaN is false, so EXPECT_NEAR also fails for an angle that is not a
        // number.
        EXPECT_NEAR(copy->getRotation(), row.copyRotation, 1e-3);
        EXPECT_NEAR(copy->getScaleX(), row.scale.x, 1e-5);
        EXPECT_NEAR(copy->getScaleY(), row.scale.y, 1e-5);
    }
}

// Values a package may hold: the search reaches nothing, repeats each frame
// without piling anything up, and the character stays.
TEST_F(QVPScreenSceneClonesTest, SearchRadiiAndGroupIdsThatAreNotUsableReachNoTarget) {
    struct Row {
        float radius;
        float group;
        float targetGroup;
    };
    // Each row spoils one thing. The first two have matching groups and a bad radius. The last two
    // have a radius of 600, well over the 100 points between the teleports, and groups that must
    // not match: NaN on both sides, and -3 against 3.
    const Row rows[] = {{kNaN, 0, 0}, {-1, 0, 0}, {600, kNaN, kNaN}, {600, -3, 3}};
    harness.addCharacter(start, CCPoint(300, 300));
    const auto entered = addTeleport(CCPoint(300, 300));
    const auto target = addTeleport(CCPoint(400, 300));
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "radius " << row.radius << ", groups " << row.group << " and " << row.targetGroup);
        entered->attribute<QVAttributeFloat>("Search Radius")->setValue(row.radius, true);
        entered->attribute<QVAttributeFloat>("Group ID")->setValue(row.group, true);
        target->attribute<QVAttributeFloat>("Group ID")->setValue(row.targetGroup, true);
        ASSERT_TRUE(harness.enter());
        harness.tick(30);
        EXPECT_EQ(characters().size(), 1u);
        EXPECT_TRUE(world()->getCloneQueue().empty());
        ASSERT_NE(teleport(entered), nullptr);
        // The entrance keeps hold of the character although it found no target, so the search goes
        // on each frame without queueing anything.
        EXPECT_NE(teleport(entered)->getInputObject(), nullptr) << "still searching";
    }
}

// A character carried with its wheel, a gatekeeper and a screen jump: each
// reset rebuilds the same world and adds no model to the store.
TEST_F(QVPScreenSceneClonesTest, TenResetsWithTriggersLeaveTheWorldAndTheStoreAsTheFirstDid) {
    const auto model = addCharacterInDoorway();
    harness.addLinker(start, model, addWheel(CCPoint(300, 260)));
    placeTrigger<QVModelObjectGatekeeper>(start, CCPoint(700, 500));
    placeTrigger<QVModelObjectScreenJump>(start, CCPoint(900, 500));
    ASSERT_TRUE(harness.enter());
    // The transfer is over after these frames, so the counts describe a world with the copy in it.
    // The loop runs as many frames after each reset to compare like with like.
    harness.tick(10);
    // A function and not a number, because the store is counted again after each reset. The base
    // type takes in models of every kind.
    const auto storeSize = [] { return QVModelController::shared().getModelsKindOf<QVModel>().size(); };
    const int bodies = harness.bodyCount();
    const int joints = harness.jointCount();
    const size_t models = storeSize();
    // With no joint at the start, equal joint counts in the loop would prove nothing about the
    // wheel.
    ASSERT_EQ(joints, 1);
    for (int reset = 0; reset < 10; ++reset) {
        SCOPED_TRACE(reset);
        world()->resetWorld();
        harness.tick(10);
        EXPECT_EQ(harness.bodyCount(), bodies);
        EXPECT_EQ(harness.jointCount(), joints);
        EXPECT_EQ(storeSize(), models);
        // Each reset brings the original back, and the transfer then replaces it with a copy, so
        // one character is left every time.
        EXPECT_EQ(characters().size(), 1u);
    }
}

} // namespace
