#include "player/world/QVPGameFieldCamera.h"

#include "model/objects/QVModelObjectAssetCharacter.h"
#include "player/world/FrameEdgeState.h"
#include "player/world/QVPObject.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <gtest/gtest.h>

namespace {

// A world scrolling at 1.5 points per frame over a long ground, its object
// frame the whole window; a character stands on the ground at x 300, so the
// frame's left edge reaches it after 200 frames.
class QVPGameFieldCameraWorldTest : public ModelTest {
protected:
    QVPGameFieldCameraWorldTest() {
        for (const char* speed : {"Game Speed Min", "Game Speed Max"})
            harness.worldModel()->attribute<QVAttributeFloat>(speed)->setValue(1.5f, true);
        harness.addPlatform(start, cocos2d::CCPoint(2000, 100), cocos2d::CCSize(4000, 40));
        character = harness.addCharacter(start, cocos2d::CCPoint(300, 140));
    }

    void runWithLeftEdge(QVObjectFrameEdgeState state) {
        setFrameEdgeState(*harness.worldModel(), QVPGameFieldCamera::kEdgeLeft, state);
        ASSERT_TRUE(harness.enter());
        harness.tick(300);
    }

    QVPObject* characterObject() const { return harness.objectFor(character); }
    float layerX() const { return harness.camera()->getPositionX(); }

    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 4000);
    std::shared_ptr<QVModelObjectAssetCharacter> character;
};

TEST_F(QVPGameFieldCameraWorldTest, AHoldingEdgeCarriesTheCharacterAlongAsTheWorldScrolls) {
    runWithLeftEdge(QVObjectFrameEdgeStateBlocking);
    ASSERT_NE(characterObject(), nullptr);
    EXPECT_LE(layerX(), -450) << "the view scrolled on";
    EXPECT_NEAR(characterObject()->getPositionX(), -layerX(), 2.0f) << "at the frame's left edge";
    EXPECT_EQ(characterObject()->getState(), QVPObject::kStateIdle);
}

TEST_F(QVPGameFieldCameraWorldTest, ADeadlyEdgeKillsTheCharacterItReaches) {
    runWithLeftEdge(QVObjectFrameEdgeStateDeadly);
    ASSERT_NE(characterObject(), nullptr);
    EXPECT_EQ(characterObject()->getState(), QVPObject::kStateDying);
    EXPECT_NEAR(characterObject()->getPositionX(), 300, 0.5f) << "not moved";
}

TEST_F(QVPGameFieldCameraWorldTest, AnOpenEdgeHoldsTheViewBackAtTheCharacter) {
    runWithLeftEdge(QVObjectFrameEdgeStateOpen);
    ASSERT_NE(characterObject(), nullptr);
    EXPECT_NEAR(characterObject()->getPositionX(), 300, 0.5f);
    // The view lags the character by what one update's smoothing leaves.
    EXPECT_GT(layerX(), -320);
    EXPECT_LT(layerX(), -300);
}

} // namespace
