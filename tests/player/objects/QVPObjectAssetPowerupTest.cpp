#include "player/objects/QVPObjectAssetPowerup.h"

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectImage.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/world/QVPAnimationObject.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

using namespace cocos2d;

namespace {

// Powerups outside a world scene, over a world of their own.
class QVPObjectAssetPowerupTest : public ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        QVPObjectAssetPowerup::resetSharedBounds();
    }
    void TearDown() override {
        QVPObjectAssetPowerup::resetSharedBounds();
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    // A powerup of the type whose idle animation, when it has one, is one
    // 100 x 100 image scaled by imageScale.
    static std::shared_ptr<QVModelObjectAssetPowerup> powerupModel(const std::string& type, bool withIdleAnimation,
                                                                   float imageScale = 1) {
        const auto asset = QVModelAssetPowerup::create();
        asset->attribute<QVAttributeStringList>("Powerup Type")->setValue(type);
        asset->setCollisionShapeBox(CCSize(20, 20), CCPointZero);
        if (withIdleAnimation) {
            const auto image = QVModelObjectImage::create();
            image->attribute<QVAttributePoint>("Scale")->setValue(CCPoint(imageScale, imageScale), true);
            const auto animation = QVModelAnimation::create();
            animation->addChild(image);
            asset->attribute<QVAttributeAnimation>("Idle Animation")->setValue(animation, true);
        }
        const auto model = QVModelObjectAssetPowerup::create();
        model->setAsset(asset);
        return model;
    }
};

TEST_F(QVPObjectAssetPowerupTest, ItIsASensorOnlyWithAnIdleAnimationAndActivatesOnlyWithABody) {
    QVPObjectAssetPowerup* shown = QVPObjectAssetPowerup::create(powerupModel("kPowerupCoin", true));
    EXPECT_EQ(shown->getTypeFlags(), QVPObject::kTypePowerup);
    EXPECT_TRUE(shown->isLinearMovement());
    EXPECT_EQ(shown->getCollisionType(), QVPObjectAsset::kCharacterCollision);
    EXPECT_FALSE(shown->hasEffect());
    shown->createPhysicsBody(world, true);
    ASSERT_NE(shown->getBody(), nullptr);
    EXPECT_TRUE(shown->getBody()->GetFixtureList()->IsSensor());
    shown->activate();
    EXPECT_TRUE(shown->isActivated());
    EXPECT_TRUE(shown->blocksLight());

    QVPObjectAssetPowerup* bare = QVPObjectAssetPowerup::create(powerupModel("kPowerupMagnet", false));
    EXPECT_TRUE(bare->hasEffect());
    bare->createPhysicsBody(world, true);
    EXPECT_EQ(bare->getBody(), nullptr);
    bare->activate();
    EXPECT_FALSE(bare->isActivated());
    EXPECT_FALSE(bare->blocksLight());
}

TEST_F(QVPObjectAssetPowerupTest, EveryPowerupSharesTheBoundsOfTheFirstMeasured) {
    QVPObjectAssetPowerup* small = QVPObjectAssetPowerup::create(powerupModel("kPowerupCoin", true));
    QVPObjectAssetPowerup* large = QVPObjectAssetPowerup::create(powerupModel("kPowerupCoin", true, 2));
    small->setPosition(CCPoint(10, 20));
    small->setScale(-0.5f);
    large->setPosition(CCPoint(300, 400));
    EXPECT_TRUE(small->boundingRect().equals(CCRect(-15, -5, 50, 50)));
    EXPECT_TRUE(large->boundingRect().equals(CCRect(275, 375, 50, 50))) << "the first one's size";
}

TEST_F(QVPObjectAssetPowerupTest, WithoutAWorldSceneTheEffectRunsAndARunningPowerupStaysActive) {
    QVPObjectAssetPowerup* magnet = QVPObjectAssetPowerup::create(powerupModel("kPowerupMagnet", true));
    magnet->setState(QVPObject::kStateMoving);
    EXPECT_TRUE(magnet->isEffectActive());
    magnet->setActive(false);
    EXPECT_TRUE(magnet->isActive()) << "running";
    magnet->update(1.0f / 60);
    EXPECT_EQ(magnet->getState(), QVPObject::kStateDestroyed) << "a duration of 0 ends at the first update";
    EXPECT_FALSE(magnet->isEffectActive());
    magnet->setActive(false);
    EXPECT_FALSE(magnet->isActive());
}

TEST_F(QVPObjectAssetPowerupTest, KnownTypesHaveTheirKindAndAnyOtherTextRewardsOnly) {
    const struct {
        const char* type;
        QVPObjectAssetPowerup::Kind kind;
        bool effect;
    } rows[] = {
        {"kPowerupMagnet", QVPObjectAssetPowerup::kKindMagnet, true},
        {"kPowerupEndGame", QVPObjectAssetPowerup::kKindEndGame, true},
        {"kPowerupCoin", QVPObjectAssetPowerup::kKindRewardsOnly, false},
        {"kPowerupNone", QVPObjectAssetPowerup::kKindRewardsOnly, false},
        {"kPowerupmagnet", QVPObjectAssetPowerup::kKindRewardsOnly, true},
        {"", QVPObjectAssetPowerup::kKindRewardsOnly, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        QVPObjectAssetPowerup* powerup = QVPObjectAssetPowerup::create(powerupModel(row.type, false));
        EXPECT_EQ(powerup->getKind(), row.kind);
        EXPECT_EQ(powerup->hasEffect(), row.effect);
        EXPECT_EQ(powerup->getPowerupType(), row.type);
    }
}

} // namespace
