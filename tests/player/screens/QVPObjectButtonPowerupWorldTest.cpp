/*
 * Checks the powerup button inside a running world, where a press hands the powerup to the
 * character and costs one unit. The fixture builds the level first; enterWithButton() then enters
 * the world, fills the inventory and adds the button to the interface screen, and has to come
 * before a test asks for the character. Presses go through the interface screen, while visibility
 * and the enabled state are refreshed by the button's update(). Units come from the shared
 * settings controller and distances from the shared score store.
 */
#include "player/screens/QVPObjectButtonPowerup.h"

#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectButtonPowerup.h"
#include "player/QVPInputController.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/objects/QVPObjectAssetPowerup.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/QVPScreenScene.h"
#include "support/model/ModelTest.h"
#include "support/world/GameplaySettingsGuard.h"
#include "support/world/WorldHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// A still world with a character and a powerup button on its interface
// screen for an invincibility star; the player owns two of them.
class QVPObjectButtonPowerupWorldTest : public ModelTest {
protected:
    QVPObjectButtonPowerupWorldTest() {
        // At speed 0 the character does not run, so the distance holds the values a test writes
        // into it.
        harness.setGameSpeed(0);
        harness.addPlatform(start, CCPoint(1000, 100), CCSize(2000, 40));
        characterModel = harness.addCharacter(start, CCPoint(300, 140));
        // Placed only to obtain its asset and taken out again before the world is entered. The
        // tests count powerup objects, and one left in the level would be counted with those
        // granted by a press.
        const auto placed = harness.addPowerup(start, CCPoint(900, 140), "kPowerupInvincibility");
        star = placed->getAssetPowerup();
        star->attribute<QVAttributeFloat>("Duration")->setValue(100, true);
        start->removeChild(placed);
        buttonModel->attribute<QVAttributeStringList>("Powerup Selection")->setValue(std::to_string(star->id()));
        QVPSettingsController::setProgressReady(true);
    }
    // The ready flag and the settings controller are shared beyond this fixture, so both are put
    // back for the tests that follow.
    ~QVPObjectButtonPowerupWorldTest() override {
        QVPSettingsController::setProgressReady(false);
        QVPSettingsController::destroyInstance();
    }

    // Enters the world and puts the button on its interface screen.
    QVPObjectButtonPowerup* enterWithButton() {
        // Null means that the world was not entered or that the model gave another kind of button;
        // each test asserts on it before going on.
        if (!harness.enter()) return nullptr;
        QVPSettingsController::shared()->setInventoryCount(star, 2);
        QVPScreenUi* ui = harness.world()->getUiLayer();
        auto* button = dynamic_cast<QVPObjectButtonPowerup*>(QVPObjectButton::create(buttonModel, ui));
        if (button) ui->addChild(button);
        return button;
    }
    static int units(const std::shared_ptr<QVModelAssetPowerup>& powerup) {
        return QVPSettingsController::shared()->getInventoryCount(powerup);
    }
    // Looks the character up from its model on each call, so it gives null until the world has
    // made an object for it.
    QVPObjectAssetCharacter* character() const {
        return dynamic_cast<QVPObjectAssetCharacter*>(harness.objectFor(characterModel));
    }

    // The order of these members matters: start is built by calling the harness, which must exist
    // by then, and the guard, declared first, is destroyed after the harness.
    GameplaySettingsGuard guard;
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
    std::shared_ptr<QVModelObjectAssetCharacter> characterModel;
    std::shared_ptr<QVModelAssetPowerup> star;
    std::shared_ptr<QVModelObjectButtonPowerup> buttonModel = controller.createModel<QVModelObjectButtonPowerup>();
};

TEST_F(QVPObjectButtonPowerupWorldTest, APressGrantsThePowerupToTheCharacterAndTakesOneUnit) {
    QVPObjectButtonPowerup* button = enterWithButton();
    ASSERT_NE(button, nullptr);
    harness.tick();
    EXPECT_FALSE(character()->isInvincible());
    harness.world()->getUiLayer()->powerupButtonPressed(button);
    const std::vector<QVPObject*> granted = harness.objectsOfType(QVPObject::kTypePowerup);
    ASSERT_EQ(granted.size(), 1u);
    // The collector shows that the powerup went straight to the character, without being picked up
    // in the level.
    EXPECT_EQ(dynamic_cast<QVPObjectAssetPowerup*>(granted[0])->getCollector(), character());
    EXPECT_TRUE(character()->isInvincible());
    EXPECT_EQ(units(star), 1);

    harness.world()->getUiLayer()->powerupButtonPressed(button);
    EXPECT_EQ(units(star), 0);
    // The units go 2, 1, 0 and then stay at 0. The third press adds no object, so the two granted
    // before remain the total.
    harness.world()->getUiLayer()->powerupButtonPressed(button);
    EXPECT_EQ(harness.objectsOfType(QVPObject::kTypePowerup).size(), 2u) << "none without a unit";
    EXPECT_EQ(units(star), 0);
    // The presses themselves are not checked for disabling the button; the update after the last
    // unit has gone does it.
    button->update(0);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(QVPObjectButtonPowerupWorldTest, ItShowsOnceTheRunPassesItsShareOfTheBestDistance) {
    buttonModel->attribute<QVAttributeFloat>("Visibility Threshold")->setValue(50, true);
    QVPObjectButtonPowerup* button = enterWithButton();
    ASSERT_NE(button, nullptr);
    // A reference into the store, so the values written for each row are the ones the button
    // reads.
    QVPScoreRecord<float>& distance = QVPScoreStore::getCurrentWorldScores().distance;
    // Half of a best distance of 400 is 200, so 199 still hides the button and 200 shows it. With
    // no best distance the threshold is 0 and the button shows from the start.
    const struct {
        float best, current;
        bool shown;
    } rows[] = {{400, 100, false}, {400, 199, false}, {400, 200, true}, {0, 0, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.current << " of " << row.best);
        distance.best = row.best;
        distance.current = row.current;
        button->update(0);
        EXPECT_EQ(button->isVisible(), row.shown);
    }
}

TEST_F(QVPObjectButtonPowerupWorldTest, WhileTheInterfaceHasItsButtonsDisabledAUsableButtonKeepsItsState) {
    QVPObjectButtonPowerup* button = enterWithButton();
    ASSERT_NE(button, nullptr);
    QVPScreenUi* ui = harness.world()->getUiLayer();
    button->update(0);
    EXPECT_TRUE(button->isEnabled());
    // As the interface does for the buttons it built.
    ui->setButtonsEnabled(false);
    button->setEnabled(false);
    button->update(0);
    EXPECT_FALSE(button->isEnabled()) << "not enabled again by its own update";
    // An empty inventory and a disabled interface each keep the button off. The steps below lift
    // the interface's hold first and then add a unit, to show that both conditions are needed.
    QVPSettingsController::shared()->setInventoryCount(star, 0);
    button->update(0);
    EXPECT_FALSE(button->isEnabled());
    ui->setButtonsEnabled(true);
    button->update(0);
    EXPECT_FALSE(button->isEnabled()) << "empty";
    QVPSettingsController::shared()->setInventoryCount(star, 1);
    button->update(0);
    EXPECT_TRUE(button->isEnabled());
}

} // namespace
