/*
 * Covers the basic life of a button: building its three images from a model, taking its place,
 * binding to a key, pressing, following curves and going away. A press has two halves: the key
 * going down selects the button, and its release deselects it and runs either the selector or the
 * handlers bound to the input controller. The binding belongs to a key and a screen, and must move
 * with the model and vanish with the button. Calls to frame() let the director drain released
 * objects, so checks on reference counts and destroyed buttons come after one.
 */
#include "player/screens/QVPObjectButton.h"

#include "CCAnimate.h"
#include "CCAnimation.h"
#include "CCRepeatForever.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "ObjectButtonFixture.h"
#include "model/QVAnimationCurve.h"
#include "player/QVPInputControllerTestFakes.h"
#include "player/QVPModelHolding.h"

#include <cmath>

namespace {

class QVPObjectButtonTest : public ObjectButtonFixture {
protected:
    // A button made for the model, on the screen.
    QVPObjectButton* place(const std::shared_ptr<QVModelObjectButton>& model) {
        QVPObjectButton* button = QVPObjectButton::create(model, screen);
        screen->addChild(button);
        return button;
    }

    static cocos2d::CCSprite* sprite(cocos2d::CCNode* image) { return dynamic_cast<cocos2d::CCSprite*>(image); }

    static float frameDelay(cocos2d::CCNode* image) {
        // The frame animation is a repeat-forever action around a CCAnimate, found by its tag. An
        // image without such an action gives 0.
        auto* forever = dynamic_cast<cocos2d::CCRepeatForever*>(
            image->getActionByTag(QVBaseModelSpriteContainer::kFrameAnimationTag));
        return forever ? static_cast<cocos2d::CCAnimate*>(forever->getInnerAction())->getAnimation()->getDelayPerUnit()
                       : 0.0f;
    }

    bool shows(cocos2d::CCNode* image, int frame) const {
        // The cast gives null for an image that is missing or not a sprite, and that counts as not
        // showing the frame.
        return sprite(image) && sprite(image)->isFrameDisplayed(frames[frame]->spriteFrame());
    }

    static void pressKey(int key, const QVPInputScreen* on) {
        // Both halves come without a frame between them, so nothing released by the press is
        // drained before the release runs.
        QVPInputController::keyButtonPressed(key, on);
        QVPInputController::keyButtonReleased(key, on);
    }

    // The models of the sounds alive, in the order they started.
    static std::vector<uint32_t> liveSoundIds() {
        std::vector<uint32_t> ids;
        for (const QVSound* live : QVSound::liveSounds()) ids.push_back(live->getModel()->id());
        return ids;
    }

    static void animate(QVBaseAttribute* attribute, int state, float value) {
        auto* curve = new QVAnimationCurve;
        // The curve runs from 0 at second 0 to the value at second 1 and applies to one transition
        // state only.
        curve->addPoint(0, 0);
        curve->addPoint(value, 1);
        attribute->setAnimations({curve}, state);
    }
};

TEST_F(QVPObjectButtonTest, ShowsItsImagePlainTintedWhenSelectedOrTheSelectedImageAtAFifthOfTheSpeed) {
    for (bool withSelectedImage : {false, true}) {
        SCOPED_TRACE(withSelectedImage ? "with a selected image" : "without a selected image");
        const auto model = buttonModel();
        // Container 0 is the button's plain image and container 1 the selected one, so the frame
        // shown tells which source an image came from.
        if (withSelectedImage) model->attribute<QVAttributeSprite>("Image Selected")->setModel(container(1));
        QVPObjectButton* button = place(model);
        frame();

        const cocos2d::ccColor3B white = cocos2d::ccc3(255, 255, 255);
        EXPECT_TRUE(shows(button->getNormalImage(), 0));
        EXPECT_EQ(sprite(button->getNormalImage())->getColor(), white);
        EXPECT_TRUE(shows(button->getSelectedImage(), withSelectedImage ? 1 : 0));
        // The grey tint stands in for a missing selected image; a real one is shown untinted.
        EXPECT_EQ(sprite(button->getSelectedImage())->getColor(), withSelectedImage ? white : cocos2d::ccc3(128, 128, 128));
        // A fifth of the speed is five times the delay per frame. The tinted copy of the normal
        // image keeps the normal delay.
        EXPECT_FLOAT_EQ(frameDelay(button->getSelectedImage()),
                        frameDelay(button->getNormalImage()) * (withSelectedImage ? 5.0f : 1.0f));
        EXPECT_TRUE(shows(button->getDisabledImage(), 0));
        EXPECT_EQ(sprite(button->getDisabledImage())->getColor(), cocos2d::ccc3(60, 60, 60));
        // Only the button holds its images once the frame has drained.
        for (cocos2d::CCNode* image : {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()})
            EXPECT_EQ(image->retainCount(), 1u);
        button->removeFromParent();
    }
}

TEST_F(QVPObjectButtonTest, WithoutAnImageItIsAnInvisibleHundredPointSquareThatStillActs) {
    for (bool brokenImage : {false, true}) {
        SCOPED_TRACE(brokenImage ? "an image without frames" : "no image");
        const auto model = buttonModel();
        // An image container without frames must end in the same fallback as no image at all.
        model->setImage(brokenImage ? QVModelSpriteContainer::create() : nullptr);
        QVPObjectButton* button = place(model);
        button->setTarget(&target, menu_selector(ButtonTarget::pressed));
        frame();

        EXPECT_EQ(button->getContentSize(), cocos2d::CCSize(100, 100));
        EXPECT_EQ(button->getSelectedImage(), nullptr);
        EXPECT_EQ(button->getDisabledImage(), nullptr);
        EXPECT_EQ(button->getNormalImage()->retainCount(), 1u);
        button->activate();
        // The target keeps the senders of both passes, so only the last entry belongs to this
        // button.
        EXPECT_EQ(target.senders.back(), button);
    }
    EXPECT_EQ(QVPObjectButton::create(nullptr, screen), nullptr);
}

TEST_F(QVPObjectButtonTest, HoldsItsModelForTheNodeAndIsPlacedAtItsFirstPlacement) {
    const auto model = buttonModel();
    model->setPosition(cocos2d::CCPoint(30, 40));
    model->setScale(cocos2d::CCPoint(2, 3));
    model->attribute<QVAttributeFloat>("Rotation")->setValue(45);
    QVPObjectButton* button = place(model);

    EXPECT_EQ(button->getModel(), model);
    // The node's user object holds the model, so code that knows only the node can still reach it.
    auto* holder = dynamic_cast<QVPModelHolding*>(button->getUserObject());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getHeldModel(), model);
    EXPECT_EQ(button->getPosition(), cocos2d::CCPoint(30, 40));
    EXPECT_EQ(button->getScaleX(), 2);
    EXPECT_EQ(button->getScaleY(), 3);
    EXPECT_EQ(button->getRotation(), 45);
    EXPECT_EQ(button->getScreen(), screen);
    EXPECT_EQ(button->getInputScreen(), screen);

    // Taking the model away must also drop the holder, or the node would keep the old model.
    button->setModel(nullptr);
    EXPECT_EQ(button->getUserObject(), nullptr);
    // A button made straight from sprites is given no screen, so it reports null.
    EXPECT_EQ(QVPObjectButton::createWithSprites(nullptr, nullptr, nullptr)->getScreen(), nullptr);
}

TEST_F(QVPObjectButtonTest, IsBoundToItsKeyUnlessTheKeyIsMinusOneOrZero) {
    for (int key : {-1, 0, int{'K'}}) {
        SCOPED_TRACE(key);
        place(buttonModel(key));
        // Both -1 and 0 mean no key, so a lookup under those numbers must find nothing either.
        EXPECT_EQ(QVPInputController::hasKeyButton(key, screen), key == 'K');
    }
}

TEST_F(QVPObjectButtonTest, ANewModelMovesTheBindingToItsKeyAndTheButtonUnbindsWhenItGoes) {
    const auto model = buttonModel('K');
    QVPObjectButton* button = place(model);
    // The old model's key changes after the binding was made. Unbinding must therefore go by the
    // key that was bound, 'K'; asking the model would give 'M' and leave 'K' bound.
    model->attribute<QVAttributeKey>("Keyboard Key")->setValue('M');
    button->setModel(buttonModel('L'));
    EXPECT_FALSE(QVPInputController::hasKeyButton('K', screen));
    EXPECT_TRUE(QVPInputController::hasKeyButton('L', screen));
    // The second model has the same key. If the first binding stayed beside the new one, the press
    // below would reach the target twice.
    button->setModel(buttonModel('L'));
    button->setTarget(&target, menu_selector(ButtonTarget::pressed));
    pressKey('L', screen);
    EXPECT_EQ(target.senders.size(), 1u) << "bound once";

    button->removeFromParent();
    // The frame lets the removed button be destroyed, which has to take its binding along.
    frame();
    // A stale binding would reach the destroyed button here.
    EXPECT_FALSE(QVPInputController::keyButtonPressed('L', screen));
    EXPECT_FALSE(QVPInputController::keyButtonPressed('K', screen));
}

TEST_F(QVPObjectButtonTest, ItsKeyPressesAndReleasesItWithItsSoundsAndRunsItsSelector) {
    const auto model = buttonModel('K');
    model->attribute<QVAttributeSound>("Click Sound")->setValue(sound(1));
    model->attribute<QVAttributeSound>("Release Sound")->setValue(sound(2));
    QVPObjectButton* button = place(model);
    button->setTarget(&target, menu_selector(ButtonTarget::pressed));

    QVPInputController::keyButtonPressed('K', screen);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(liveSoundIds(), std::vector<uint32_t>{1});
    // Going down only selects the button and plays the click sound; the selector waits for the
    // release.
    EXPECT_TRUE(target.senders.empty());
    QVPInputController::keyButtonReleased('K', screen);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(liveSoundIds(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(target.senders, std::vector<cocos2d::CCObject*>{button});

    // The sounds of the first press are still alive and would hide whether the disabled button
    // adds any.
    QVSound::stopAll(QVSound::kAllGroups);
    button->setEnabled(false);
    pressKey('K', screen);
    // Calling selected() and activate() directly checks that the button refuses by itself, not
    // just when reached through its key.
    button->selected();
    button->activate();
    EXPECT_FALSE(button->isSelected());
    EXPECT_TRUE(QVSound::liveSounds().empty()) << "a disabled button is silent";
    EXPECT_EQ(target.senders.size(), 1u);
}

TEST_F(QVPObjectButtonTest, BoundToTheInputControllerItReportsToTheControllerOfThatMomentAndRunsNoSelector) {
    CallLog log;
    QVPObjectButton* button = place(buttonModel('K'));
    button->setTarget(&target, menu_selector(ButtonTarget::pressed));
    // The handlers are member functions without an object, so the controller is looked up at the
    // time of the press. Binding them also takes the place of the selector set just before.
    button->bindToInputController(&QVPInputController::jumpButtonPressed, &QVPInputController::jumpButtonReleased);
    // The controller of the binding's time goes; the next one gets the press.
    QVPInputController::shared();
    QVPInputController::destroyInstance();
    QVPInputController::shared()->addCharacter(FakeCharacter::create(&log, "hero"));

    pressKey('K', screen);
    EXPECT_EQ(log, (CallLog{"hero jump pressed", "hero jump released"}));
    EXPECT_TRUE(target.senders.empty());

    button->setTarget(&target, menu_selector(ButtonTarget::pressed));
    pressKey('K', screen);
    // The log still has the two entries of the earlier press, while the target now has its first
    // sender.
    EXPECT_EQ(log.size(), 2u) << "setTarget drops the controller's handlers";
    EXPECT_EQ(target.senders.size(), 1u);
}

TEST_F(QVPObjectButtonTest, FollowsTheCurvesOfItsTransitionStateAndShowsANotANumberOpacityAsNone) {
    const auto model = buttonModel();
    model->setPosition(cocos2d::CCPoint(10, 10));
    animate(model->attribute<QVAttributeFloat>("Rotation"), 1, 90);
    animate(model->attribute<QVAttributeFloat>("Opacity"), 1, -0.5f);
    // State 2 has an opacity curve only, so its rotation and position fall back to the model's
    // values.
    animate(model->attribute<QVAttributeFloat>("Opacity"), 2, std::nanf(""));
    auto* position = model->attribute<QVAttributePoint>("Position");
    auto* x = new QVAnimationCurve;
    x->addPoint(0, 0);
    x->addPoint(20, 1);
    // The second curve, for y, has no points and adds nothing.
    position->setAnimations({x, new QVAnimationCurve}, 1);
    QVPObjectButton* button = place(model);

    const struct {
        int state;
        float rotation;
        cocos2d::CCPoint position;
        unsigned char opacity;
    } cases[] = {{0, 0, {10, 10}, 255}, {1, 90, {30, 10}, 127}, {2, 0, {10, 10}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The button is used for all three states, so its clock must go back to 0 before each one.
        button->resetTimer();
        button->setTransitionState(c.state);
        button->update(0.5f);
        // The clock is now at 1.5 s, past the last point at 1 s, where a curve keeps its final
        // value.
        button->update(1.0f);
        EXPECT_FLOAT_EQ(button->getRotation(), c.rotation);
        EXPECT_EQ(button->getPosition(), c.position);
        for (cocos2d::CCNode* image : {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()})
            EXPECT_EQ(sprite(image)->getOpacity(), c.opacity);
    }
    button->resetTimer();
    button->setTransitionState(1);
    // At time 0 the rotation curve is back at its first value, 0, and no longer at the 90 it
    // reached before.
    button->update(0);
    EXPECT_FLOAT_EQ(button->getRotation(), 0) << "the curves start again";
}

TEST_F(QVPObjectButtonTest, AButtonMayReplaceItsOwnSceneTwiceInOneFrame) {
    QVPObjectButton* button = place(buttonModel('K'));
    button->setTarget(&target, menu_selector(ButtonTarget::pressed));
    cocos2d::CCScene* next = nullptr;
    target.onPress = [&next] {
        next = cocos2d::CCScene::create();
        next->addChild(KeyedScreen::create());
        director()->replaceScene(next);
    };
    pressKey('K', screen);
    // The director swaps scenes at a frame, so the old button still takes the second press. That
    // press replaces a scene which never ran, and next ends up as the second one.
    pressKey('K', screen);
    EXPECT_EQ(target.senders.size(), 2u);
    frame();
    frame();
    ASSERT_EQ(director()->getRunningScene(), next);
    // The old screen's button is gone with its binding.
    EXPECT_FALSE(QVPInputController::keyButtonPressed('K', QVPInputScreen::getTopScreen()));
}

}  // namespace
