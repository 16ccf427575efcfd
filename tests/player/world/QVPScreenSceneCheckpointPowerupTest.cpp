/*
 * Checks how a run finds, creates and uses checkpoint powerups. Models go into sections first and
 * the world is entered afterwards, so that the live objects are built from finished models. The
 * activation tests call the world directly and judge it by its log and by the checkpoint left
 * behind. The remaining tests follow the search for a waiting powerup, the end of the game, and a
 * lost life that restarts the run at the checkpoint.
 */
#include "player/world/QVPScreenScene.h"

#include "model/QVAttributeInt.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "player/objects/QVPObjectAssetPowerup.h"
#include "player/world/RunFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr const char* kCheckpoint = "kPowerupCheckpoint";

// The members above the protected part are public because the table's lambdas get the fixture by
// reference and call them from outside the class.
class QVPScreenSceneCheckpointPowerupTest : public RunFixture {
public:
    using RunFixture::start;

    std::shared_ptr<QVModelObjectAssetPowerup> addCheckpointPowerup(const std::shared_ptr<QVModelLevelSection>& section,
                                                                    float x) {
        return harness.addPowerup(section, cocos2d::CCPoint(x, kGroundTop + 20), kCheckpoint);
    }
    // A section of 100 points, a candidate from the start up to that
    // distance, with a checkpoint powerup that appears or never does.
    std::shared_ptr<QVModelLevelSection> addAheadSection(float endDistance, bool appears, float width = 100) {
        const auto ahead = harness.addSection("Ahead", width);
        ahead->attribute<QVAttributeFloat>("End Distance")->setValue(endDistance, true);
        const auto powerup = addCheckpointPowerup(ahead, 50);
        if (!appears) {
            // A chance of -1 lies below any possible draw, so the outcome does not depend on luck.
            powerup->getAssetPowerup()->attribute<QVAttributeFloat>("Appearance Chance")->setValue(-1, true);
        }
        return ahead;
    }
protected:
    // Gives null when the model has no live object in the world, or when that object is not a
    // powerup.
    QVPObjectAssetPowerup* powerupFor(const std::shared_ptr<QVModelObjectAssetPowerup>& model) const {
        return dynamic_cast<QVPObjectAssetPowerup*>(harness.objectFor(model));
    }
    // Captures stderr around the one call only. GoogleTest allows a single stderr capture at a
    // time, so this must not run inside another one.
    std::string activationLog() {
        testing::internal::CaptureStderr();
        world()->activateCheckpointPowerup();
        return testing::internal::GetCapturedStderr();
    }
};

// One case: setUp changes the level before the world is entered, and logged is the one message
// expected, or empty when none of the three may appear.
struct ActivationRow {
    const char* name;
    std::function<void(QVPScreenSceneCheckpointPowerupTest&)> setUp;
    const char* logged;
};

class QVPScreenSceneActivationTableTest : public QVPScreenSceneCheckpointPowerupTest,
                                          public testing::WithParamInterface<ActivationRow> {};

TEST_P(QVPScreenSceneActivationTableTest, TheNextCheckpointPowerupIsFoundOrMadeAheadOrTheSearchStops) {
    GetParam().setUp(*this);
    // Entering comes after setUp, since the row only edits models.
    ASSERT_TRUE(harness.enter());
    const std::string log = activationLog();
    const std::string logged = GetParam().logged;
    // Every message is checked in both directions: the expected one must be there and the other
    // two must be missing. With an empty expectation all three must be missing.
    for (const char* line : {"already created with distance", "not creatied at distance", "NOT found"}) {
        EXPECT_EQ(log.find(line) != std::string::npos, logged == line) << line << " in " << log;
    }
    // Only the two "distance" messages go with an activated powerup. A silent stop and the warning
    // must both leave the checkpoint position at length 0.
    const bool activated = logged != "NOT found" && !logged.empty();
    EXPECT_EQ(checkpoint().position.getLength() > 0, activated) << "an activated powerup stores the checkpoint";
}

// The two End Distance rows sit on either side of the limit. Tries go up by the section's width of
// 100, so ten of them cover 2000 to 2900. With an end of 3000 the section is no candidate for the
// next try and the search stops silently; with 3001 it still is at 3000, and that eleventh try
// gives the warning.
const ActivationRow kActivationRows[] = {
    {"AlreadyCreated", [](auto& t) { t.addCheckpointPowerup(t.start, 1200); }, "already created with distance"},
    {"BehindTheCharacterIsNotFound", [](auto& t) { t.addCheckpointPowerup(t.start, 50); }, ""},
    {"InASectionAhead", [](auto& t) { t.addAheadSection(-1, true); }, "not creatied at distance"},
    // Tried at 2000, 2100, ... while the section is a candidate.
    {"TenTriesThenSilence", [](auto& t) { t.addAheadSection(3000, false); }, ""},
    {"TheEleventhTryWarns", [](auto& t) { t.addAheadSection(3001, false); }, "NOT found"},
    {"ANaNWidthStops", [](auto& t) { t.addAheadSection(-1, false, std::numeric_limits<float>::quiet_NaN()); }, ""},
};

INSTANTIATE_TEST_SUITE_P(, QVPScreenSceneActivationTableTest, testing::ValuesIn(kActivationRows),
                         [](const testing::TestParamInfo<ActivationRow>& row) { return row.param.name; });

TEST_F(QVPScreenSceneCheckpointPowerupTest, APowerupMadeAheadStartsWhereItsSectionIsPlaced) {
    const auto ahead = addAheadSection(-1, true);
    ASSERT_TRUE(harness.enter());
    EXPECT_THAT(activationLog(), HasSubstr("not creatied at distance 2000.000000"));
    EXPECT_FLOAT_EQ(ahead->getPlacementDistance(), 2000);
    // The section is placed at 2000 and the powerup lies 50 points into it: 2000 + 50 = 2050.
    EXPECT_FLOAT_EQ(checkpoint().position.x, 2050);
    EXPECT_EQ(checkpoint().sectionId, int(ahead->id()));
}

TEST_F(QVPScreenSceneCheckpointPowerupTest, TheNearestWaitingCheckpointPowerupAheadIsFound) {
    const auto near = addCheckpointPowerup(start, 600);
    const auto far = addCheckpointPowerup(start, 1200);
    // The coin at 300 is closer than both flags, so the search must go by powerup type and not by
    // distance alone.
    harness.addPowerup(start, cocos2d::CCPoint(300, 140), "kPowerupCoin");
    ASSERT_TRUE(harness.enter());
    EXPECT_EQ(world()->findCheckpointPowerup(nullptr), powerupFor(near));
    // Leaving the waiting state is enough to drop the flag at 600 from the search, and the one at
    // 1200 becomes the nearest.
    powerupFor(near)->setState(QVPObject::kStateMoving);
    EXPECT_EQ(world()->findCheckpointPowerup(nullptr), powerupFor(far)) << "a running one is not waiting";
}

TEST_F(QVPScreenSceneCheckpointPowerupTest, GameOverEndsEveryPowerupWaitingOrRunning) {
    const auto coin = harness.addPowerup(start, cocos2d::CCPoint(1200, 140), "kPowerupCoin");
    const auto running = harness.addPowerup(start, cocos2d::CCPoint(1300, 140), "kPowerupInvincibility");
    // A long duration keeps the effect from running out by itself before the game ends.
    running->getAssetPowerup()->attribute<QVAttributeFloat>("Duration")->setValue(100, true);
    ASSERT_TRUE(harness.enter());
    powerupFor(running)->setState(QVPObject::kStateMoving);
    ASSERT_TRUE(powerupFor(running)->isEffectActive());
    // With one life left, the call below ends the game instead of starting another try.
    health->setCurrentLives(1);
    world()->handleGameOver(true);
    ASSERT_TRUE(world()->isGameOver());
    EXPECT_EQ(powerupFor(coin)->getState(), QVPObject::kStateDying);
    EXPECT_FALSE(powerupFor(running)->isEffectActive());
}

// A life is used after passing a checkpoint: the run starts again there,
// with the enemy back, the scores of the checkpoint and no second powerup.
TEST_F(QVPScreenSceneCheckpointPowerupTest, AfterACheckpointALostLifeRestartsThere) {
    // Two lives are needed: one is lost to the enemy and one is left for the restart.
    health->attribute<QVAttributeFloat>("Lives")->setValue(2, true);
    const auto flag = addCheckpointPowerup(start, 400);
    ASSERT_TRUE(harness.enter(3));
    ASSERT_NE(powerupFor(flag), nullptr);
    ASSERT_TRUE(walkIntoEnemy());
    ASSERT_TRUE(checkpoint().position.equals(cocos2d::CCPoint(400, kGroundTop + 20)));
    ASSERT_NE(worldScores().distance.snapshot, nullptr);
    // Copied as a number, so the comparisons after the restart do not depend on the snapshot
    // object still being there.
    const float atCheckpoint = worldScores().distance.snapshot->current;
    EXPECT_GT(worldScores().distance.current, atCheckpoint);
    waitOutDeath();

    EXPECT_EQ(health->getCurrentLives(), 1);
    ASSERT_NE(runner(), nullptr);
    EXPECT_NEAR(runner()->getPositionX(), 400, 1);
    EXPECT_NE(harness.objectFor(enemy), nullptr);
    EXPECT_EQ(harness.objectFor(flag), nullptr) << "the checkpoint is not offered again";
    // Without this, a restart that merely set the scores to zero could satisfy the next check.
    EXPECT_GT(atCheckpoint, 0);
    EXPECT_FLOAT_EQ(worldScores().distance.current, atCheckpoint);
}

}  // namespace
