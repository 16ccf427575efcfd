/*
 * Puts level sections into a world's creation queue and follows them through building, linking,
 * picking and deletion. updateCreationQueue() builds up to 20 objects per call, and the objects of
 * a section stay switched off until the section is complete; linkers then turn into joints or
 * parent and child nodes. Further tests cover which sections may be picked at a distance, how a
 * cooldown holds a picked one back, and what a scrolling world removes behind itself. Sections
 * from sectionOf() are not in the world's own list, so they enter the queue just when a test adds
 * them.
 */
#include "player/world/QVPScreenScene.h"

#include "CCArray.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/QVPInputController.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPObject.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Units = std::vector<std::shared_ptr<QVModelObjectAssetUnit>>;

// A world whose start section is empty; the tests queue their own sections.
class QVPScreenSceneSectionsTest : public ModelTest {
protected:
    QVPScreenSceneSectionsTest() {
        harness.worldModel()->attribute<QVAttributeFloat>("Game Speed Min")->setValue(0, true);
    }

    // A section outside the world's list, with that many platforms in a row.
    std::shared_ptr<QVModelLevelSection> sectionOf(int platforms, Units* made = nullptr) {
        const auto section = QVModelLevelSection::create();
        for (int i = 0; i < platforms; ++i) {
            // Platforms 40 wide at steps of 50 leave a gap of 10, so neighbours do not touch.
            const auto unit = harness.addPlatform(section, cocos2d::CCPoint(50.0f * float(i), 0), cocos2d::CCSize(40, 40));
            if (made) {
                // The units are kept in the order they were made, so units[i] is the platform at
                // 50 * i. The tests rely on this when they name units by index.
                made->push_back(unit);
            }
        }
        return section;
    }

    // Platforms move linearly, so a linker attaches them; a physics unit is jointed.
    static void jointed(const std::shared_ptr<QVModelObjectAssetUnit>& unit) {
        unit->attribute<QVAttributeStringList>("Movement Type")->setValue("kMovementPhysics");
    }

    int built(const Units& units) const {
        int count = 0;
        for (const auto& unit : units) {
            // A unit counts as built once the harness finds an object for it, whether that object
            // is switched on or not.
            count += harness.objectFor(unit) ? 1 : 0;
        }
        return count;
    }

    QVPScreenScene* world() const { return harness.world(); }

    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
};

TEST_F(QVPScreenSceneSectionsTest, TwentyObjectsAreBuiltOffByOneCallAndSwitchedOnByTheNext) {
    ASSERT_TRUE(harness.enter());
    Units units;
    world()->addLevelSection(sectionOf(20, &units), 0);
    const int bodiesBefore = harness.bodyCount();
    const int enabledBefore = harness.enabledBodyCount();
    // False although all 20 objects now exist: the call has used up its share, and switching them
    // on is left to the next one.
    EXPECT_FALSE(world()->updateCreationQueue());
    EXPECT_EQ(built(units), 20);
    EXPECT_EQ(harness.bodyCount(), bodiesBefore + 20);
    EXPECT_EQ(harness.enabledBodyCount(), enabledBefore);
    EXPECT_FALSE(harness.objectFor(units[0])->isActive());
    EXPECT_TRUE(world()->updateCreationQueue());
    EXPECT_EQ(harness.enabledBodyCount(), enabledBefore + 20);
    EXPECT_TRUE(harness.objectFor(units[19])->isActive());
    EXPECT_TRUE(world()->getCreationQueue().empty());
    // An empty queue also reports true, so a caller that repeats the call until it returns true
    // comes to an end.
    EXPECT_TRUE(world()->updateCreationQueue());
}

TEST_F(QVPScreenSceneSectionsTest, TwoQueuedSectionsAreBuiltInTurnTwentyObjectsAtATime) {
    ASSERT_TRUE(harness.enter());
    Units first;
    Units second;
    world()->addLevelSection(sectionOf(30, &first), 0);
    world()->addLevelSection(sectionOf(30, &second), 2000);
    struct Row {
        bool done;
        int first;
        int second;
    };
    // The state after each call, with 30 objects in both sections. The first section gets 20, then
    // the second gets 20, then the first its last 10, then the second. The third call returns true
    // with 50 of the 60 objects built, so true means that a section was completed, not that the
    // queue is empty.
    const Row rows[] = {{false, 20, 0}, {false, 20, 20}, {true, 30, 20}, {true, 30, 30}};
    for (const Row& row : rows) {
        EXPECT_EQ(world()->updateCreationQueue(), row.done);
        EXPECT_EQ(built(first), row.first);
        EXPECT_EQ(built(second), row.second);
    }
    // The second section's origin lies 2000 points along the play direction.
    EXPECT_FLOAT_EQ(harness.objectFor(second[0])->getPositionX(), 2000);
}

TEST_F(QVPScreenSceneSectionsTest, AnObjectGoneBeforeItsSectionIsCompleteIsNeitherSwitchedOnNorJoined) {
    ASSERT_TRUE(harness.enter());
    Units units;
    // One object more than a call builds, which leaves a moment between two calls in which a built
    // object can disappear from an unfinished section.
    const auto section = sectionOf(21, &units);
    jointed(units[1]);
    harness.addLinker(section, units[0], units[1])->attribute<QVAttributeBool>("Button Activated")->setValue(true, true);
    world()->addLevelSection(section, 0);
    EXPECT_FALSE(world()->updateCreationQueue());
    // No tick follows, so the destroyed object can still be looked up below. Completing the
    // section must pass it over, both when switching objects on and when the linker asks for a
    // joint with it.
    harness.objectFor(units[1])->setState(QVPObject::kStateDestroyed);
    EXPECT_TRUE(world()->updateCreationQueue());
    EXPECT_FALSE(harness.objectFor(units[1])->isActive());
    EXPECT_EQ(harness.jointCount(), 0);
}

// Linkers: joints with motors, attachments of moving objects, and the links
// that would make a joint of a body with itself or a cycle of nodes.
TEST_F(QVPScreenSceneSectionsTest, LinkersBecomeJointsOrAttachments) {
    ASSERT_TRUE(harness.enter());
    Units units;
    const auto section = sectionOf(6, &units);
    const auto motor = harness.addLinker(section, units[0], units[1]);
    motor->attribute<QVAttributeFloat>("Speed")->setValue(3, true);
    motor->attribute<QVAttributeFloat>("Torque")->setValue(50, true);
    // Links a unit with itself. Unit 2 is made a physics unit below, so this would ask for a joint
    // between a body and the same body; the joint count of 1 shows that it is refused.
    harness.addLinker(section, units[2], units[2]);
    // Units 1 and 2 are the second ends of the first two links, and as physics units they ask for
    // joints. Units 3 and 4 keep their linear movement and are attached as child nodes instead.
    for (int i : {1, 2}) {
        jointed(units[size_t(i)]);
    }
    harness.addLinker(section, units[5], units[3]);
    harness.addLinker(section, units[3], units[4]);
    harness.addLinker(section, units[4], units[3]);
    world()->addLevelSection(section, 0);
    world()->runCreationQueue("test queue");

    ASSERT_EQ(harness.jointCount(), 1);
    // The count of 1 asserted above makes the head of Box2D's joint list the joint in question,
    // and keeps the pointer from being null.
    auto* joint = static_cast<b2RevoluteJoint*>(world()->getWorld()->GetJointList());
    EXPECT_EQ(joint->GetBodyA(), harness.objectFor(units[0])->getBody());
    EXPECT_TRUE(joint->IsMotorEnabled());
    // The sign is turned round on the way to Box2D: the linker's 3 arrives as -3. Box2D turns
    // counter-clockwise for positive speeds, so a positive linker speed means clockwise.
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), -3);
    EXPECT_FLOAT_EQ(joint->GetMaxMotorTorque(), 50);
    // 3 under 5, 4 under 3; the link back from 4 to 3 is refused.
    QVPObject* five = harness.objectFor(units[5]);
    ASSERT_NE(five, nullptr);
    // An attached object is found under its parent by a tag equal to the id of its model.
    auto* three = dynamic_cast<QVPObject*>(five->getChildByTag(int(units[3]->id())));
    ASSERT_NE(three, nullptr);
    EXPECT_NE(three->getChildByTag(int(units[4]->id())), nullptr);
    // The unit was placed at x = 150 in the section, but once attached it sits at its parent's
    // origin and that offset is dropped.
    EXPECT_EQ(three->getPosition(), cocos2d::CCPointZero);
}

TEST_F(QVPScreenSceneSectionsTest, AButtonActivatedMotorTurnsWithTheMotorActions) {
    ASSERT_TRUE(harness.enter());
    Units units;
    const auto section = sectionOf(2, &units);
    jointed(units[1]);
    const auto motor = harness.addLinker(section, units[0], units[1]);
    motor->attribute<QVAttributeFloat>("Speed")->setValue(2, true);
    motor->attribute<QVAttributeBool>("Button Activated")->setValue(true, true);
    world()->addLevelSection(section, 0);
    world()->runCreationQueue("test queue");
    ASSERT_EQ(harness.jointCount(), 1);
    auto* joint = static_cast<b2RevoluteJoint*>(world()->getWorld()->GetJointList());
    EXPECT_TRUE(joint->IsMotorEnabled());
    harness.press(QVPInputController::kMotorCCW);
    // The counter-clockwise action gives the linker's speed of 2 its positive sign, the opposite
    // of what a motor without buttons gets.
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), 2);
    harness.release(QVPInputController::kMotorCCW);
    // The joint goes with its body; the motor goes with it.
    harness.objectFor(units[1])->setState(QVPObject::kStateDestroyed);
    harness.tick();
    EXPECT_EQ(harness.jointCount(), 0);
    // Box2D destroys the joints of a body together with the body, so the motor must have been
    // dropped by now. Pressing the action again would otherwise reach a freed joint; getting
    // through these two lines is the check.
    harness.press(QVPInputController::kMotorCCW);
    harness.tick();
}

struct CandidateRow {
    const char* name;
    bool init;
    bool muted;
    bool solo;
    float startDistance;
    float endDistance;
    bool atZero;
    bool at5000;
};

// Start's own row: from 0 with no end.
const CandidateRow kCandidateRows[] = {
    {"plain", false, false, false, 100, 1000, false, false},
    {"open end", false, false, false, 100, -1, false, true},
    {"solo", false, false, true, 100, 1000, true, true},
    {"init", true, false, true, 0, -1, false, false},
    {"muted", false, true, true, 0, -1, false, false},
};

TEST_F(QVPScreenSceneSectionsTest, CandidatesFollowTheirDistancesAndFlags) {
    // Gives Start a range from 0 to 1, so it is a candidate at distance 0 and at neither of the
    // other two distances.
    start->attribute<QVAttributeFloat>("End Distance")->setValue(1, true);
    for (const CandidateRow& row : kCandidateRows) {
        const auto section = harness.addSection(row.name, 500);
        section->attribute<QVAttributeBool>("Init Section")->setValue(row.init, true);
        section->attribute<QVAttributeBool>("Muted")->setValue(row.muted, true);
        section->attribute<QVAttributeBool>("Solo")->setValue(row.solo, true);
        section->attribute<QVAttributeFloat>("Start Distance")->setValue(row.startDistance, true);
        section->attribute<QVAttributeFloat>("End Distance")->setValue(row.endDistance, true);
    }
    ASSERT_TRUE(harness.enter());
    const auto names = [this](float distance) {
        std::vector<std::string> found;
        // The method returns indices into getLevelSections(), in the order of that list, which is
        // why the expected names below follow the order in which the sections were added.
        for (int index : world()->collectCandidateSections(distance, false)) {
            found.push_back(world()->getLevelSections()[size_t(index)]->name());
        }
        return found;
    };
    // At 0 the solo section is found although its range starts at 100, and at 5000 although it
    // ends at 1000, so solo overrides the distances. The plain section is found at 500 alone, and
    // an end of -1 sets no limit. The init and muted rows are solo as well and open from 0, yet
    // appear in no list, so those two flags win over solo.
    EXPECT_EQ(names(0), (std::vector<std::string>{"Start", "solo"}));
    EXPECT_EQ(names(500), (std::vector<std::string>{"plain", "open end", "solo"}));
    EXPECT_EQ(names(5000), (std::vector<std::string>{"open end", "solo"}));
}

TEST_F(QVPScreenSceneSectionsTest, APickedSectionRestsForItsCooldown) {
    // Moves the start section far out of reach, which leaves the other section as the one possible
    // pick at distance 0.
    start->attribute<QVAttributeFloat>("Start Distance")->setValue(100000, true);
    const auto only = harness.addSection("Only", 500);
    only->attribute<QVAttributeFloat>("Play Cooldown")->setValue(2.7f, true);
    only->attribute<QVAttributeFloat>("End Distance")->setValue(-1, true);
    ASSERT_TRUE(harness.enter());
    // Filling ahead on entering may already have picked the section, so its counter is cleared
    // before the pick under test.
    only->setCooldownCounter(0);
    EXPECT_EQ(world()->pickLevelSection(0), only);
    // The cooldown of 2.7 is cut to 2 whole steps. The section then stays out at 2 and at 1, and
    // is a candidate again when the counter reaches 0.
    EXPECT_EQ(only->getCooldownCounter(), 2);
    EXPECT_TRUE(world()->collectCandidateSections(0, true).empty());
    world()->decrementSectionCooldowns();
    EXPECT_TRUE(world()->collectCandidateSections(0, true).empty());
    world()->decrementSectionCooldowns();
    EXPECT_EQ(world()->collectCandidateSections(0, true).size(), 1u);
    // With no candidate left the cooldowns are counted down until one is.
    only->setCooldownCounter(5);
    EXPECT_EQ(world()->pickLevelSection(0), only);
}

struct CullRow {
    // Used for the back edge and the sides alike; -1 switches the deletion off.
    float threshold;
    bool deleted;
};

// A world scrolling at 20 points per frame leaves its start section behind.
TEST_F(QVPScreenSceneSectionsTest, AScrollingWorldDeletesWhatPassesTheBackEdgeUnlessDeletionIsOff) {
    for (const CullRow& row : {CullRow{300, true}, CullRow{-1, false}}) {
        SCOPED_TRACE(row.threshold);
        for (const char* name : {"Game Speed Min", "Game Speed Max"}) {
            harness.worldModel()->attribute<QVAttributeFloat>(name)->setValue(300, true);
        }
        for (const char* name : {"Back Deletion Threshold", "Sides Deletion Threshold"}) {
            harness.worldModel()->attribute<QVAttributeFloat>(name)->setValue(row.threshold, true);
        }
        const auto platform = harness.addPlatform(start, cocos2d::CCPoint(100, 100));
        ASSERT_TRUE(harness.enter());
        QVPObject* object = harness.objectFor(platform);
        ASSERT_NE(object, nullptr);
        // Removing the object from its parent can drop the last reference to it. Holding one more
        // keeps getParent() valid after the deletion, and the release below gives it back.
        object->retain();
        // At 20 points per frame, 60 frames move the camera by about 1200 points, well past the
        // platform at 100 plus the threshold of 300.
        harness.tick(60);
        EXPECT_LT(harness.camera()->getPositionX(), -1000);
        EXPECT_EQ(object->getParent() == nullptr, row.deleted);
        object->release();
        // Both rounds share one fixture, so the platform is taken out again; otherwise the second
        // entry would build it next to the new one.
        start->removeChild(platform, true);
    }
}

}  // namespace
