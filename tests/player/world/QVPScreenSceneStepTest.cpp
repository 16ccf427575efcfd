/*
 * Steps a small world frame by frame and checks where the character ends up and how its distance
 * is scored. The base fixture builds a platform with a character above it, and the tests enter the
 * world, tick it and read positions or a hash of the bodies. The scoring fixture builds on it,
 * switches gravity off and moves the character by hand, then compares the distance kept by the
 * scene with the points kept in the score store.
 */
#include "player/world/QVPScreenScene.h"

#include "model/QVAttributePoint.h"

#include "player/QVPInputController.h"
#include "player/QVPScoreStore.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPGameplaySettings.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/world/QVPObject.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <gtest/gtest.h>

namespace {

// A start section with a 200 x 40 platform at (300, 100) and a 40 x 40
// character 100 points above its top.
class QVPScreenSceneStepTest : public ModelTest {
protected:
    QVPScreenSceneStepTest() {
        harness.worldModel()->attribute<QVAttributeFloat>("Game Speed Min")->setValue(0, true);
        platform = harness.addPlatform(start, cocos2d::CCPoint(300, 100));
        character = harness.addCharacter(start, cocos2d::CCPoint(300, 240));
    }

    // Looked up on each call instead of being stored, because a test may enter the world a second
    // time and then needs the object of the new run.
    QVPObject* characterObject() const { return harness.objectFor(character); }

    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
    std::shared_ptr<QVModelObjectAssetUnit> platform;
    std::shared_ptr<QVModelObjectAssetCharacter> character;
};

TEST_F(QVPScreenSceneStepTest, ACharacterDroppedAbovePlatformRestsOnItsTop) {
    ASSERT_TRUE(harness.enter());
    ASSERT_NE(characterObject(), nullptr);
    ASSERT_NE(characterObject()->getBody(), nullptr);
    // At 60 frames a second this is two seconds, enough to fall 100 points and settle.
    harness.tick(120);
    // The platform's top at 120, the character's half height 20.
    EXPECT_NEAR(characterObject()->getPositionY(), 140, 0.5);
    EXPECT_NEAR(characterObject()->getPositionX(), 300, 0.5);
}

// Enters the world twice and runs 60 frames each time, first with the default frame time and then
// with half a second per frame. Equal hashes mean that the number of frames, not their length,
// decides how far the bodies move.
TEST_F(QVPScreenSceneStepTest, ASlowFrameMovesTheWorldAsFarAsAFastOne) {
    ASSERT_TRUE(harness.enter());
    harness.tick(60);
    const uint64_t fast = harness.bodyHash();
    ASSERT_TRUE(harness.enter());
    harness.tick(60, 0.5f);
    EXPECT_EQ(harness.bodyHash(), fast);
    EXPECT_NEAR(characterObject()->getPositionY(), 140, 0.5);
}

// With gravity off the character stays where the test puts it.
class QVPScreenSceneScoreTest : public QVPScreenSceneStepTest {
protected:
    QVPScreenSceneScoreTest() {
        // The base constructor has already run, so the world model exists here.
        harness.worldModel()->attribute<QVAttributePoint>("Gravity")->setValue(cocos2d::CCPointZero, true);
    }

    // The scored distance after the character was put at x for a frame.
    float scoredAfterMovingTo(float x) {
        // The position goes through the input controller, and the frame after it lets the scene
        // update the distance before it is read.
        harness.world()->getInputController()->setCharactersPosition(cocos2d::CCPoint(x, 240));
        harness.tick();
        return harness.world()->getScoredDistance();
    }

    static float worldDistance() { return QVPScoreStore::getCurrentWorldScores().distance.current; }
};

// With a multiplier of 0 the distance may shrink again, from 500 to 100, and the store gets no
// points.
TEST_F(QVPScreenSceneScoreTest, WithoutScoreMultiplierTheScoredDistanceFollowsBothWays) {
    harness.worldModel()->attribute<QVAttributeFloat>("Score Multiplier")->setValue(0, true);
    ASSERT_TRUE(harness.enter());
    harness.tick();
    EXPECT_NEAR(scoredAfterMovingTo(500), 500, 0.5);
    EXPECT_NEAR(scoredAfterMovingTo(100), 100, 0.5);
    EXPECT_EQ(worldDistance(), 0);
}

TEST_F(QVPScreenSceneScoreTest, WithAScoreMultiplierGoingBackScoresNothingAndLowersNothing) {
    harness.worldModel()->attribute<QVAttributeFloat>("Score Multiplier")->setValue(2, true);
    ASSERT_TRUE(harness.enter());
    harness.tick();
    // Read rather than assumed, since points count from here. If it is 300, where the character
    // starts, moving to 500 earns 2 * 200 = 400.
    const float first = harness.world()->getScoredDistance();
    EXPECT_NEAR(scoredAfterMovingTo(500), 500, 0.5);
    const float scored = worldDistance();
    // The tolerance of 0.5 on the distance doubles with the multiplier.
    EXPECT_NEAR(scored, 2 * (500 - first), 1);
    EXPECT_NEAR(scoredAfterMovingTo(100), 500, 0.5);
    // Compared exactly: going back must not touch the points at all.
    EXPECT_EQ(worldDistance(), scored);
}

}  // namespace
