#include "player/objects/QVPObjectAssetCharacter.h"

#include "model/QVAttributeAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameplaySettings.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

// A character whose invincibility the test decides.
class TestCharacter : public QVPObjectAssetCharacter {
public:
    using QVPObjectAssetCharacter::QVPObjectAssetCharacter;
    bool isInvincible() const override { return invincible; }
    bool invincible = false;
};

// The tests change the shared gameplay settings only between a push and its
// pop, which restores all a character's settings change but these.
class QVPObjectAssetCharacterTest : public ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        settings.pushOverrides();
        unsaved = {settings.isFixedPosition(), settings.isForcedMovement(), settings.isAutoImageDirection(),
                   settings.getJumpGroundThreshold()};
    }
    void TearDown() override {
        settings.popOverrides();
        settings.setFixedPosition(unsaved.fixedPosition);
        settings.setForcedMovement(unsaved.forcedMovement);
        settings.setAutoImageDirection(unsaved.autoImageDirection);
        settings.setJumpGroundThreshold(unsaved.jumpGroundThreshold);
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    // A character asset with a one-frame default animation and a 20 × 40 box.
    static std::shared_ptr<QVModelObjectAssetCharacter> characterModel(const CCPoint& position = CCPoint(100, 200)) {
        const auto asset = QVModelAssetCharacter::create();
        asset->attribute<QVAttributeAnimation>("Default Animation")->setValue(oneFrameAnimation());
        asset->setCollisionShapeBox(CCSize(20, 40), CCPoint(0, 0));
        const auto model = QVModelObjectAssetCharacter::create();
        model->setAsset(asset);
        model->attribute<QVAttributePoint>("Position")->setValue(position, true);
        return model;
    }

    TestCharacter* makeCharacter(const std::shared_ptr<QVModelObjectAssetCharacter>& model) {
        auto* character = new TestCharacter(model);
        character->autorelease();
        return character;
    }

    QVPGameplaySettings& settings = QVPGameplaySettings::shared();
    struct {
        bool fixedPosition, forcedMovement, autoImageDirection;
        float jumpGroundThreshold;
    } unsaved{};
};

TEST_F(QVPObjectAssetCharacterTest, IsAnActiveCollidingCharacterShowingItsDefaultAnimation) {
    const auto model = characterModel();
    model->attribute<QVAttributeFloat>("Opacity")->setValue(0.5f, true);
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(model);
    EXPECT_TRUE(character->isActivated());
    EXPECT_EQ(character->getCollisionType(), QVPObjectAsset::kCharacterCollision);
    EXPECT_EQ(character->getDestroyType(), QVPObjectAsset::kDestroyEnemyCollision);
    EXPECT_EQ(character->getTypeFlags(), QVPObject::kTypeCharacter);
    EXPECT_FALSE(character->isLinearMovement());
    EXPECT_EQ(character->getCharacterModel(), model);

    QVPAnimationObject* node = character->getDefaultNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), character);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getOpacityFactor(), 0.5f);
}

TEST_F(QVPObjectAssetCharacterTest, TakesTheGameplaySettingsOfItsAsset) {
    const auto model = characterModel();
    const auto component = QVModelComponentCharacterGameplaySettings::create();
    component->attribute<QVAttributePoint>("Max Speed")->setValue(CCPoint(12, 3), true);
    component->attribute<QVAttributeBool>("Direct Movement")->setValue(true, true);
    model->getAssetCharacter()->addChild(component);
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(model);
    EXPECT_EQ(settings.getMoveSpeed(), CCPoint(12, 3));
    EXPECT_TRUE(character->isDirectMovement());
}

TEST_F(QVPObjectAssetCharacterTest, HasADynamicBodyMeetingOnlyOrdinaryFixtures) {
    for (bool fixedRotation : {false, true}) {
        SCOPED_TRACE(fixedRotation ? "fixed rotation" : "free rotation");
        settings.setFixedRotation(fixedRotation);
        QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(characterModel());
        character->createPhysicsBody(world, true);
        b2Body* body = character->getBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        EXPECT_EQ(body->IsFixedRotation(), fixedRotation);
        const b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_FALSE(fixture->IsSensor());
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0002);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0001);
        EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
        EXPECT_EQ(character->getTargetPosition(), CCPoint(100, 200));
        character->cleanup();
    }
}

TEST_F(QVPObjectAssetCharacterTest, FollowsItsBodyEveryUpdate) {
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(characterModel());
    character->createPhysicsBody(world, true);
    character->getBody()->SetTransform(b2Vec2(7, -2), 0.5f);
    character->update(1.0f / 60);
    EXPECT_FLOAT_EQ(character->getPosition().x, 140);
    EXPECT_FLOAT_EQ(character->getPosition().y, -40);
    EXPECT_NEAR(character->getRotation(), -28.647890f, 1e-4f);
    character->cleanup();
}

// Which state a character ends in when asked for another.
TEST_F(QVPObjectAssetCharacterTest, DyingAndDestroyedAreFinal) {
    struct Case {
        int from, to;
        bool invincible;
        int result;
    };
    const Case cases[] = {
        {0, 3, false, 3}, {3, 1, false, 1}, {0, 4, false, 4}, {0, 4, true, 0}, {4, 0, false, 4},
        {4, 3, false, 4}, {4, 5, false, 5}, {4, 5, true, 5}, {5, 0, false, 5}, {5, 4, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << (c.invincible ? ", invincible" : ""));
        TestCharacter* character = makeCharacter(characterModel());
        if (c.from == 5) character->setState(4);
        character->setState(c.from);
        character->invincible = c.invincible;
        character->setState(c.to);
        EXPECT_EQ(character->getState(), c.result);
    }
}

TEST_F(QVPObjectAssetCharacterTest, DestroyedItLeavesTheControllerAndDestroysItsChildObjects) {
    QVPInputController* controller = QVPInputController::shared();
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(characterModel());
    QVPObjectAssetCharacter* other = QVPObjectAssetCharacter::create(characterModel());
    controller->addCharacter(character);
    controller->addCharacter(other);
    auto unitModel = QVModelObjectAssetUnit::create();
    QVPObjectAssetUnit* carried = QVPObjectAssetUnit::create(unitModel);
    character->addChild(carried);

    character->setState(4);
    EXPECT_EQ(controller->getCharacters()->count(), 2u) << "a dying character stays";
    EXPECT_EQ(carried->getState(), 4);
    character->setState(5);
    ASSERT_EQ(controller->getCharacters()->count(), 1u);
    EXPECT_EQ(controller->getCharacters()->objectAtIndex(0), other);
    EXPECT_EQ(carried->getState(), 5);
}

TEST_F(QVPObjectAssetCharacterTest, ItsBodyIsPlacedWithWhatIsJointedToIt) {
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(characterModel(CCPoint(100, 100)));
    character->createPhysicsBody(world, true);
    b2Body* body = character->getBody();
    body->SetTransform(body->GetPosition(), 0.3f);
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = b2Vec2(8, 5);
    definition.angle = 1.2f;
    b2Body* wheel = world.CreateBody(&definition);
    b2Body* loose = world.CreateBody(&definition);
    // Two joints to the wheel: it still moves once.
    for (int i = 0; i < 2; ++i) {
        b2DistanceJointDef joint;
        joint.Initialize(body, wheel, body->GetPosition(), wheel->GetPosition());
        world.CreateJoint(&joint);
    }

    character->setBodyPosition(CCPoint(300, 160)); // 10 units right, 3 up
    EXPECT_FLOAT_EQ(body->GetPosition().x, 15);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 8);
    EXPECT_FLOAT_EQ(body->GetAngle(), 0.3f);
    EXPECT_FLOAT_EQ(wheel->GetPosition().x, 18);
    EXPECT_FLOAT_EQ(wheel->GetPosition().y, 8);
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 1.2f);
    EXPECT_FLOAT_EQ(loose->GetPosition().x, 8) << "not jointed";
    character->cleanup();
}

} // namespace
