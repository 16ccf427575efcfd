/*
 * Checks the asset models for characters, powerups and obstacles: the attributes they start with,
 * how a powerup writes its values into the gameplay settings, and how collision polygons are made
 * from boxes and image sizes. The gameplay settings are one shared object, so tests that apply a
 * powerup pop the overrides again before they end. Shape tests read the points back from the
 * polygon linked to the asset. Some tests also compare the recorded notices, which carry model ids
 * and therefore depend on the order in which a test creates its models.
 */
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/game/QVModelSpriteContainer.h"
#include "player/world/QVPGameplaySettings.h"

#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"
#include "support/model/TestImageObject.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

class QVModelAssetTest : public ModelTest {
protected:
    // The gameplay settings' first use adds the general settings to the
    // store: done before any test's controller records notices and ids.
    static void SetUpTestSuite() { QVPGameplaySettings::shared(); }

    // Copies the points in polygon order, so one comparison covers their number, their positions
    // and the direction in which they run.
    static std::vector<CCPoint> points(const QVModelPolygon& polygon) {
        std::vector<CCPoint> list;
        for (int i = 0; i < polygon.pointCount(); ++i) {
            list.push_back(polygon.pointAt(i));
        }
        return list;
    }

    // The caller names the attribute class, which cannot be deduced; the type of the value comes
    // from the argument.
    template <class Attribute, class Value>
    static void set(QVModel& model, const char* name, const Value& value) {
        model.attribute<Attribute>(name)->setValue(value);
    }

    // The gameplay settings that a powerup changes, restored after each test.
    QVPGameplaySettings& gameplay = QVPGameplaySettings::shared();
};

TEST_F(QVModelAssetTest, CharacterAssetsCastShadowsAndHaveEveryOtherSettingOff) {
    const auto character = QVModelAssetCharacter::create();
    EXPECT_EQ(character->className(), "QVModelAssetCharacter");
    EXPECT_EQ(character->name(), "");
    EXPECT_TRUE(character->isKindOf(QVModelAsset::staticTypeId()));
    // The order counts here. Name and Collision Shape come first, as they do in the obstacle's
    // list, and the class's own attributes follow.
    EXPECT_THAT(attributeLine(*character),
                ElementsAre("QVAttributeString Name", "QVAttributeShape Collision Shape",
                            "QVAttributeAnimation Default Animation", "QVAttributeAnimation Shooting Animation",
                            "QVAttributeAnimation Bullet Animation", "QVAttributeAnimation Jump Animation",
                            "QVAttributeAnimation Move Animation", "QVAttributeAnimation Defeated Animation",
                            "QVAttributeSound Jump Sound", "QVAttributeSound Shoot Sound",
                            "QVAttributeSound Defeated Sound", "QVAttributeSound Ground Collision",
                            "QVAttributeBool Cast Shadow", "QVAttributeBool Auto Tilt",
                            "QVAttributeFloat Game Over Delay", "QVAttributeFloat Camera Shake",
                            "QVAttributeFloat Camera Flash", "QVAttributeFloat Fall Attribute",
                            "QVAttributeStringList Purchase Method", "QVAttributeStringList Ad Network",
                            "QVAttributeString Store Identifier", "QVAttributeString Web Link",
                            "QVAttributeFloat Price"));
    EXPECT_TRUE(character->isCastShadow());
    EXPECT_FALSE(character->isAutoTilt());
    EXPECT_FALSE(character->getDefaultAnimation());
    EXPECT_FALSE(character->getGroundCollision());
    EXPECT_FALSE(character->getSpriteContainer());
    EXPECT_FALSE(character->getCollisionShape());
    EXPECT_EQ(character->getPrice(), 0.0f);
    EXPECT_EQ(character->getWebLink(), "");
    // Creating an asset and reading its values must not send a notice.
    EXPECT_THAT(controller.notices, IsEmpty());
}

TEST_F(QVModelAssetTest, PowerupAssetsStartWithAnEmptyGroundThresholdAndNoRewards) {
    const auto powerup = QVModelAssetPowerup::create();
    EXPECT_EQ(powerup->className(), "QVModelAssetPowerup");
    EXPECT_EQ(powerup->name(), "Powerup");
    EXPECT_EQ(QVModelAsset::create()->className(), "QVModelAsset");
    // The sum keeps the two leading attributes, Name and Collision Shape, apart from the 39 that
    // the powerup adds.
    EXPECT_THAT(attributeLine(*powerup), SizeIs(2 + 39));
    EXPECT_EQ(attributeLine(*powerup).back(), "QVAttributeBool Fixed Rotation");
    const auto* threshold = powerup->attribute<QVAttributeFloat>("Ground Threshold");
    // Being empty is not the same as holding 0. The mark makes applyGameplaySettings pass over the
    // threshold, while attributes such as Jump Timeout are applied even with their starting
    // values.
    EXPECT_TRUE(threshold->isEmpty());
    EXPECT_FALSE(powerup->attribute<QVAttributeFloat>("Jump Timeout")->isEmpty());
    EXPECT_EQ(powerup->getRewardCoins(), 0);
    EXPECT_EQ(powerup->getPowerupType(), "");
    EXPECT_FALSE(powerup->isShowCoinReward());
    EXPECT_FALSE(powerup->getSpriteContainer());
}

TEST_F(QVModelAssetTest, RewardsAndChancesAreTruncatedTowardZeroAndSaturated) {
    const auto powerup = QVModelAssetPowerup::create();
    struct Case {
        float value;
        int truncated;
    };
    // The attributes hold floats and the getters answer ints. 2.9 and -2.9 lose their fraction,
    // NaN gives 0, and 1e20 of either sign ends at the limit of int, where a plain cast would be
    // undefined.
    const Case cases[] = {{2.9f, 2},
                          {-2.9f, -2},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {1e20f, std::numeric_limits<int>::max()},
                          {-1e20f, std::numeric_limits<int>::min()}};
    for (const Case& c : cases) {
        set<QVAttributeFloat>(*powerup, "Reward Coins", c.value);
        set<QVAttributeFloat>(*powerup, "Reward Points", c.value);
        set<QVAttributeFloat>(*powerup, "Appearance Chance", c.value);
        EXPECT_EQ(powerup->getRewardCoins(), c.truncated) << c.value;
        EXPECT_EQ(powerup->getRewardPoints(), c.truncated) << c.value;
        EXPECT_EQ(powerup->getAppearanceChance(), c.truncated) << c.value;
    }
}

TEST_F(QVModelAssetTest, ANewGameplayPowerupReplacesEverySettingButTheGroundThreshold) {
    // Values unlike those of a new powerup, so that it shows below which were replaced and which
    // were kept.
    gameplay.setJumpGroundThreshold(0.5f);
    gameplay.setScoreMultiplier(3);
    gameplay.setMoveSpeed(7, 8);
    gameplay.fixedRotation = true;
    // A new powerup does not mean "no change": its starting values are applied too, which takes
    // the move speed and the score multiplier down to 0. The threshold keeps 0.5 because its
    // attribute is empty.
    QVModelAssetPowerup::create()->applyGameplaySettings();
    EXPECT_EQ(gameplay.getJumpGroundThreshold(), 0.5f);
    EXPECT_EQ(gameplay.getMoveSpeed(), CCPoint(0, 0));
    // An Air Drag of 0 leaves a factor of 1 - 0 / 100 = 1 on both axes, which is no friction at
    // all.
    EXPECT_EQ(gameplay.getCharacterFriction(), CCPoint(1, 1));
    EXPECT_EQ(gameplay.getScoreMultiplier(), 0.0f);
    EXPECT_FALSE(gameplay.isFixedRotation());

    // Applying a powerup put the former values aside, and this brings them back. A call to
    // applyGameplaySettings therefore needs a popOverrides to match it.
    gameplay.popOverrides();
    EXPECT_EQ(gameplay.getScoreMultiplier(), 3.0f);
    EXPECT_EQ(gameplay.getMoveSpeed(), CCPoint(7, 8));
    EXPECT_TRUE(gameplay.isFixedRotation());
    // The pop has just restored the true that this test wrote into the shared object, so it is
    // cleared by hand before other tests use it.
    gameplay.fixedRotation = false;
}

TEST_F(QVModelAssetTest, GameplayOverridesAreConvertedToTheWorldsUnits) {
    const auto powerup = QVModelAssetPowerup::create();
    set<QVAttributePoint>(*powerup, "Max Speed", CCPoint(30, 9));
    set<QVAttributePoint>(*powerup, "Gravity", CCPoint(0, -10));
    set<QVAttributePoint>(*powerup, "Jump Force", CCPoint(8, 4));
    set<QVAttributeFloat>(*powerup, "Jump Counter", 2.0f);
    set<QVAttributeFloat>(*powerup, "Jump Timeout", 0.3f);
    set<QVAttributeFloat>(*powerup, "Ground Threshold", 0.2f);
    // The threshold is applied only when its attribute is not marked empty, so the mark is taken
    // off explicitly.
    powerup->attribute<QVAttributeFloat>("Ground Threshold")->setEmpty(false);
    set<QVAttributeBool>(*powerup, "Jump From Ground", true);
    set<QVAttributeFloat>(*powerup, "Right Lean Force", 50.0f);
    set<QVAttributeFloat>(*powerup, "Left Lean Force", 25.0f);
    set<QVAttributeFloat>(*powerup, "Game Speed Min", 50.0f);
    set<QVAttributeFloat>(*powerup, "Game Speed Max", 100.0f);
    set<QVAttributeFloat>(*powerup, "Speed Increase", 5.0f);
    set<QVAttributeFloat>(*powerup, "Friction", 30.0f);
    set<QVAttributeFloat>(*powerup, "Time Warp", 50.0f);
    set<QVAttributeFloat>(*powerup, "Velocity Drag", 0.9f);
    set<QVAttributeFloat>(*powerup, "Rotation Drag", 0.8f);
    set<QVAttributePoint>(*powerup, "Bounce Force", CCPoint(4, 6));
    set<QVAttributeFloat>(*powerup, "Bounce", 20.0f);
    set<QVAttributeFloat>(*powerup, "Score Multiplier", 2.0f);
    set<QVAttributePoint>(*powerup, "Air Drag", CCPoint(10, 20));
    set<QVAttributeFloat>(*powerup, "Platform Friction", 10.0f);
    set<QVAttributeFloat>(*powerup, "Game Direction", 90.0f);
    set<QVAttributeBool>(*powerup, "Fixed Rotation", true);
    powerup->applyGameplaySettings();

    // Max Speed is divided by 3: (30, 9) becomes (10, 3). Gravity, below, goes over as it is.
    EXPECT_EQ(gameplay.getMoveSpeed(), CCPoint(10, 3));
    EXPECT_EQ(gameplay.getGravity(), CCPoint(0, -10));
    // Jump Force is divided by 4, so (8, 4) becomes (2, 1), while the counter, the timeout and the
    // threshold after it are passed on unchanged.
    EXPECT_EQ(gameplay.getUpForce(), CCPoint(2, 1));
    EXPECT_EQ(gameplay.getUpForceCounter(), 2.0f);
    EXPECT_EQ(gameplay.getUpForceDuration(), 0.3f);
    EXPECT_EQ(gameplay.getJumpGroundThreshold(), 0.2f);
    EXPECT_TRUE(gameplay.isUpForceFromGround());
    // The lean forces are percentages: 50 becomes 0.5 and 25 becomes 0.25. Friction and Bounce
    // below are divided by 100 in the same way.
    EXPECT_FLOAT_EQ(gameplay.getRightLeanForce(), 0.5f);
    EXPECT_FLOAT_EQ(gameplay.getLeftLeanForce(), 0.25f);
    // The game speeds and their increase share the divisor 25: 50 gives 2, 100 gives 4 and 5 gives
    // 0.2.
    EXPECT_FLOAT_EQ(gameplay.getGameSpeedMin(), 2.0f);
    EXPECT_FLOAT_EQ(gameplay.getGameSpeedMax(), 4.0f);
    EXPECT_FLOAT_EQ(gameplay.getGameSpeedIncrease(), 0.2f);
    EXPECT_FLOAT_EQ(gameplay.getFriction(), 0.3f);
    // A Time Warp of 50 is the neutral setting, at which the simulation runs at scale 1.
    EXPECT_FLOAT_EQ(gameplay.getSimulationTimeScale(), 1.0f);
    // Velocity Drag and Rotation Drag are taken as factors already and are not converted, unlike
    // Air Drag.
    EXPECT_FLOAT_EQ(gameplay.getVelocityScale(), 0.9f);
    EXPECT_FLOAT_EQ(gameplay.getRotationScale(), 0.8f);
    // Bounce Force is halved: (4, 6) becomes (2, 3).
    EXPECT_EQ(gameplay.getBounceForce(), CCPoint(2, 3));
    EXPECT_FLOAT_EQ(gameplay.getRestitution(), 0.2f);
    EXPECT_FLOAT_EQ(gameplay.getScoreMultiplier(), 2.0f);
    // Air Drag is a percentage that is taken away: 1 - 10 / 100 = 0.9 and 1 - 20 / 100 = 0.8. The
    // tolerance is there because such fractions are not exact in binary floats.
    EXPECT_TRUE(gameplay.getCharacterFriction().fuzzyEquals(CCPoint(0.9f, 0.8f), 1e-6f));
    // Platform Friction has a scale of its own: 10 becomes 0.25, where the plain Friction would
    // give 0.1.
    EXPECT_FLOAT_EQ(gameplay.getPlatformFriction(), 0.25f);
    EXPECT_FLOAT_EQ(gameplay.getGameplayAngleDirection(), 90.0f);
    EXPECT_TRUE(gameplay.isFixedRotation());
    // Takes the overrides off the shared settings again, so the next test does not start with
    // them.
    gameplay.popOverrides();
}

TEST_F(QVModelAssetTest, ACollisionBoxMakesAndStoresOnePolygonAndLaterBoxesAppendToIt) {
    const auto asset = QVModelAsset::create();
    // Half of 20 x 10 is 10 and 5, so the corners lie at those distances from the origin. They run
    // from the lower left to the lower right, the upper right and the upper left.
    asset->setCollisionShapeBox(CCSize(20, 10), CCPoint(0, 0));
    const std::shared_ptr<QVModelPolygon> shape = asset->getCollisionShape();
    ASSERT_TRUE(shape);
    // The asset puts the new polygon into the store itself, and the polygon knows the attribute
    // that links it.
    EXPECT_TRUE(controller.hasModel(shape));
    EXPECT_THAT(points(*shape), ElementsAre(CCPoint(-10, -5), CCPoint(10, -5), CCPoint(10, 5), CCPoint(-10, 5)));
    EXPECT_THAT(shape->referencingAttributes(), ElementsAre(asset->attribute("Collision Shape")));

    // A second call keeps the polygon and adds its four corners to it, 4 + 4 = 8, so a caller who
    // wants a new box has to remove the old points first.
    asset->setCollisionShapeBox(CCSize(2, 2), CCPoint(1, 1));
    EXPECT_EQ(asset->getCollisionShape(), shape);
    EXPECT_THAT(points(*shape), SizeIs(8));
    // The second argument is subtracted: the upper left corner of a 2 x 2 box is (-1, 1), and less
    // (1, 1) it is (-2, 0).
    EXPECT_EQ(shape->pointAt(7), CCPoint(-2, 0));
    EXPECT_THAT(controller.getModels<QVModelPolygon>(), ElementsAre(shape));
}

TEST_F(QVModelAssetTest, FittingTheShapeToAnImageBoxesItsFirstFrame) {
    const auto container = QVModelSpriteContainer::create();
    const auto sprite = QVModelSprite::create();
    sprite->attribute<QVAttributeSize>("Size")->setValue(CCSize(64, 32));
    container->addChild(sprite);
    const auto asset = QVModelAssetCharacter::create();
    // The box takes its size from the container's first frame, here 64 x 32, and is centred on the
    // origin, hence 32 and 16 to each side.
    asset->fitCollisionShapeToSprite(container);
    EXPECT_THAT(points(*asset->getCollisionShape()),
                ElementsAre(CCPoint(-32, -16), CCPoint(32, -16), CCPoint(32, 16), CCPoint(-32, 16)));

    // A missing image and an image without frames must end in the same box. The two are compared
    // with each other, so the test does not fix the size of that box.
    const auto withoutImage = QVModelAsset::create();
    withoutImage->fitCollisionShapeToSprite(nullptr);
    const auto withoutFrames = QVModelAsset::create();
    withoutFrames->fitCollisionShapeToSprite(QVModelSpriteContainer::create());
    EXPECT_EQ(points(*withoutImage->getCollisionShape()), points(*withoutFrames->getCollisionShape()));
    EXPECT_THAT(points(*withoutImage->getCollisionShape()), SizeIs(4));
}

TEST_F(QVModelAssetTest, AShapeIsValidWhenTheWorldCanMakeAFixtureAtThatScale) {
    const auto asset = QVModelAsset::create();
    // Neither an asset without a shape nor one whose polygon has no points yet counts as valid.
    EXPECT_FALSE(asset->hasValidCollisionShape(1, 1));
    asset->attribute<QVAttributeShape>("Collision Shape")->setValue(QVModelPolygon::create());
    EXPECT_FALSE(asset->hasValidCollisionShape(1, 1));
    // A triangle with legs of 0.5, which is too small for a fixture at scale 1 but large enough at
    // scale 3. The answer belongs to one scale and has to be asked for again when that changes.
    for (const CCPoint& point : {CCPoint(0, 0), CCPoint(0.5f, 0), CCPoint(0, 0.5f)}) {
        asset->getCollisionShape()->addPoint(point);
    }
    EXPECT_FALSE(asset->hasValidCollisionShape(1, 1));
    EXPECT_TRUE(asset->hasValidCollisionShape(3, 3));
}

TEST_F(QVModelAssetTest, AClonedAssetKeepsItsValuesAndOwnsACopyOfItsShape) {
    const auto character = QVModelAssetCharacter::create();
    controller.addModel(character, QVModelController::kAppend);
    character->setCollisionShapeBox(CCSize(4, 4), CCPoint(0, 0));
    // A new character casts a shadow, so a false in the copy can only come from this asset.
    set<QVAttributeBool>(*character, "Cast Shadow", false);
    set<QVAttributeString>(*character, "Web Link", std::string("https://example.org"));

    // After this call the copy is in the store as well, without a separate addModel.
    const auto copy = castModel<QVModelAssetCharacter>(character->clone(true, true));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(controller.hasModel(copy));
    EXPECT_FALSE(copy->isCastShadow());
    EXPECT_EQ(copy->getWebLink(), "https://example.org");
    ASSERT_TRUE(copy->getCollisionShape());
    // A different polygon with equal points: the shape is copied and not shared, so editing one
    // asset's shape leaves the other's as it was.
    EXPECT_NE(copy->getCollisionShape(), character->getCollisionShape());
    EXPECT_EQ(points(*copy->getCollisionShape()), points(*character->getCollisionShape()));
}

TEST_F(QVModelAssetTest, ObstacleAssetsLinkTheirAnimationsAndSoundsAndStartWithNone) {
    const auto obstacle = QVModelAssetObstacle::create();
    EXPECT_EQ(obstacle->name(), "Obstacle");
    EXPECT_EQ(obstacle->className(), "QVModelAssetObstacle");
    EXPECT_THAT(attributeLine(*obstacle),
                ElementsAre("QVAttributeString Name", "QVAttributeShape Collision Shape",
                            "QVAttributeAnimation Idle Animation", "QVAttributeAnimation Defeated Animation",
                            "QVAttributeSound Idle Sound", "QVAttributeSound Death Sound",
                            "QVAttributeSound WakeUp Sound"));
    EXPECT_FALSE(obstacle->getIdleAnimation());
    EXPECT_FALSE(obstacle->getSpriteContainer());

    // The given name takes the place of the default "Obstacle".
    const auto bullet = QVModelAssetObstacle::createNamed("Bullet");
    EXPECT_EQ(bullet->name(), "Bullet");
    // The object is owned by a shared pointer that it can hand out again itself. Making it does
    // not add it to the store; that remains a step for the caller.
    EXPECT_EQ(bullet->sharedFromThis(), bullet);
    EXPECT_FALSE(controller.hasModel(bullet));
}

TEST_F(QVModelAssetTest, AnObstacleFitsItsShapeToTheFirstFrameOfItsNewIdleAnimation) {
    const auto obstacle = QVModelAssetObstacle::create();
    controller.addModel(obstacle, QVModelController::kAppend);
    const auto frame = TestImageObject::create();
    frame->addFrame(CCSize(64, 32), CCSize(64, 32));
    const auto animation = QVModelAnimation::create();
    animation->addChild(frame);
    // Forgets the notices of the setup, so the list below begins with the call under test.
    controller.notices.clear();

    obstacle->setIdleAnimationAndFitShape(animation);
    EXPECT_EQ(obstacle->getIdleAnimation(), animation);
    EXPECT_THAT(points(*obstacle->getCollisionShape()),
                ElementsAre(CCPoint(-32, -16), CCPoint(32, -16), CCPoint(32, 16), CCPoint(-32, 16)));
    // The same animation is already linked, so this call must add nothing to the notices compared
    // next.
    obstacle->setIdleAnimation(animation);
    // Shows the order of the steps: the animation is linked first, then the new polygon enters the
    // store, is linked to the obstacle, and is filled last. Its four points cause a single
    // modelChanged.
    EXPECT_THAT(controller.notices, ElementsAre("attributeChanged 1.Idle Animation 0", "modelAdded 6",
                                                "attributeChanged 1.Collision Shape 0", "modelChanged 6"));
}

TEST_F(QVModelAssetTest, WithoutAnAnimationAnObstacleKeepsItsLinkAndGetsATenPointBox) {
    const auto obstacle = QVModelAssetObstacle::create();
    const auto animation = QVModelAnimation::create();
    obstacle->setIdleAnimation(animation);
    // Null does not unlink the animation set before; the call just makes the shape. With no frame
    // to measure, the box is 10 x 10, which puts the corners 5 from the origin.
    obstacle->setIdleAnimationAndFitShape(nullptr);
    EXPECT_EQ(obstacle->getIdleAnimation(), animation);
    EXPECT_THAT(points(*obstacle->getCollisionShape()),
                ElementsAre(CCPoint(-5, -5), CCPoint(5, -5), CCPoint(5, 5), CCPoint(-5, 5)));

    // An animation without frames offers no size either, and the obstacle still ends up with a box
    // of four points and not with an empty polygon.
    const auto withoutFrames = QVModelAssetObstacle::create();
    withoutFrames->setIdleAnimationAndFitShape(QVModelAnimation::create());
    EXPECT_THAT(points(*withoutFrames->getCollisionShape()), SizeIs(4));
}

} // namespace
