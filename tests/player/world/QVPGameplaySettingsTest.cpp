/*
 * Checks how gameplay settings are loaded, overridden and restored. Start values come from the
 * general settings, then a scene and a character component overwrite the ones they own, and
 * counted push and pop calls bracket temporary changes. The override and direction tests work on
 * the one shared object, while the model tests build a separate object from changed general
 * defaults and put those defaults back. The expected numbers also pin down conversions on the way
 * in, such as zero for non-finite values.
 */
#include "player/world/QVPGameplaySettings.h"

#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "support/model/ModelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using cocos2d::CCPoint;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The settings are one process-wide object: each test leaves the count at 0.
TEST(QVPGameplaySettingsTest, ThePopMatchingTheFirstPushRestoresTheValues) {
    QVPGameplaySettings& settings = QVPGameplaySettings::shared();
    settings.setGravity(cocos2d::CCPoint(0, -9.8f));
    settings.setMoveSpeed(3, 4);
    settings.setFriction(0.25f);
    settings.setUpForceFromGround(true);
    settings.fixedRotation = true;
    // Set to 5 here and to 7 between push and pop; the last check expects 7, so this value is not
    // among those a pop brings back.
    settings.setJumpGroundThreshold(5);

    settings.pushOverrides();
    // Pushes are counted: of the two pops below, the first lowers the count and leaves (1, 1) in
    // place, and the second, which matches the first push, restores.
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
    // With the count at 0 this pop must not take it below 0. From -1 the next push would reach 0
    // instead of starting a new save, and 0.5 could not come back.
    settings.popOverrides();
    settings.setRestitution(0.5f);
    settings.pushOverrides();
    settings.setRestitution(0.25f);
    settings.popOverrides();
    EXPECT_FLOAT_EQ(settings.getRestitution(), 0.5f);
}

// Settings of their own, built from the shared general settings with the
// given gameplay defaults; the general settings get theirs back afterwards.
class QVPGameplaySettingsFromModelsTest : public ModelTest {
protected:
    // Copies the defaults before a test changes them. The general settings are shared by the
    // process, so without the copy one test's values could carry over into the next.
    QVPGameplaySettingsFromModelsTest() : saved(general()->gameplayDefaults) {}
    ~QVPGameplaySettingsFromModelsTest() override { general()->gameplayDefaults = saved; }

    static std::shared_ptr<QVModelGeneralSettings> general() { return QVModelGeneralSettings::shared(); }

    std::unique_ptr<QVPGameplaySettings> build(const std::function<void(QVGameplayDefaults&)>& change) {
        // The change goes into the shared defaults first, since the constructor reads its start
        // values from there. It stays in force until the fixture goes, so a second build in one
        // test would start from the first one's changes.
        change(general()->gameplayDefaults);
        return std::make_unique<QVPGameplaySettings>(general());
    }

    const QVGameplayDefaults saved;
};

TEST_F(QVPGameplaySettingsFromModelsTest, StartsFromTheGeneralSettings) {
    const auto settings = build([](QVGameplayDefaults& d) {
        d.velocityScale = 0.01f;
        d.gravity = CCPoint(1, -20);
        d.jump = CCPoint(0, 7);
        d.jumpTimeout = 0.5f;
        d.gameSpeedCurrent = 4;
        d.backDeletionThreshold = 320;
        d.sidesDeletionThreshold = 540;
        d.forcedMovement = false;
        d.autoImageDirection = true;
    });
    // The general default is turned round on loading: 1 - 0.01 gives 0.99, whereas a scene's value
    // is taken as it stands.
    EXPECT_FLOAT_EQ(settings->getVelocityScale(), 0.99f);
    EXPECT_EQ(settings->getGravity(), CCPoint(1, -20));
    EXPECT_EQ(settings->getUpForce(), CCPoint(0, 7));
    EXPECT_FLOAT_EQ(settings->getUpForceDuration(), 0.5f);
    EXPECT_FLOAT_EQ(settings->getGameSpeedCurrent(), 4);
    EXPECT_FLOAT_EQ(settings->getBackDeletionThreshold(), 320);
    EXPECT_FLOAT_EQ(settings->getSidesDeletionThreshold(), 540);
    EXPECT_FALSE(settings->isForcedMovement());
    EXPECT_TRUE(settings->isAutoImageDirection());
    EXPECT_FLOAT_EQ(settings->getGameplayAngleDirection(), general()->getGameAngleDirection());
}

TEST_F(QVPGameplaySettingsFromModelsTest, ASceneOverwritesItsValuesAndKeepsItsVelocityDragAsStored) {
    // The velocity scale starts at 0.99, so the 0.3 expected below has to come from the scene,
    // without the subtraction from 1.
    const auto settings = build([](QVGameplayDefaults& d) { d.velocityScale = 0.01f; });
    const auto scene = QVModelScreenScene::create();
    scene->attribute<QVAttributePoint>("Gravity")->setValue(CCPoint(0, -30), true);
    scene->attribute<QVAttributeFloat>("Time Warp")->setValue(0.5f, true);
    scene->attribute<QVAttributeFloat>("Velocity Drag")->setValue(0.3f, true);
    scene->attribute<QVAttributeFloat>("Bounce")->setValue(0.2f, true);
    scene->attribute<QVAttributeFloat>("Game Direction")->setValue(90, true);
    scene->attribute<QVAttributeFloat>("Back Deletion Threshold")->setValue(100, true);
    settings->applySceneSettings(*scene);
    EXPECT_EQ(settings->getGravity(), CCPoint(0, -30));
    EXPECT_FLOAT_EQ(settings->getSimulationTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(settings->getVelocityScale(), 0.3f);
    EXPECT_FLOAT_EQ(settings->getRestitution(), 0.2f);
    EXPECT_FLOAT_EQ(settings->getGameplayAngleDirection(), 90);
    EXPECT_FLOAT_EQ(settings->getBackDeletionThreshold(), 100);
    // These two are not set by this test, so they are compared with whatever the scene itself
    // reports for them.
    EXPECT_FLOAT_EQ(settings->getGameSpeedMin(), scene->getGameSpeedMin());
    EXPECT_FLOAT_EQ(settings->getSidesDeletionThreshold(), scene->getSidesDeletionThreshold());
}

TEST_F(QVPGameplaySettingsFromModelsTest, ACharacterOverwritesItsValues) {
    const auto settings = build([](QVGameplayDefaults&) {});
    const float friction = settings->getFriction();
    // A null component is accepted and leaves the friction as it was.
    settings->applyCharacterSettings(nullptr);
    EXPECT_FLOAT_EQ(settings->getFriction(), friction);

    const auto component = QVModelComponentCharacterGameplaySettings::create();
    component->attribute<QVAttributePoint>("Max Speed")->setValue(CCPoint(5, 6), true);
    component->attribute<QVAttributePoint>("Jump Force")->setValue(CCPoint(0, 9), true);
    component->attribute<QVAttributePoint>("Air Drag")->setValue(CCPoint(0.5f, 0.75f), true);
    component->attribute<QVAttributeFloat>("Ground Threshold")->setValue(0.2f, true);
    component->attribute<QVAttributeFloat>("Rotation Drag")->setValue(0.4f, true);
    component->attribute<QVAttributeBool>("Direct Movement")->setValue(true, true);
    component->attribute<QVAttributeBool>("Image Direction")->setValue(true, true);
    settings->applyCharacterSettings(component.get());
    EXPECT_EQ(settings->getMoveSpeed(), CCPoint(5, 6));
    EXPECT_EQ(settings->getUpForce(), CCPoint(0, 9));
    EXPECT_EQ(settings->getCharacterFriction(), CCPoint(0.5f, 0.75f));
    EXPECT_FLOAT_EQ(settings->getJumpGroundThreshold(), 0.2f);
    EXPECT_FLOAT_EQ(settings->getRotationScale(), 0.4f);
    EXPECT_TRUE(settings->isFixedPosition());
    EXPECT_TRUE(settings->isAutoImageDirection());
    EXPECT_EQ(settings->isForcedMovement(), component->isForcedMovement());
    EXPECT_FLOAT_EQ(settings->getFriction(), friction); // not a character value
}

// Covers both ways in, the constructor and the setters. The replacement works per coordinate, so
// (NaN, -10) becomes (0, -10) and keeps its usable half.
TEST_F(QVPGameplaySettingsFromModelsTest, NonFiniteNumbersBecomeZero) {
    const auto settings = build([](QVGameplayDefaults& d) {
        d.gravity = CCPoint(kNaN, -10);
        d.friction = std::numeric_limits<float>::infinity();
    });
    EXPECT_EQ(settings->getGravity(), CCPoint(0, -10));
    EXPECT_EQ(settings->getFriction(), 0.0f);
    settings->setMoveSpeed(kNaN, 2);
    settings->setGameSpeedCurrent(kNaN);
    settings->setRestitution(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(settings->getMoveSpeed(), CCPoint(0, 2));
    EXPECT_EQ(settings->getGameSpeedCurrent(), 0.0f);
    EXPECT_EQ(settings->getRestitution(), 0.0f);
}

// The direction is (cos a, -sin a) for an angle in degrees: 90 gives (0, -1), which is down in
// cocos2d's y-up space, and 45 gives (0.7071, -0.7071). Negative angles turn the other way, so -90
// points up.
TEST(QVPGameplayDirectionTest, TurnsClockwiseFromTheRight) {
    struct Case {
        float angle;
        CCPoint direction;
    };
    const Case cases[] = {{0, {1, 0}}, {90, {0, -1}}, {180, {-1, 0}}, {-90, {0, 1}}, {45, {0.70710678f, -0.70710678f}}};
    QVPGameplaySettings& settings = QVPGameplaySettings::shared();
    // The angle lives in the shared settings, so it is kept here and set back at the end for the
    // tests that follow.
    const float saved = settings.getGameplayAngleDirection();
    for (const Case& c : cases) {
        settings.setGameplayAngleDirection(c.angle);
        const CCPoint direction = settings.getGameplayDirection();
        EXPECT_NEAR(direction.x, c.direction.x, 1e-6f) << c.angle;
        EXPECT_NEAR(direction.y, c.direction.y, 1e-6f) << c.angle;
    }
    settings.setGameplayAngleDirection(saved);
}

// The reset leaves the current 0.75 in place, so the 0.25 from before the push is gone for good,
// and the next pair of push and pop works from 0.75.
TEST(QVPGameplaySettingsTest, ResettingTheCountForgetsThePushWithoutRestoring) {
    QVPGameplaySettings& settings = QVPGameplaySettings::shared();
    settings.setFriction(0.25f);
    settings.pushOverrides();
    settings.setFriction(0.75f);
    settings.resetOverrideCount();
    settings.popOverrides(); // nothing to pop now
    EXPECT_FLOAT_EQ(settings.getFriction(), 0.75f);
    settings.pushOverrides(); // a new first push saves the current values
    settings.setFriction(0.5f);
    settings.popOverrides();
    EXPECT_FLOAT_EQ(settings.getFriction(), 0.75f);
}

}  // namespace
