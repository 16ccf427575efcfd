/*
 * Follows the world scene through its life with and without an interface: entering, swapping the
 * overlay, pausing, game over, posted requests and frame timing. The harness builds the models and
 * enters the world, after which a test calls the scene directly and ticks wherever an effect is
 * due only in the next update. The scene and the shared screen controller both keep track of the
 * current interface, so many checks compare the two. Screens, buttons and powerups are added
 * before entering, because the world picks them up then.
 */
#include "player/world/QVPScreenScene.h"

#include "CCScene.h"
#include "CCSprite.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectButtonPowerup.h"
#include "model/objects/QVModelObjectManipulator.h"
#include "player/QVPInputController.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPObjectButton.h"
#include "player/screens/QVPObjectManipulator.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <gtest/gtest.h>

namespace {

class QVPScreenSceneTest : public ModelTest {
protected:
    QVPScreenController& screens() { return QVPScreenController::shared(); }

    WorldHarness harness;
};

// Passing false leaves the interface out, so the scene has no overlay to create.
class QVPScreenSceneWithoutHudTest : public ModelTest {
protected:
    WorldHarness harness{false};
};

TEST_F(QVPScreenSceneTest, TheSceneHoldsTheWorldAtTagZeroWithItsInterfaceAboveIt) {
    ASSERT_TRUE(harness.enter());
    QVPScreenScene* world = harness.world();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getModel(), harness.worldModel());
    QVPScreenUi* overlay = world->getUiLayer();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), world);
    EXPECT_EQ(overlay->getZOrder(), QVPScreenScene::kUiLayerZOrder);
    // Both sides must name the same overlay object, since screens are opened through the
    // controller but drawn as children of the scene.
    EXPECT_EQ(screens().getUiScreen(), overlay);
    EXPECT_EQ(screens().getWorldScreen(), world);
    EXPECT_EQ(world->getInputController(), QVPInputController::shared());
    EXPECT_FALSE(world->isPaused());
    EXPECT_FALSE(world->isGameOver());
    EXPECT_EQ(world->getShownUiScreens().count(WorldHarness::kHudKey), 1u);
}

TEST_F(QVPScreenSceneTest, TheFlashSpriteCoversTheWindowAndStaysInvisibleUntilAFlash) {
    ASSERT_TRUE(harness.enter());
    cocos2d::CCSprite* flash = harness.world()->getFlashSprite();
    // The sprite is a fifth larger than the 1136 x 640 window, 1363.2 x 768 after scaling.
    EXPECT_FLOAT_EQ(flash->getContentSize().width * flash->getScaleX(), 1136 * 1.2f);
    EXPECT_FLOAT_EQ(flash->getContentSize().height * flash->getScaleY(), 640 * 1.2f);
    EXPECT_EQ(flash->getOpacity(), 0);
    harness.world()->flash(2);
    harness.tick();
    EXPECT_EQ(flash->getOpacity(), 255);
    // Sixty of the 120 frames of a two-second flash have now run, so about half of 255 is left.
    // One frame fades by about 2.1, hence the tolerance.
    harness.tick(59);
    EXPECT_NEAR(flash->getOpacity(), 127, 2);
    // A duration of 0 clears the flash at once, without a frame in between.
    harness.world()->flash(0);
    EXPECT_EQ(flash->getOpacity(), 0);
}

TEST_F(QVPScreenSceneTest, RefreshingTheOverlayShowsTheControllersCurrentInterfaceAndBackReturns) {
    harness.addUiScreen("Options", "Options");
    ASSERT_TRUE(harness.enter());
    QVPScreenScene* world = harness.world();
    // Opening changes the controller's current screen; the scene's overlay is brought in line by
    // the refresh that follows.
    ASSERT_TRUE(screens().openUiScreen("Options", false));
    world->refreshUiLayer();
    ASSERT_NE(world->getUiLayer(), nullptr);
    EXPECT_EQ(world->getUiLayer()->screenModel()->getKey(), "Options");
    EXPECT_EQ(world->getUiLayer()->getParent(), world);
    EXPECT_EQ(screens().getUiScreen(), world->getUiLayer());
    EXPECT_EQ(world->getShownUiScreens().count("Options"), 1u);
    // Going back replaces the overlay itself, with no separate refresh, so the layer must be
    // fetched again afterwards.
    world->showPreviousUiScreen();
    EXPECT_EQ(world->getUiLayer()->screenModel()->getKey(), WorldHarness::kHudKey);
    // One more frame runs the world with the replaced overlay in place.
    harness.tick();
}

TEST_F(QVPScreenSceneTest, APauseRequestIsAppliedByTheNextUpdate) {
    ASSERT_TRUE(harness.enter());
    QVPScreenScene* world = harness.world();
    // Only a wish is recorded here; isPaused() changes in the update, in both directions.
    world->setPauseRequested(true);
    EXPECT_FALSE(world->isPaused());
    harness.tick();
    EXPECT_TRUE(world->isPaused());
    world->setPauseRequested(false);
    // A paused world must still handle its requests, or it could never be resumed this way.
    harness.tick();
    EXPECT_FALSE(world->isPaused());
}

TEST_F(QVPScreenSceneTest, APausedWorldPausesFromThePortOfThePauseScreen) {
    harness.addUiScreen("Paused", "Pause");
    ASSERT_TRUE(harness.enter());
    QVPScreenScene* world = harness.world();
    // Unlike a pause request, this call takes effect at once, without a tick. Given no button, it
    // follows the port named "Pause".
    world->pause(nullptr);
    EXPECT_TRUE(world->isPaused());
    EXPECT_EQ(screens().getCurrentUiScreenName(), "Paused");
    // The pause screen becomes the controller's current one but is not counted among the shown
    // screens, unlike the HUD on entering.
    EXPECT_EQ(world->getShownUiScreens().count("Paused"), 0u);
    world->showPreviousUiScreen();
    EXPECT_FALSE(world->isPaused());
}

TEST_F(QVPScreenSceneTest, APauseButtonFollowsThePortNamedLikeItsModel) {
    harness.addUiScreen("Menu Screen", "Menu");
    harness.addUiScreen("Paused", "Pause");
    ASSERT_TRUE(harness.enter());
    QVPScreenScene* world = harness.world();
    // A button named "Menu" leads to "Menu Screen", and an unnamed one falls back to the "Pause"
    // port. Each round has to end unpaused, as the next one starts from there.
    for (const char* name : {"Menu", ""}) {
        const auto model = QVModelObjectButton::createNamed(name);
        world->pause(QVPObjectButton::create(model, nullptr));
        EXPECT_TRUE(world->isPaused());
        EXPECT_EQ(screens().getCurrentUiScreenName(), *name ? "Menu Screen" : "Paused");
        world->showPreviousUiScreen();
        EXPECT_FALSE(world->isPaused());
    }
}

TEST_F(QVPScreenSceneTest, AResetRefillsThePowerupsOfRefillingButtons) {
    const auto powerup = QVModelAssetPowerup::create();
    controller.addModel(powerup, QVModelController::kAppend);
    const auto screen = harness.hudNode()->getScreen();
    // Both buttons select the same powerup, but only the first may refill it. Its maximum of 3.7
    // counts as 3, and the 9 of the other must have no effect.
    for (bool refills : {true, false}) {
        const auto button = QVModelObjectButtonPowerup::create();
        button->attribute<QVAttributeStringList>(QVModelObjectButtonPowerup::kSelectionTitle)->setValue(std::to_string(powerup->id()));
        button->attribute<QVAttributeBool>("Refill At Start")->setValue(refills, true);
        button->attribute<QVAttributeFloat>("Max Refill")->setValue(refills ? 3.7f : 9.0f, true);
        screen->addChild(button, true);
        controller.addModel(button, QVModelController::kAppend);
    }
    // The stock starts at 1 and ends at 3, so a refill raises it to the maximum instead of adding
    // to it, which would give 4.
    QVPSettingsController::shared()->setInventoryCount(powerup, 1);
    ASSERT_TRUE(harness.enter());
    EXPECT_EQ(QVPSettingsController::shared()->getInventoryCount(powerup), 3);
}

TEST_F(QVPScreenSceneTest, GameOverStopsTheRunAndAFalseOneStartsItAgain) {
    ASSERT_TRUE(harness.enter());
    QVPScreenScene* world = harness.world();
    world->handleGameOver(true);
    EXPECT_TRUE(world->isGameOver());
    // Once the run is over, a pause call leaves the world unpaused.
    world->pause(nullptr);
    EXPECT_FALSE(world->isPaused());
    world->handleGameOver(false);
    EXPECT_FALSE(world->isGameOver());
}

TEST_F(QVPScreenSceneTest, ARequestIsTakenByTheNextUpdate) {
    ASSERT_TRUE(harness.enter());
    QVPScreenScene* world = harness.world();
    // Game over is set first so that taking the request has a visible effect: it clears the state
    // again.
    world->handleGameOver(true);
    world->postRequest(QVPScreenScene::kRequestWorldUiScreen);
    EXPECT_EQ(world->getPendingRequest(), QVPScreenScene::kRequestWorldUiScreen);
    harness.tick();
    // Zero stands for no request, so each one is carried out once.
    EXPECT_EQ(world->getPendingRequest(), 0);
    EXPECT_FALSE(world->isGameOver());
}

TEST_F(QVPScreenSceneTest, ASlowFrameStillTakesOneStepAndTheSmoothedExcessSettles) {
    ASSERT_TRUE(harness.enter());
    // Many equal frames let the smoothed value come to rest; the exact comparison below also
    // catches a change in the order of the float arithmetic.
    harness.tick(400, 0.5f);
    EXPECT_EQ(harness.world()->getSmoothedFrameExcess(), 0.0714285746f);
}

TEST_F(QVPScreenSceneWithoutHudTest, AWorldWithoutInterfaceHasNoOverlayAndTakesInputDirectly) {
    // The accelerometer object is shared and outlives a world. A model is set on purpose to show
    // that entering a world without an interface clears it.
    QVPObjectAccelerometer::shared()->setModel(QVModelObjectAccelerometer::create());
    ASSERT_TRUE(harness.enter());
    EXPECT_EQ(QVPObjectAccelerometer::shared()->getModel(), nullptr);
    QVPScreenScene* world = harness.world();
    EXPECT_EQ(world->getUiLayer(), nullptr);
    // With no overlay in between, the input controller has to be enabled by the scene itself.
    EXPECT_TRUE(world->getInputController()->isEnabled());
    EXPECT_TRUE(world->getShownUiScreens().empty());
}

}  // namespace
