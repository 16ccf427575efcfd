/*
 * Checks what a checkpoint stores and how a reset rebuilds the world from it. Most tests enter the
 * world, write the checkpoint's fields directly, call resetWorld, and then look at the runner, the
 * camera, the look-ahead distance and the log of queued sections. Values that are not finite,
 * whether set in the fields or loaded from saved text, must not reach the world. The last test
 * repeats resets to show that bodies, joints and models do not pile up.
 */
#include "player/world/QVPScreenScene.h"

#include "model/QVAttributeBool.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/RunFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Lies inside the start section, so a reset to it needs no further section to be built.
const cocos2d::CCPoint kCheckpointAt(400, 140);

class QVPScreenSceneCheckpointsTest : public RunFixture {
protected:
    // A section that is never picked: only a checkpoint or a test queues it.
    std::shared_ptr<QVModelLevelSection> addUnpickedSection(const std::string& name, float width) {
        const auto section = harness.addSection(name, width);
        // A start distance of a billion points is far beyond any run here, so the ordinary choice
        // of sections passes this one over.
        section->attribute<QVAttributeFloat>("Start Distance")->setValue(1e9f, true);
        harness.addPlatform(section, cocos2d::CCPoint(width / 2, 100));
        return section;
    }

    // Writes the fields without storeCheckpoint, so a test can combine values that a real run
    // would not produce, and takes no score snapshots.
    void setCheckpoint(const cocos2d::CCPoint& position, const cocos2d::CCPoint& camera, float distance,
                       int sectionId) {
        checkpoint().position = position;
        checkpoint().cameraPosition = camera;
        checkpoint().distance = distance;
        checkpoint().sectionId = sectionId;
    }

    // The log of a reset and the ids of the sections it queued, in order.
    std::string resetLog() {
        testing::internal::CaptureStderr();
        world()->resetWorld();
        return testing::internal::GetCapturedStderr();
    }
    // Reads the section ids out of the log, in the order of their lines, because the queueing
    // leaves its trace there. A log without such lines gives an empty list, so callers check the
    // size before indexing.
    static std::vector<std::string> queuedIds(const std::string& log) {
        std::vector<std::string> ids;
        const std::regex line("add level section: ([0-9]+)");
        for (auto match = std::sregex_iterator(log.begin(), log.end(), line); match != std::sregex_iterator(); ++match) {
            // Group 1 holds the digits alone; group 0 would be the whole matched line.
            ids.push_back((*match)[1]);
        }
        return ids;
    }
};

TEST_F(QVPScreenSceneCheckpointsTest, AStoredCheckpointHoldsItsSectionTheCameraAlongThePlayDirectionAndSnapshots) {
    const auto init = harness.addSection("Init", 0);
    init->attribute<QVAttributeBool>("Init Section")->setValue(true, true);
    harness.addPlatform(init, cocos2d::CCPoint(100, 300));
    const auto far = addUnpickedSection("Far", 500);
    ASSERT_TRUE(harness.enter());
    // Placed by hand at 2000, which is the distance the checkpoint must report further down, and
    // not the section's own start distance.
    world()->addLevelSection(far, 2000);
    // Different numbers in the world's and the game's scores show that each set gets a snapshot of
    // its own.
    worldScores().points.current = 12;
    gameScores().coins.current = 4;

    testing::internal::CaptureStderr();
    world()->storeCheckpoint(kCheckpointAt, int(far->id()));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("[QVPSettingsController] - save"));

    EXPECT_EQ(checkpoint().sectionId, int(far->id()));
    EXPECT_FLOAT_EQ(checkpoint().distance, 2000);
    EXPECT_TRUE(checkpoint().position.equals(kCheckpointAt));
    // The start sections' centre is (100, 300): the camera goes back by the
    // checkpoint's distance from it along x.
    EXPECT_FLOAT_EQ(checkpoint().cameraPosition.x, -300);
    // The checkpoint is at height 140 and the centre at 300, yet the camera's y stays 0: only the
    // difference along x, 400 - 100 = 300, moves it.
    EXPECT_FLOAT_EQ(checkpoint().cameraPosition.y, 0);
    ASSERT_NE(worldScores().points.snapshot, nullptr);
    EXPECT_EQ(worldScores().points.snapshot->current, 12);
    ASSERT_NE(gameScores().coins.snapshot, nullptr);
    EXPECT_EQ(gameScores().coins.snapshot->current, 4);
}

TEST_F(QVPScreenSceneCheckpointsTest, AResetPutsTheCharactersAndTheCameraAtTheCheckpoint) {
    ASSERT_TRUE(harness.enter());
    // A first plain reset gives the look-ahead distance and body count to compare with, so both
    // sides of the comparison come from a reset world.
    world()->resetWorld();
    const float lookAhead = world()->getLookAheadDistance();
    const int bodies = harness.bodyCount();
    setCheckpoint(kCheckpointAt, cocos2d::CCPoint(-300, 0), 0, int(start->id()));

    EXPECT_THAT(resetLog(), HasSubstr("Restore Camera Positon: -300.000000 0.000000"));
    ASSERT_NE(runner(), nullptr);
    EXPECT_NEAR(runner()->getPositionX(), kCheckpointAt.x, 0.5f);
    // The camera moved by -300 along x, which lets the world look 300 points further ahead than
    // after the plain reset.
    EXPECT_FLOAT_EQ(world()->getLookAheadDistance(), lookAhead + 300);
    EXPECT_NEAR(harness.camera()->getPositionX(), -300, 0.5f);
    EXPECT_EQ(harness.bodyCount(), bodies) << "a checkpoint in the start sections builds nothing twice";
    // The character is put in place anew by every reset, and the input must not keep the earlier
    // one beside it.
    EXPECT_EQ(input()->getCharacters()->count(), 1u);
}

struct SectionRow {
    const char* name;
    bool sectionExists;
};

class QVPScreenSceneCheckpointSectionTest : public QVPScreenSceneCheckpointsTest,
                                            public testing::WithParamInterface<SectionRow> {};

// The section before the checkpoint is picked and placed in front of it;
// the checkpoint's own section follows when it still exists.
TEST_P(QVPScreenSceneCheckpointSectionTest, TheSectionsAroundTheCheckpointAreBuiltBehindTheStart) {
    const auto before = harness.addSection("Before", 500);
    // An end distance of -1 sets no upper limit, so this section can be picked at 2000.
    before->attribute<QVAttributeFloat>("End Distance")->setValue(-1, true);
    harness.addPlatform(before, cocos2d::CCPoint(250, 100));
    // The ordinary choice never takes this section, so its id in the log can only come from the
    // checkpoint.
    const auto own = addUnpickedSection("Own", 300);
    ASSERT_TRUE(harness.enter());
    // The id 99999 stands for a section that is no longer in the level.
    const int ownId = GetParam().sectionExists ? int(own->id()) : 99999;
    // The checkpoint's section begins at 2500. The section before it is 500 wide and so fills 2000
    // to 2500, and the position at 2600 lies 100 points into the checkpoint's own section.
    setCheckpoint(cocos2d::CCPoint(2600, 500), cocos2d::CCPoint(-2500, 0), 2500, ownId);

    const std::vector<std::string> ids = queuedIds(resetLog());
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0], std::to_string(start->id()));
    EXPECT_EQ(ids[1], std::to_string(before->id()));
    // The size is tested first because the list may hold just two ids when the section is gone.
    const bool ownQueued = ids.size() > 2 && ids[2] == std::to_string(own->id());
    EXPECT_EQ(ownQueued, GetParam().sectionExists);
    EXPECT_NEAR(runner()->getPositionX(), 2600, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(, QVPScreenSceneCheckpointSectionTest,
                         testing::Values(SectionRow{"OwnSection", true}, SectionRow{"GoneSection", false}),
                         [](const testing::TestParamInfo<SectionRow>& row) { return row.param.name; });

// One checkpoint that must count as absent. Each row has a single reason for that, a position at
// the origin or a number that is not finite, so that no other value can hide a missing check.
struct AbsentRow {
    const char* name;
    cocos2d::CCPoint position;
    cocos2d::CCPoint camera;
    float distance;
};

class QVPScreenSceneAbsentCheckpointTest : public QVPScreenSceneCheckpointsTest,
                                           public testing::WithParamInterface<AbsentRow> {};

TEST_P(QVPScreenSceneAbsentCheckpointTest, ACheckpointOutOfNumberCountsAsAbsent) {
    ASSERT_TRUE(harness.enter());
    const AbsentRow& row = GetParam();
    // The section id is a valid one, so the rejection can come only from the position, the camera
    // or the distance.
    setCheckpoint(row.position, row.camera, row.distance, int(start->id()));
    EXPECT_THAT(resetLog(), Not(HasSubstr("Restore Camera")));
    ASSERT_NE(runner(), nullptr);
    // The run begins at the normal start, as if no checkpoint had been stored.
    EXPECT_NEAR(runner()->getPositionX(), kStartX, 0.5f);
    EXPECT_TRUE(std::isfinite(world()->getLookAheadDistance()));
}

INSTANTIATE_TEST_SUITE_P(
    , QVPScreenSceneAbsentCheckpointTest,
    testing::Values(AbsentRow{"AtTheOrigin", {0, 0}, {-300, 0}, 0}, AbsentRow{"NaNPosition", {kNaN, 140}, {-300, 0}, 0},
                    AbsentRow{"InfinitePosition", {std::numeric_limits<float>::infinity(), 0}, {0, 0}, 0},
                    AbsentRow{"NaNCamera", {400, 140}, {kNaN, 0}, 0}, AbsentRow{"NaNDistance", {400, 140}, {0, 0}, kNaN}),
    [](const testing::TestParamInfo<AbsentRow>& row) { return row.param.name; });

TEST_F(QVPScreenSceneCheckpointsTest, NaNInTheSavedTextNeverReachesTheWorld) {
    ASSERT_TRUE(harness.enter());
    // Covers NaN, both infinities and 1e39, which is above the largest float of about 3.4e38. The
    // checks ask only for finite results, not for a particular place.
    for (const char* text : {"World:nan nan -300 0 0 1", "World:400 nan nan nan nan nan", "World:inf -inf nan 0 1e39 1"}) {
        QVPCheckpointStore::loadCheckpoints(text);
        world()->resetWorld();
        ASSERT_NE(runner(), nullptr) << text;
        EXPECT_TRUE(std::isfinite(runner()->getPositionX())) << text;
        EXPECT_TRUE(std::isfinite(harness.camera()->getPositionX())) << text;
        EXPECT_TRUE(std::isfinite(world()->getLookAheadDistance())) << text;
    }
}

TEST_F(QVPScreenSceneCheckpointsTest, TenResetsFromACheckpointLeaveTheWorldAndTheStoreAsTheFirstDid) {
    const auto before = harness.addSection("Before", 500);
    before->attribute<QVAttributeFloat>("End Distance")->setValue(-1, true);
    harness.addPlatform(before, cocos2d::CCPoint(250, 100));
    const auto own = addUnpickedSection("Own", 300);
    // The linker gives the checkpoint's own section something that could be joined twice, besides
    // its bodies.
    harness.addLinker(own, harness.addPlatform(own, cocos2d::CCPoint(50, 300)), harness.addPlatform(own, cocos2d::CCPoint(90, 300)));
    ASSERT_TRUE(harness.enter());
    setCheckpoint(cocos2d::CCPoint(2600, 500), cocos2d::CCPoint(-2500, 0), 2500, int(own->id()));
    world()->resetWorld();
    harness.tick(10);
    // The counts are taken right after a reset that followed ten frames of play. The loop below
    // repeats the same steps, so both sides are measured at the same moment.
    world()->resetWorld();
    const int bodies = harness.bodyCount();
    const int joints = harness.jointCount();
    // Asking for the base type counts the models of every kind, so a leftover of any type shows
    // up.
    const size_t models = controller.getModelsKindOf<QVModel>().size();
    for (int i = 0; i < 10; ++i) {
        harness.tick(10);
        world()->resetWorld();
    }
    EXPECT_EQ(harness.bodyCount(), bodies);
    EXPECT_EQ(harness.jointCount(), joints);
    EXPECT_EQ(controller.getModelsKindOf<QVModel>().size(), models);
    EXPECT_EQ(input()->getCharacters()->count(), 1u);
}

}  // namespace
