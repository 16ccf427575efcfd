/*
 * Enters, resets and leaves worlds, and checks what a run builds and what it leaves behind. Which
 * sections were queued, refused or given up on is read from the log, by capturing stderr while the
 * call runs and searching the text. Repeatable runs are recognised by the order of queued sections
 * and a hash of the bodies, and leftovers by counting bodies, camera children and models in the
 * store. One fixture has a populated start section and three play sections, while the other leaves
 * its start section empty so that each test adds just what it needs.
 */
#include "player/world/QVPScreenScene.h"

#include "CCDirector.h"
#include "CCScene.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/store/QVModelController.h"
#include "player/QVPInputController.h"
#include "player/screens/QVPScreenController.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPObject.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

// A start section with a platform and a character on it, then three play
// sections of 300 points with a platform each.
class QVPScreenSceneRunsTest : public ModelTest {
protected:
    QVPScreenSceneRunsTest() {
        harness.worldModel()->attribute<QVAttributeFloat>("Game Speed Min")->setValue(0, true);
        harness.addPlatform(start, cocos2d::CCPoint(100, 100));
        harness.addCharacter(start, cocos2d::CCPoint(100, 150));
        // The start section stops being a candidate at distance 1, so the picks that follow its
        // 300 points fall on A, B and C, whose end distance of -1 means no end.
        start->attribute<QVAttributeFloat>("End Distance")->setValue(1, true);
        for (const char* name : {"A", "B", "C"}) {
            const auto section = harness.addSection(name, 300);
            section->attribute<QVAttributeFloat>("End Distance")->setValue(-1, true);
            harness.addPlatform(section, cocos2d::CCPoint(150, 100));
        }
    }

    // The ids of the sections queued while the function ran, in order.
    template <class Run> static std::vector<std::string> queuedSections(Run run) {
        testing::internal::CaptureStderr();
        run();
        const std::string log = testing::internal::GetCapturedStderr();
        std::vector<std::string> ids;
        // The capture group holds the digits of the id. In the loop, a default-constructed
        // iterator marks the end of the matches.
        const std::regex line("add level section: ([0-9]+)");
        for (auto match = std::sregex_iterator(log.begin(), log.end(), line); match != std::sregex_iterator(); ++match) {
            ids.push_back((*match)[1]);
        }
        return ids;
    }

    QVPScreenScene* world() const { return harness.world(); }
    int worldChildren() const { return int(harness.camera()->getChildrenCount()); }
    static size_t storeSize() { return QVModelController::shared().getModelsKindOf<QVModel>().size(); }

    WorldHarness harness;
    // Declared after the harness because its initialiser uses it, and members are built in the
    // order of their declaration. Both are ready when the constructor body adds objects to the
    // section.
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 300);
};

TEST_F(QVPScreenSceneRunsTest, AResetFillsTheLookAheadWithSectionsPickedFromTheSeed) {
    const auto first = queuedSections([this] { ASSERT_TRUE(harness.enter(1)); });
    // The start section, then four picks up to 1500 points.
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0], std::to_string(start->id()));
    // Five sections of 300 points, laid end to end.
    EXPECT_FLOAT_EQ(world()->getQueuedEndDistance(), 1500);
    harness.tick(30);
    const uint64_t hash = harness.bodyHash();

    // Entering again with the same seed must repeat both the picks and, after the same number of
    // frames, the state of the bodies.
    const auto again = queuedSections([this] { ASSERT_TRUE(harness.enter(1)); });
    harness.tick(30);
    EXPECT_EQ(again, first);
    EXPECT_EQ(harness.bodyHash(), hash);

    bool otherOrder = false;
    // Another seed can happen to give the same four picks, so seeds 2 to 5 are tried until one
    // order differs.
    for (unsigned seed = 2; seed < 6 && !otherOrder; ++seed) {
        otherOrder = queuedSections([this, seed] { ASSERT_TRUE(harness.enter(seed)); }) != first;
    }
    EXPECT_TRUE(otherOrder);
}

TEST_F(QVPScreenSceneRunsTest, TenResetsLeaveTheWorldAndTheStoreAsTheFirstDid) {
    ASSERT_TRUE(harness.enter());
    harness.tick(10);
    // The counts to compare with are taken after a first reset. Ten further rounds of play and
    // reset must not change them, so something left behind in each round would show up ten times
    // over.
    world()->resetWorld();
    const int bodies = harness.bodyCount();
    const int children = worldChildren();
    const size_t models = storeSize();
    EXPECT_EQ(world()->getInputController()->getCharacters()->count(), 1u);
    for (int i = 0; i < 10; ++i) {
        harness.tick(10);
        world()->resetWorld();
        harness.tick();
    }
    EXPECT_EQ(harness.bodyCount(), bodies);
    EXPECT_EQ(worldChildren(), children);
    EXPECT_EQ(storeSize(), models);
    EXPECT_EQ(world()->getInputController()->getCharacters()->count(), 1u);
    EXPECT_TRUE(world()->getCreationQueue().empty());
}

TEST_F(QVPScreenSceneRunsTest, AResetDropsAHalfBuiltSectionOfTheLastRun) {
    ASSERT_TRUE(harness.enter());
    const auto big = QVModelLevelSection::create();
    for (int i = 0; i < 30; ++i) {
        harness.addPlatform(big, cocos2d::CCPoint(float(i) * 50, 0), cocos2d::CCSize(40, 40));
    }
    world()->addLevelSection(big, 5000);
    // One call builds 20 objects, so 10 of the 30 are still waiting and the call returns false.
    // The section is now half built, with 20 bodies in the world and its entry still in the queue.
    EXPECT_FALSE(world()->updateCreationQueue());
    const int bodies = harness.bodyCount();
    world()->resetWorld();
    EXPECT_TRUE(world()->getCreationQueue().empty());
    // Just the 20 bodies of the unfinished section are gone, as the reset builds the rest of the
    // world again in the same number.
    EXPECT_EQ(harness.bodyCount(), bodies - 20);
}

TEST_F(QVPScreenSceneRunsTest, TheWorldGoesCleanlyWhenAnInterfaceScreenReplacesIt) {
    ASSERT_TRUE(harness.enter());
    harness.tick(5);
    QVPScreenController::shared().reset();
    cocos2d::CCDirector::sharedDirector()->replaceScene(QVPScreenController::shared().getCurrentScene());
    // The director exchanges the running scene in a later frame, not inside replaceScene(). The
    // capture therefore starts before the tick, in which the old world is released and writes its
    // last line.
    testing::internal::CaptureStderr();
    harness.tick();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("QVPScreenScene - deallocated"));
}

// A world whose start section is empty.
class QVPScreenSceneStartTest : public ModelTest {
protected:
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 300);
};

TEST_F(QVPScreenSceneStartTest, ASectionWithoutPositiveWidthIsNeverQueuedDuringPlay) {
    // Beyond distance 1 this is the one section left to pick, so the fill ahead is bound to meet
    // it. With a width of 0 it would not move the queued end forward, so it is refused and the end
    // stays at the start section's 300.
    const auto flat = harness.addSection("Flat", 0);
    flat->attribute<QVAttributeFloat>("End Distance")->setValue(-1, true);
    start->attribute<QVAttributeFloat>("End Distance")->setValue(1, true);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.enter());
    harness.tick(5);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(harness.world()->getQueuedEndDistance(), 300);
    const std::string refusal = "level section " + std::to_string(flat->id()) + " not queued";
    const size_t at = log.find(refusal);
    ASSERT_NE(at, std::string::npos);
    // The refusal is logged once, even though five more frames have run since the first attempt.
    EXPECT_EQ(log.find(refusal, at + 1), std::string::npos);
}

TEST_F(QVPScreenSceneStartTest, FillingAheadStopsAfterAThousandSteps) {
    // The width is positive, so the section is accepted, but a thousand of them add up to 1 point.
    // The look-ahead stays out of reach, and the limit on passes is what ends the loop.
    const auto thin = harness.addSection("Thin", 0.001f);
    thin->attribute<QVAttributeFloat>("End Distance")->setValue(-1, true);
    start->attribute<QVAttributeFloat>("End Distance")->setValue(1, true);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.enter());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("filling ahead stopped after 1000 passes"));
}

TEST_F(QVPScreenSceneStartTest, TheFirstRunAlreadyHasTheCharactersOfTheInitialSections) {
    const auto init = harness.addSection("Init", 0);
    init->attribute<QVAttributeBool>("Init Section")->setValue(true, true);
    harness.addCharacter(init, cocos2d::CCPoint(100, 300));
    ASSERT_TRUE(harness.enter());
    // Read without a tick after enter(), so the character must already be built and registered
    // when entering returns.
    EXPECT_EQ(harness.world()->getInputController()->getCharacters()->count(), 1u);
    EXPECT_EQ(harness.objectsOfType(QVPObject::kTypeCharacter).size(), 1u);
    // A reset builds the initial section's character anew, and the count of 1 shows that it is
    // neither doubled nor lost.
    harness.world()->resetWorld();
    EXPECT_EQ(harness.objectsOfType(QVPObject::kTypeCharacter).size(), 1u);
}

}  // namespace
