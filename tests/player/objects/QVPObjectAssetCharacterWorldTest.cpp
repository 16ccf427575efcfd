/*
 * Runs a character in a whole simulated world and checks how it lands, jumps, dies, survives
 * resets and copes with strange attribute values. A test edits the models first, then calls
 * enter() on the harness, feeds input with press() and release(), and lets time pass with tick().
 * Results are read from the live object that belongs to the model, from the harness's counts and
 * hash of bodies, or from captured stderr. The models outlive a run, so a second enter() or a
 * resetWorld() starts again from the same settings.
 */
#include "player/objects/QVPObjectAssetCharacter.h"

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributePoint.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelPolygon.h"
#include "model/objects/QVModelComponentDamage.h"
#include "model/objects/QVModelComponentSpawner.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/store/QVModelController.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/QVPInputController.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPScreenScene.h"
#include "support/model/ModelTest.h"
#include "support/world/GameplaySettingsGuard.h"
#include "support/world/WorldHarness.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace cocos2d;

namespace {

// A still world: a 200 x 40 platform at (300, 100), its top at 120, and a
// 40 x 40 character above it that jumps from the ground at most twice,
// with no forced run and no bounce.
class QVPObjectAssetCharacterWorldTest : public ModelTest {
protected:
    // Both ends of the game speed range are 0, which leaves no other speed to run at. The
    // character's centre starts at 200, so its feet are at 180 and it falls 60 points to the
    // platform's top at 120. Standing there, its centre is at 140, the resting height the landing
    // test expects.
    QVPObjectAssetCharacterWorldTest() {
        for (const char* speed : {"Game Speed Min", "Game Speed Max"})
            harness.worldModel()->attribute<QVAttributeFloat>(speed)->setValue(0, true);
        harness.addPlatform(start, CCPoint(300, 100));
        model = harness.addCharacter(start, CCPoint(300, 200));
        gameplay = model->getAssetCharacter()->childOfType<QVModelComponentCharacterGameplaySettings>();
        gameplay->attribute<QVAttributeBool>("Forced Movement")->setValue(false, true);
        gameplay->attribute<QVAttributePoint>("Bounce Force")->setValue(CCPointZero, true);
        gameplay->attribute<QVAttributePoint>("Jump Force")->setValue(CCPoint(0, 8), true);
        gameplay->attribute<QVAttributeFloat>("Jump Timeout")->setValue(0.2f, true);
        gameplay->attribute<QVAttributeFloat>("Jump Counter")->setValue(2, true);
        gameplay->attribute<QVAttributeBool>("Jump From Ground")->setValue(true, true);
        gameplay->attribute<QVAttributeFloat>("Ground Threshold")->setValue(0.1f, true);
    }

    // Looks the object up at each call instead of keeping a pointer, so it can be used again after
    // a reset. The result is null when the model has no character object.
    QVPObjectAssetCharacter* character() const {
        return dynamic_cast<QVPObjectAssetCharacter*>(harness.objectFor(model));
    }

    // Declared ahead of the harness, so it is constructed before it and destroyed after it, and
    // spans the harness's whole life.
    GameplaySettingsGuard guard;
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
    std::shared_ptr<QVModelObjectAssetCharacter> model;
    // The harness's component of the character.
    std::shared_ptr<QVModelComponentCharacterGameplaySettings> gameplay;
};

TEST_F(QVPObjectAssetCharacterWorldTest, LandsOnThePlatformAndJumpsOncePerPress) {
    ASSERT_TRUE(harness.enter());
    ASSERT_NE(character(), nullptr);
    // Capturing starts after the last ASSERT, so no early return can leave stderr redirected for
    // the tests that follow.
    testing::internal::CaptureStderr();
    harness.tick(90);
    EXPECT_TRUE(character()->isOnGround());
    EXPECT_NEAR(character()->getPositionY(), 140, 0.5f);

    harness.press(QVPInputController::kJump);
    // The jump is counted at the press, before the ten ticks that follow. Landing brings the count
    // back to 0.
    EXPECT_EQ(character()->getJumpCount(), 1);
    harness.tick(10);
    harness.release(QVPInputController::kJump);
    EXPECT_GT(character()->getPositionY(), 150) << "it rose";
    EXPECT_FALSE(character()->isOnGround());
    harness.tick(120);
    EXPECT_TRUE(character()->isOnGround());
    EXPECT_EQ(character()->getJumpCount(), 0);
    EXPECT_NEAR(character()->getPositionY(), 140, 0.5f);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("refused"), std::string::npos) << "nothing asked inside the step: " << log;
}

TEST_F(QVPObjectAssetCharacterWorldTest, RunTwiceWithOneSeedItMovesTheSame) {
    // The keys are released before the last 30 ticks, so the second run does not begin with a held
    // key. A gtest ASSERT needs a function that returns void, hence EXPECT_TRUE in this lambda.
    const auto run = [this] {
        EXPECT_TRUE(harness.enter(7));
        harness.tick(30);
        harness.press(QVPInputController::kMoveRight);
        harness.press(QVPInputController::kJump);
        harness.tick(30);
        harness.release(QVPInputController::kJump);
        harness.release(QVPInputController::kMoveRight);
        harness.tick(30);
        return harness.bodyHash();
    };
    const uint64_t first = run();
    EXPECT_EQ(run(), first);
}

TEST_F(QVPObjectAssetCharacterWorldTest, InDirectMovementResetsLeaveNoGroundBodyBehind) {
    gameplay->attribute<QVAttributeBool>("Direct Movement")->setValue(true, true);
    ASSERT_TRUE(harness.enter());
    harness.tick(2);
    ASSERT_NE(character(), nullptr);
    ASSERT_NE(character()->getMouseJoint(), nullptr);
    // The baseline is taken with the mouse joint in place. Such a joint ties the moved body to a
    // second one, so a reset that left the second body behind would add one each time: ten more
    // bodies after ten resets.
    const int bodies = harness.bodyCount();
    const int joints = harness.jointCount();
    for (int reset = 0; reset < 10; ++reset) {
        harness.world()->resetWorld();
        harness.tick(2);
    }
    EXPECT_EQ(harness.bodyCount(), bodies);
    EXPECT_EQ(harness.jointCount(), joints);
}

TEST_F(QVPObjectAssetCharacterWorldTest, DyingItFlashesAndShakesItsOwnScene) {
    const auto asset = model->getAssetCharacter();
    asset->attribute<QVAttributeAnimation>("Defeated Animation")->setValue(harness.animation(CCSize(40, 40)), true);
    asset->attribute<QVAttributeFloat>("Camera Flash")->setValue(0.5f, true);
    asset->attribute<QVAttributeFloat>("Camera Shake")->setValue(0.25f, true);
    ASSERT_TRUE(harness.enter());
    harness.tick(2);
    ASSERT_NE(character(), nullptr);
    testing::internal::CaptureStderr();
    // Both effects have to be logged during this call, because the capture ends right after it.
    // The searches match the start of the number, so 0.5 is also found in 0.500000.
    character()->setState(QVPObject::kStateDying);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[QVPScreenScene] - flash: 0.5"), std::string::npos) << log;
    EXPECT_NE(log.find("[QVPScreenScene] - shake: 0.25"), std::string::npos) << log;
    EXPECT_EQ(character()->getState(), QVPObject::kStateDying);
    harness.tick();
    ASSERT_NE(character()->getDefeatedNode(), nullptr);
    EXPECT_TRUE(character()->getDefeatedNode()->isVisible());
    EXPECT_FALSE(character()->getDefaultNode()->isVisible());
}

TEST_F(QVPObjectAssetCharacterWorldTest, ItsBulletSpawnerIsBuiltOncePerAssetForTheScene) {
    const auto asset = model->getAssetCharacter();
    asset->attribute<QVAttributeAnimation>("Bullet Animation")->setValue(harness.animation(CCSize(10, 6)), true);
    const auto damage = QVModelComponentDamage::create();
    damage->setDamage(3);
    asset->addChild(damage, true);
    QVModelController& store = QVModelController::shared();
    const auto stored = [&store] {
        return store.getModelsOfType(QVModelComponentSpawner::staticTypeId()).size() +
               store.getModelsOfType(QVModelPolygon::staticTypeId()).size();
    };
    ASSERT_TRUE(harness.enter());
    harness.tick();
    ASSERT_NE(character(), nullptr);
    auto* spawner = dynamic_cast<QVPObjectAssetUnit*>(character()->getBulletSpawner());
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->getTypeFlags(), QVPObject::kTypeCharacter);
    ASSERT_NE(spawner->getIdleAnimation(), nullptr);
    EXPECT_FALSE(spawner->getIdleAnimation()->isVisible()) << "hidden";
    const auto unit = spawner->getUnitModel();
    EXPECT_EQ(unit->getSpawnAction(), "kShootingSpawning");
    EXPECT_FLOAT_EQ(unit->getSpawnRate(), 0.25f);
    const auto obstacle = std::dynamic_pointer_cast<QVModelAsset>(unit->getAsset());
    ASSERT_NE(obstacle, nullptr);
    const auto copied = obstacle->childOfType<QVModelComponentDamage>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getDamage(), 3);
    ASSERT_NE(obstacle->getCollisionShape(), nullptr);

    // Taken after the first build, so the spawner and polygon models of that build belong to the
    // baseline. If each of the ten resets stored one more, the later count would be higher by 10.
    const std::size_t before = stored();
    for (int reset = 0; reset < 10; ++reset) {
        harness.world()->resetWorld();
        harness.tick();
    }
    EXPECT_EQ(stored(), before);
    ASSERT_NE(character(), nullptr);
    ASSERT_NE(character()->getBulletSpawner(), nullptr);
    EXPECT_EQ(dynamic_cast<QVPObjectAssetUnit*>(character()->getBulletSpawner())->getUnitModel(), unit) << "the same models";
}

TEST_F(QVPObjectAssetCharacterWorldTest, ABulletAnimationWithoutFramesGivesNoSpawner) {
    // The attribute does hold an animation, but one without frames, so a check for null alone
    // would not be enough to prevent a spawner.
    model->getAssetCharacter()->attribute<QVAttributeAnimation>("Bullet Animation")->setValue(QVModelAnimation::create(), true);
    ASSERT_TRUE(harness.enter());
    harness.tick();
    ASSERT_NE(character(), nullptr);
    EXPECT_EQ(character()->getBulletSpawner(), nullptr);
}

// A second platform 100 points above the first one's top, to the right.
TEST_F(QVPObjectAssetCharacterWorldTest, RunsRightAndJumpsOntoAHigherPlatform) {
    // The lower platform ends at x 400 and the upper one spans 460 to 660 with its top at 220. The
    // character has to cross 60 points and raise its feet by 100, with a jump force of 10 instead
    // of 8.
    gameplay->attribute<QVAttributePoint>("Max Speed")->setValue(CCPoint(12, 0), true);
    gameplay->attribute<QVAttributePoint>("Jump Force")->setValue(CCPoint(0, 10), true);
    gameplay->attribute<QVAttributeFloat>("Platform Friction")->setValue(1, true);
    harness.addPlatform(start, CCPoint(560, 200));
    const auto run = [this] {
        EXPECT_TRUE(harness.enter(3));
        harness.tick(30);
        harness.press(QVPInputController::kMoveRight);
        harness.press(QVPInputController::kJump);
        // The tick comes before the checks, so the jump is held for 16 ticks and the run for 61.
        // The remaining 59 ticks let the character settle.
        for (int frame = 0; frame < 120; ++frame) {
            harness.tick();
            if (frame == 15) harness.release(QVPInputController::kJump);
            if (frame == 60) harness.release(QVPInputController::kMoveRight);
        }
        return harness.bodyHash();
    };
    const uint64_t first = run();
    // Standing on a top at 220 puts the centre at 240, and the half height of 20 is taken off.
    // These checks describe the first run, so they come before the second.
    EXPECT_NEAR(character()->getPositionY() - 20, 220, 0.5f) << "on the upper platform";
    EXPECT_EQ(character()->getJumpCount(), 0);
    EXPECT_TRUE(character()->isOnGround());
    EXPECT_EQ(run(), first) << "one seed, one run";
}

// Values a package may hold, each row on top of the ones before: every run
// ends without an abort and with a body whose numbers are finite.
TEST_F(QVPObjectAssetCharacterWorldTest, UntrustedValuesNeverReachTheBodyAsNumbersThatAreNot) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* attribute;
        CCPoint point;
        float value;
    };
    // Besides NaN and infinity the rows hold finite extremes: 1e38 fits in a float, whose limit is
    // about 3.4e38, but four times as much overflows to infinity. The models are not rebuilt
    // between rows, so an earlier value stays until a later row sets the same attribute.
    const Case cases[] = {
        {"Max Speed", CCPoint(nan, nan), 0},          {"Max Speed", CCPoint(-5, 1e38f), 0},
        {"Jump Force", CCPoint(inf, 3e38f), 0},       {"Bounce Force", CCPoint(nan, 3e38f), 0},
        {"Air Drag", CCPoint(1e38f, -1e38f), 0},      {"Ground Threshold", CCPointZero, nan},
        {"Ground Threshold", CCPointZero, 1e38f},     {"Jump Timeout", CCPointZero, inf},
        {"Fall Attribute", CCPointZero, 1e38f},       {"Camera Flash", CCPointZero, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Two of the attributes belong to the asset, the others to its gameplay component. A new
        // row for the asset has to be named here too, or the lookup goes to the component.
        const bool ofAsset = std::string(c.attribute) == "Fall Attribute" || std::string(c.attribute) == "Camera Flash";
        QVModel& target = ofAsset ? static_cast<QVModel&>(*model->getAssetCharacter()) : static_cast<QVModel&>(*gameplay);
        if (auto* point = target.attribute<QVAttributePoint>(c.attribute))
            point->setValue(c.point, true);
        else
            target.attribute<QVAttributeFloat>(c.attribute)->setValue(c.value, true);
        ASSERT_TRUE(harness.enter());
        harness.press(QVPInputController::kMoveRight);
        harness.press(QVPInputController::kJump);
        harness.tick(30);
        ASSERT_NE(character(), nullptr);
        // Dying triggers the camera flash, so the NaN given to it is put to use.
        character()->setState(QVPObject::kStateDying);
        harness.tick(30);
        harness.release(QVPInputController::kJump);
        harness.release(QVPInputController::kMoveRight);
        // After 30 ticks of dying the object or its body may be gone; the row then shows just that
        // the run ended without an abort. IsValid() is true when both coordinates are finite.
        if (character() && character()->getBody()) {
            EXPECT_TRUE(character()->getBody()->GetPosition().IsValid());
            EXPECT_TRUE(character()->getBody()->GetLinearVelocity().IsValid());
        }
    }
}

} // namespace
