/*
 * Presses a button and checks what happens around its action: hiding, coins, fading, sounds and
 * its own removal. A test sets attributes on a model, places a button for it with the shared
 * target behind its selector, and then presses it through activate(), a key or a curve. The target
 * records the sender of each action, so the length of that list tells how often the action ran.
 * The list and the live sounds outlast a loop pass, so a looping test that counts them clears them
 * between passes.
 */
#include "ButtonKindFixture.h"
#include "CCSprite.h"
#include "model/QVAnimationCurve.h"

#include <climits>
#include <vector>

namespace {

class QVPObjectButtonPressTest : public ButtonKindFixture {
protected:
    QVPObjectButton* placeTargeted(const std::shared_ptr<QVModelObjectButton>& model) {
        QVPObjectButton* button = place<QVPObjectButton>(model);
        // A button with an interval is not made at each creation, so place may return null, and
        // callers get that null back as the sign that none was due.
        if (button) button->setTarget(&target, menu_selector(ButtonTarget::pressed));
        return button;
    }

    // A curve through the values at seconds 0, 1, 2, ...
    static void animate(QVBaseAttribute* attribute, const std::vector<float>& values) {
        auto* curve = new QVAnimationCurve;
        // addPoint takes the value first and the time second, so the index serves as the second:
        // {0, 1, 0, 0} peaks at second 1 and is back at 0 from second 2.
        for (size_t second = 0; second < values.size(); ++second) curve->addPoint(values[second], second);
        attribute->setAnimations({curve}, 0);
    }

    static unsigned char opacityOf(cocos2d::CCNode* image) {
        return dynamic_cast<cocos2d::CCSprite*>(image)->getOpacity();
    }
};

TEST_F(QVPObjectButtonPressTest, WithAnIntervalOfThreeItIsMadeAtTheSecondFifthAndEighthCreationAndAPressSkipsOne) {
    const auto model = buttonModel();
    model->attribute<QVAttributeFloat>("Interval")->setValue(3);
    // The count starts afresh once the interval is set; the first button then comes at creation 2
    // and the others three apart.
    model->resetInterval();
    std::vector<int> made;
    QVPObjectButton* last = nullptr;
    for (int creation = 1; creation <= 8; ++creation) {
        if (QVPObjectButton* button = placeTargeted(model)) {
            made.push_back(creation);
            last = button;
        }
    }
    EXPECT_EQ(made, (std::vector<int>{2, 5, 8}));

    last->activate();
    EXPECT_FALSE(last->isVisible());
    EXPECT_EQ(target.senders.size(), 1u) << "the press still acts";
    // The last button was creation 8, so 9 and 10 give null and 11, which is 8 + 3, gives a button
    // again.
    EXPECT_EQ(placeTargeted(model), nullptr);
    EXPECT_EQ(placeTargeted(model), nullptr);
    EXPECT_NE(placeTargeted(model), nullptr) << "the next due creation";
}

TEST_F(QVPObjectButtonPressTest, ActiveEffectsChangeTheCurrentWorldsCoinsByTheGainRuleBeforeTheActionRuns) {
    const struct {
        float change;
        int32_t before;
        int32_t current, total, best;
    } cases[] = {
        {5, 0, 5, 5, 5},
        {-5, 3, -2, -2, 3},
        {0.9f, 3, 3, 3, 3},
        {1e30f, 3, INT_MAX, INT_MAX, INT_MAX},
        {-1e30f, 3, INT_MIN + 3, INT_MIN + 3, 3},
        {std::nanf(""), 3, 3, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        QVPScoreRecord<int32_t>& coins = QVPScoreStore::getCurrentWorldScores().coins;
        coins.current = coins.total = coins.best = c.before;
        const auto model = buttonModel();
        model->attribute<QVAttributeBool>("Active Effects")->setValue(true);
        model->attribute<QVAttributeFloat>("Coin Change")->setValue(c.change);
        int32_t coinsAtAction = 0;
        // Reading the store from inside the action proves the order: a change made after the
        // action would leave the old amount here.
        target.onPress = [&coinsAtAction] { coinsAtAction = QVPScoreStore::getCurrentWorldScores().coins.current; };
        placeTargeted(model)->activate();
        EXPECT_EQ(coins.current, c.current);
        EXPECT_EQ(coins.total, c.total);
        EXPECT_EQ(coins.best, c.best);
        EXPECT_EQ(coinsAtAction, c.current);
        // The handler refers to a local of this pass, so it must not outlive it.
        target.onPress = nullptr;
    }
    const auto withoutEffects = buttonModel();
    withoutEffects->attribute<QVAttributeFloat>("Coin Change")->setValue(5);
    placeTargeted(withoutEffects)->activate();
    // The 3 is what the last case left in the store; without "Active Effects" the change of 5 is
    // ignored.
    EXPECT_EQ(QVPScoreStore::getCurrentWorldScores().coins.current, 3);
}

TEST_F(QVPObjectButtonPressTest, AnAutohideDelayFadesItsImagesOutOverTwoSecondsAndZeroNeverDoes) {
    for (float delay : {2.0f, 0.0f}) {
        SCOPED_TRACE(delay);
        const auto model = buttonModel();
        model->attribute<QVAttributeFloat>("Autohide")->setValue(delay);
        QVPObjectButton* button = placeTargeted(model);
        const auto run = [this, button](float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
                button->update(1.0f / 60);
                frame();
            }
        };
        // With a delay of 2 the checks fall at about 1.9 s, before the fade, at 2.9 s, partway
        // through it, and at 4.4 s, after its end at 4 s. With a delay of 0 the images stay at 255
        // throughout.
        run(1.9f);
        EXPECT_EQ(opacityOf(button->getNormalImage()), 255);
        run(1.0f);
        if (delay > 0) {
            EXPECT_GT(opacityOf(button->getNormalImage()), 0);
            EXPECT_LT(opacityOf(button->getNormalImage()), 255) << "fading";
        }
        run(1.5f);
        for (cocos2d::CCNode* image :
             {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()})
            EXPECT_EQ(opacityOf(image), delay > 0 ? 0 : 255);
        button->removeFromParent();
    }
}

TEST_F(QVPObjectButtonPressTest, ATouchEmulationCurveRisingAboveHalfAndFallingBackPressesOnceUnlessDisabled) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        target.senders.clear();
        const auto model = buttonModel();
        model->attribute<QVAttributeSound>("Click Sound")->setValue(sound(1));
        model->attribute<QVAttributeSound>("Release Sound")->setValue(sound(2));
        animate(model->attribute<QVAttributeFloat>("Touch Emulation"), {0, 1, 0, 0});
        QVPObjectButton* button = placeTargeted(model);
        button->setEnabled(enabled);
        std::vector<bool> selectedAt;
        for (int tenth = 0; tenth < 30; ++tenth) {
            button->update(0.1f);
            selectedAt.push_back(button->isSelected());
        }
        EXPECT_EQ(target.senders.size(), enabled ? 1u : 0u);
        // Entry 9 is taken after the tenth update of 0.1, at second 1, where the curve peaks.
        EXPECT_EQ(selectedAt[9], enabled) << "held down at the top of the curve";
        EXPECT_FALSE(selectedAt.back());
        EXPECT_EQ(QVSound::liveSounds().size(), enabled ? 2u : 0u);
        QVSound::stopAll(QVSound::kAllGroups);
        button->removeFromParent();
    }
}

TEST_F(QVPObjectButtonPressTest, AKeyPressWhoseActionTakesTheButtonAwayEndsSafely) {
    QVPObjectButton* button = placeTargeted(buttonModel('K'));
    // The frame drains the autorelease pool, so the references left from creation no longer keep
    // the button alive when its own action removes it.
    frame();
    target.onPress = [button] { button->removeFromParent(); };
    QVPInputController::keyButtonPressed('K', screen);
    QVPInputController::keyButtonReleased('K', screen);
    EXPECT_EQ(target.senders.size(), 1u);
    EXPECT_FALSE(QVPInputController::keyButtonPressed('K', screen)) << "gone with its binding";
}

}  // namespace
