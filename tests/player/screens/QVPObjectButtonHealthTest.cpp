/*
 * Presses buttons whose effects change a character's health and the player's coins, and checks
 * healing, fatal and extreme amounts. The setup registers the character with the shared input
 * controller, and the teardown destroys that controller before the base fixture is taken down.
 * Whether a press went through to its action is read from the target's list of senders.
 */
#include "ButtonKindFixture.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "player/QVPInputController.h"
#include "player/objects/QVComponentHealth.h"
#include "player/objects/QVPObjectAssetCharacter.h"

namespace {

// A button with "Active Effects" and a character of health 20 out of 25
// in the input controller.
class QVPObjectButtonHealthTest : public ButtonKindFixture {
protected:
    void SetUp() override {
        ButtonKindFixture::SetUp();
        auto healthModel = QVModelComponentHealth::create();
        healthModel->attribute<QVAttributeFloat>("Health")->setValue(25, true);
        auto asset = QVModelAssetCharacter::create();
        asset->setCollisionShapeBox(cocos2d::CCSize(20, 40), cocos2d::CCPoint(0, 0));
        asset->addChild(healthModel);
        auto model = QVModelObjectAssetCharacter::create();
        model->setAsset(asset);
        character = QVPObjectAssetCharacter::create(model);
        QVPInputController::shared()->addCharacter(character);
        // Brings the health from its maximum of 25 to 20, so that a heal has room to act and the
        // cap can be told from no change.
        health().applyDamage(5, 0);
    }
    void TearDown() override {
        QVPInputController::destroyInstance();
        ButtonKindFixture::TearDown();
    }

    // Dereferences the component without a check, which holds because SetUp gives the asset a
    // health model before the character is created.
    QVComponentHealth& health() const { return *character->getHealthComponent(); }

    // Presses an effects button of that health and coin change; whether its action ran.
    bool press(float healthChange, float coinChange) {
        const auto model = buttonModel();
        model->attribute<QVAttributeBool>("Active Effects")->setValue(true);
        model->attribute<QVAttributeFloat>("Health Change")->setValue(healthChange);
        model->attribute<QVAttributeFloat>("Coin Change")->setValue(coinChange);
        QVPObjectButton* button = QVPObjectButton::create(model, screen);
        screen->addChild(button);
        // A test may press more than once, so earlier senders are dropped and the result speaks
        // for this press alone.
        target.senders.clear();
        button->setTarget(&target, menu_selector(ButtonTarget::pressed));
        button->activate();
        return !target.senders.empty();
    }

    QVPObjectAssetCharacter* character = nullptr;
};

// 20 + 10 would be 30; the maximum cuts it to 25.
TEST_F(QVPObjectButtonHealthTest, AHealCapsAtTheMaximumAndTheActionRuns) {
    EXPECT_TRUE(press(10, 2));
    EXPECT_EQ(health().health, 25);
    EXPECT_EQ(QVPScoreStore::getCurrentWorldScores().coins.current, 2);
}

// 20 - 30 would be -10; the health stops at 0, and the 2 coins of the same button are not paid.
TEST_F(QVPObjectButtonHealthTest, AFatalChangeEndsThePressWithoutCoinsOrAction) {
    EXPECT_FALSE(press(-30, 2));
    EXPECT_EQ(health().health, 0);
    EXPECT_EQ(QVPScoreStore::getCurrentWorldScores().coins.current, 0);
}

// The second press starts from the 25 the first one left, not from 20.
TEST_F(QVPObjectButtonHealthTest, ExtremeChangesStayInRange) {
    EXPECT_TRUE(press(1e30f, 0));
    EXPECT_EQ(health().health, 25);
    EXPECT_FALSE(press(-1e30f, 0));
    EXPECT_EQ(health().health, 0);
}

} // namespace
