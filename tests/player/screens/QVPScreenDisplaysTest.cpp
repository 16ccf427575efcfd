/*
 * Shows one screen that holds objects of several display classes and checks the nodes made for
 * them. The models are created detached as members, filled in and hung under the menu model during
 * set-up, and a test then shows that menu, which builds the nodes from them. From there the tests
 * look at the class of the nodes, at curves that run with the transition state, and at who still
 * holds the touch controls once the screen is gone.
 */
#include "player/screens/QVPScreen.h"

#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "CCTouchDispatcher.h"
#include "model/QVAnimationCurve.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectLoadingBar.h"
#include "model/objects/QVModelObjectManipulator.h"
#include "model/objects/QVModelObjectMeter.h"
#include "model/objects/QVModelObjectSwipeControl.h"
#include "player/screens/QVPObjectImage.h"
#include "player/screens/QVPObjectLoadingBar.h"
#include "player/screens/QVPObjectManipulator.h"
#include "player/screens/QVPObjectMeter.h"
#include "player/screens/QVPObjectSwipeControl.h"
#include "player/screens/QVPObjectText.h"
#include "support/screens/ScreenHarness.h"

#include <memory>

namespace {

// A screen model with one object of every display class, over an atlas of
// one frame and a stored font.
class QVPScreenDisplaysTest : public ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        loadAtlas(atlasFrames);
        folder.writeFont(font->fontPath());
        const auto container = QVModelSpriteContainer::create();
        container->addChild(atlasFrames[0]);
        image->setImage(container);
        image->setStickToEdge(false);
        label->attribute<QVAttributeStringList>("Font")->setValue(std::to_string(font->id()));
        label->attribute<QVAttributeStringList>("Action")->setValue("kLoadingCounter");
        for (const std::shared_ptr<QVModelObject>& model :
             std::initializer_list<std::shared_ptr<QVModelObject>>{image, bar, label, joystick, tilt, swipe, meter})
            menu->addChild(model);
    }
    void TearDown() override {
        // The tilt control is one shared instance and a shown screen hands it this fixture's tilt
        // model, so it is destroyed here and the next test does not meet the old model.
        QVPObjectAccelerometer::destroyInstance();
        ScreenHarness::TearDown();
    }

    // The attribute runs from 0 to value over one second in that state.
    static void animate(QVBaseAttribute* attribute, int state, float value) {
        auto* curve = new QVAnimationCurve;
        // Each point is the value first and the time second. For 90 the curve goes from 0 at 0
        // seconds to 90 at 1 second.
        curve->addPoint(0, 0);
        curve->addPoint(value, 1);
        attribute->setAnimations({curve}, state);
    }

    template <class Node> static Node* nodeOf(const QVPScreen& screen, const std::shared_ptr<QVModel>& model) {
        // The cast gives null both when the model has no node in the screen and when its node is
        // of another class, so one null check covers both.
        return dynamic_cast<Node*>(screen.getObjectNode(model));
    }

    const std::vector<std::shared_ptr<QVModelSprite>> atlasFrames = sprites(1);
    std::shared_ptr<QVModelFont> font = controller.createModel<QVModelFont>();
    std::shared_ptr<QVModelScreen> menu = screenModel("Menu");
    std::shared_ptr<QVModelObjectImage> image = QVModelObjectImage::create();
    std::shared_ptr<QVModelObjectLoadingBar> bar = QVModelObjectLoadingBar::create();
    std::shared_ptr<QVModelObjectLabel> label = QVModelObjectLabel::create();
    std::shared_ptr<QVModelObjectManipulator> joystick = QVModelObjectManipulator::create();
    std::shared_ptr<QVModelObjectAccelerometer> tilt = QVModelObjectAccelerometer::create();
    std::shared_ptr<QVModelObjectSwipeControl> swipe = QVModelObjectSwipeControl::create();
    std::shared_ptr<QVModelObjectMeter> meter = QVModelObjectMeter::create();
};

TEST_F(QVPScreenDisplaysTest, EveryDisplayModelGetsItsNodeAndTheTiltModelGoesToTheTiltControl) {
    TestScreen* screen = show("Menu");
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(nodeOf<QVPObjectImage>(*screen, image), nullptr);
    EXPECT_NE(nodeOf<QVPObjectLoadingBar>(*screen, bar), nullptr);
    ASSERT_NE(nodeOf<QVPObjectText>(*screen, label), nullptr);
    EXPECT_STREQ(nodeOf<QVPObjectText>(*screen, label)->getLabel()->getString(), "0") << "updated once when made";
    EXPECT_NE(nodeOf<QVPObjectButtonJoystick>(*screen, joystick), nullptr);
    // The tilt model is the exception: the screen keeps no node for it and passes it to the shared
    // control instead.
    EXPECT_EQ(screen->getObjectNode(tilt), nullptr);
    EXPECT_EQ(QVPObjectAccelerometer::shared()->getModel(), tilt);
    EXPECT_NE(nodeOf<QVPObjectSwipeControl>(*screen, swipe), nullptr);
    EXPECT_NE(nodeOf<QVPObjectMeter>(*screen, meter), nullptr);
    for (const std::shared_ptr<QVModel>& model : std::initializer_list<std::shared_ptr<QVModel>>{image, bar, label})
        EXPECT_EQ(screen->getObjectNode(model)->getParent(), screen->getUiRoot());
}

TEST_F(QVPScreenDisplaysTest, ImagesAndTextsFollowTheScreensTransitionStateAndRestartWithItsIntro) {
    // Both curves are set for state 1, the state the screen is put in below.
    animate(image->attribute<QVAttributeFloat>("Rotation"), 1, 90);
    animate(label->attribute<QVAttributeFloat>("Rotation"), 1, 45);
    TestScreen* screen = show("Menu");
    auto* shownImage = nodeOf<QVPObjectImage>(*screen, image);
    auto* shownText = nodeOf<QVPObjectText>(*screen, label);
    screen->setTransitionState(1);
    // Long enough for the one-second curves to finish, so both nodes rest at their end values.
    frames(90);
    EXPECT_FLOAT_EQ(shownImage->getRotation(), 90);
    EXPECT_FLOAT_EQ(shownText->getLabel()->getRotation(), 45);
    screen->restartIntro();
    EXPECT_FLOAT_EQ(shownImage->getRotation(), 0) << "restarted and updated at once";
    frame();
    // The image is read right after the restart and must be at 0. The text is read a frame later,
    // when its curve may have moved on, so the test asks only that it is below its end value.
    EXPECT_LT(shownText->getLabel()->getRotation(), 45);
}

TEST_F(QVPScreenDisplaysTest, TheScreenTakesItsTouchControlsOffTheDispatcherWhenItGoes) {
    TestScreen* screen = show("Menu");
    cocos2d::CCNode* controls[] = {nodeOf<QVPObjectButtonJoystick>(*screen, joystick),
                                   nodeOf<QVPObjectSwipeControl>(*screen, swipe)};
    // The test's own reference keeps the controls readable after the screen is gone. A count of 1
    // at the end can then only be that reference; 2 would mean that something, such as the
    // dispatcher, still holds the control.
    for (cocos2d::CCNode* control : controls) control->retain();
    screen->removeFromParent();
    frame();
    for (cocos2d::CCNode* control : controls) {
        EXPECT_EQ(control->retainCount(), 1u) << "neither the screen nor the dispatcher holds it";
        control->release();
    }
}

} // namespace
