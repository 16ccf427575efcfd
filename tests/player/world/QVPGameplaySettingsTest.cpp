#include "player/world/QVPGameplaySettings.h"

#include <gtest/gtest.h>

namespace {

// The settings are one process-wide object: each test leaves the count at 0.
TEST(QVPGameplaySettingsTest, ThePopMatchingTheFirstPushRestoresTheValues) {
    QVPGameplaySettings& settings = QVPGameplaySettings::shared();
    settings.setGravity(cocos2d::CCPoint(0, -9.8f));
    settings.setMoveSpeed(3, 4);
    settings.setFriction(0.25f);
    settings.setUpForceFromGround(true);
    settings.fixedRotation = true;
    settings.setJumpGroundThreshold(5);

    settings.pushOverrides();
    settings.pushOverrides();
    settings.setGravity(cocos2d::CCPoint(1, 1));
    settings.setMoveSpeed(0, 0);
    settings.setFriction(0.5f);
    settings.setUpForceFromGround(false);
    settings.fixedRotation = false;
    settings.setJumpGroundThreshold(7);
    settings.popOverrides();
    EXPECT_EQ(settings.getGravity(), cocos2d::CCPoint(1, 1));

    settings.popOverrides();
    EXPECT_FLOAT_EQ(settings.getGravity().y, -9.8f);
    EXPECT_EQ(settings.getMoveSpeed(), cocos2d::CCPoint(3, 4));
    EXPECT_FLOAT_EQ(settings.getFriction(), 0.25f);
    EXPECT_TRUE(settings.isUpForceFromGround());
    EXPECT_TRUE(settings.isFixedRotation());
    EXPECT_FLOAT_EQ(settings.getJumpGroundThreshold(), 7);
}

TEST(QVPGameplaySettingsTest, APopWithoutAPushChangesNothing) {
    QVPGameplaySettings& settings = QVPGameplaySettings::shared();
    settings.setRestitution(0.75f);
    settings.popOverrides();
    settings.setRestitution(0.5f);
    settings.pushOverrides();
    settings.setRestitution(0.25f);
    settings.popOverrides();
    EXPECT_FLOAT_EQ(settings.getRestitution(), 0.5f);
}

}  // namespace
