/*
 * Checks the powerup button outside a world: its unit count, its refill countdown, when it is
 * enabled and when it acts. Units and refill timers belong to the shared settings controller,
 * keyed by the powerup's id, and the button shows them when it is made and again on update(). Time
 * comes from a clock that reads a member of the fixture, so a test moves it by adding seconds.
 * Units have to be set before the button is placed, because its first state is taken from them.
 */
#include "ButtonKindFixture.h"
#include "CCLabelBMFont.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/game/QVModelFont.h"
#include "model/objects/QVModelObjectButtonPowerup.h"
#include "player/screens/QVPObjectButtonPowerup.h"

#include <cmath>

namespace {

// Powerup buttons without an image (100 x 100) for a stored powerup, the
// refill timers on a clock the test moves.
class QVPObjectButtonPowerupTest : public ButtonKindFixture {
protected:
    void SetUp() override {
        ButtonKindFixture::SetUp();
        // The labels are made from this font, so its file has to exist before a button is placed.
        folder.writeFont(font->fontPath());
        QVPSettingsController::setClock([this] { return now; });
    }
    void TearDown() override {
        // The clock's lambda captures this fixture, so it must not stay behind in the static
        // setting.
        QVPSettingsController::setClock(nullptr);
        ButtonKindFixture::TearDown();
    }

    // The image container is null on purpose, which gives the button its plain size. A refill time
    // of 0 means no timer and no countdown label, and maxRefill is the number of units at which
    // refilling stops.
    std::shared_ptr<QVModelObjectButtonPowerup> powerupModel(float refillMinutes = 0, float maxRefill = 3) const {
        const auto model = kindModel<QVModelObjectButtonPowerup>(nullptr);
        model->attribute<QVAttributeStringList>("Powerup Selection")->setValue(std::to_string(powerup->id()));
        model->attribute<QVAttributeFloat>("Refill Timeout")->setValue(refillMinutes);
        model->attribute<QVAttributeFloat>("Max Refill")->setValue(maxRefill);
        return model;
    }

    QVPObjectButtonPowerup* placePowerup(const std::shared_ptr<QVModelObjectButtonPowerup>& model) {
        return place<QVPObjectButtonPowerup>(model);
    }

    static void setUnits(const std::shared_ptr<QVModelAssetPowerup>& powerup, int units) {
        QVPSettingsController::shared()->setInventoryCount(powerup, units);
    }

    // A missing label reads as "none", so that tests can compare it like any other text.
    static std::string textOf(const cocos2d::CCLabelBMFont* label) { return label ? label->getString() : "none"; }

    // In seconds: adding 1 takes one second off a countdown.
    int64_t now = 1000000;
    std::shared_ptr<QVModelFont> font = controller.createModel<QVModelFont>();
    std::shared_ptr<QVModelAssetPowerup> powerup = controller.createModel<QVModelAssetPowerup>();
};

TEST_F(QVPObjectButtonPowerupTest, ShowsItsUnitsAndCountdownAboveTheCentreLoweredByTheVerticalSpacing) {
    setUnits(powerup, 2);
    QVPObjectButtonPowerup* button = placePowerup(powerupModel(5));
    ASSERT_NE(button->getCountLabel(), nullptr);
    ASSERT_NE(button->getCountdownLabel(), nullptr);
    // Both labels are centred at x 50 on a button 100 wide, with the countdown 30 higher than the
    // count.
    EXPECT_EQ(button->getCountLabel()->getPosition(), cocos2d::CCPoint(50, -50));
    EXPECT_EQ(button->getCountdownLabel()->getPosition(), cocos2d::CCPoint(50, -20));
    EXPECT_EQ(button->getCountLabel()->getAnchorPoint(), cocos2d::CCPoint(0.5f, 0));
    EXPECT_FLOAT_EQ(button->getCountLabel()->getScale(), 0.5f);
    EXPECT_EQ(textOf(button->getCountLabel()), "2");
    EXPECT_EQ(button->getPowerupModel(), powerup);
}

TEST_F(QVPObjectButtonPowerupTest, AnEmptyInventoryDisablesItUnlessItsUseIsUnlimitedWhichHasNoCount) {
    for (bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited ? "unlimited" : "limited");
        setUnits(powerup, 0);
        const auto model = powerupModel();
        model->attribute<QVAttributeBool>("Unlimited Use")->setValue(unlimited);
        QVPObjectButtonPowerup* button = placePowerup(model);
        // With 0 units only the unlimited button is usable, and it has no count label at all.
        EXPECT_EQ(button->isEnabled(), unlimited);
        EXPECT_EQ(button->getCountLabel() == nullptr, unlimited);
        setUnits(powerup, 1);
        button->update(0);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->getCountdownLabel(), nullptr) << "no refill time";
    }
}

TEST_F(QVPObjectButtonPowerupTest, CountsDownToTheNextRefilledUnitAndHidesTheCountdownOnceFull) {
    setUnits(powerup, 2);
    QVPObjectButtonPowerup* button = placePowerup(powerupModel(5, 3));
    // The timer of 5 minutes started when the button was placed with 2 of 3 units, so one second
    // later 299 seconds are left.
    now += 1;
    button->update(0);
    EXPECT_TRUE(button->getCountdownLabel()->isVisible());
    EXPECT_EQ(textOf(button->getCountdownLabel()), "00:04:59");
    // Now 301 seconds have passed. The countdown stops at zero instead of going negative, and the
    // third unit arrives only with the settings controller's own update.
    now += 300;
    button->update(0);
    EXPECT_EQ(textOf(button->getCountdownLabel()), "00:00:00") << "overdue until the refill tick";
    QVPSettingsController::shared()->update(1);
    button->update(0);
    EXPECT_FALSE(button->getCountdownLabel()->isVisible());
}

TEST_F(QVPObjectButtonPowerupTest, RefillTimeoutsOfAPackageStartATimerOnlyWhenAtLeastAMinute) {
    // Below one minute, negative or not a number gives no timer. Parts of a minute are dropped, so
    // 2.9 counts as 2. The huge value is held at 2147483647 seconds, the largest signed 32-bit
    // number: 596523 hours, 14 minutes and 7 seconds.
    const struct {
        float minutes;
        bool countdown;
        const char* shown;
    } cases[] = {{std::nanf(""), false, "none"}, {-5, false, "none"}, {0.5f, false, "none"},
                 {1e9f, true, "596523:14:07"},   {2.9f, true, "00:02:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        // All rows use the same powerup id, so a timer left by one row would show up in the next.
        QVPSettingsController::destroyInstance();
        setUnits(powerup, 0);
        QVPObjectButtonPowerup* button = placePowerup(powerupModel(c.minutes));
        EXPECT_EQ(button->getCountdownLabel() != nullptr, c.countdown);
        EXPECT_EQ(textOf(button->getCountdownLabel()), c.shown);
        EXPECT_EQ(QVPSettingsController::shared()->getRefillTimeLeft(powerup->id()) > 0, c.countdown);
        button->removeFromParent();
    }
}

TEST_F(QVPObjectButtonPowerupTest, WithForceActionOnPressItActsAsItGoesDownAndNotAgainOnRelease) {
    for (bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "on release");
        target.senders.clear();
        setUnits(powerup, 1);
        const auto model = powerupModel();
        model->attribute<QVAttributeBool>("Force Action on Press")->setValue(force);
        QVPObjectButtonPowerup* button = placePowerup(model);
        button->setTarget(&target, menu_selector(ButtonTarget::pressed));
        button->selected();
        // Forced, the one call comes with selected(); otherwise it comes with activate(). The
        // total after the release is 1 either way.
        EXPECT_EQ(target.senders.size(), force ? 1u : 0u);
        button->unselected();
        button->activate();
        EXPECT_EQ(target.senders.size(), 1u);
    }
}

TEST_F(QVPObjectButtonPowerupTest, APressOutsideAWorldGrantsNothingAndStartsTheRefill) {
    setUnits(powerup, 3);
    const auto model = powerupModel(5, 3);
    model->attribute<QVAttributeKey>("Keyboard Key")->setValue('U');
    ASSERT_NE(placePowerup(model), nullptr);
    EXPECT_EQ(QVPSettingsController::shared()->getRefillTimeLeft(powerup->id()), 0) << "full";
    // One unit below the maximum of 3, so the press has something to refill. The count stays at 2
    // since nothing was granted, and the timer runs for 5 minutes, or 300 seconds.
    setUnits(powerup, 2);
    QVPInputController::keyButtonPressed('U', screen);
    QVPInputController::keyButtonReleased('U', screen);
    EXPECT_EQ(QVPSettingsController::shared()->getInventoryCount(powerup), 2);
    EXPECT_EQ(QVPSettingsController::shared()->getRefillTimeLeft(powerup->id()), 300);
    // The sender here is no powerup button; the call must cope with that and return.
    screen->powerupButtonPressed(&target);
}

TEST_F(QVPObjectButtonPowerupTest, ASelectionNamingNoPowerupShowsNoCountAndDisablesNothing) {
    // One selection is no number, one is negative and one is an id that no model has. The count
    // then reads "0", yet the button stays enabled, because there is no powerup whose units have
    // run out.
    for (const char* selection : {"abc", "-1", "999"}) {
        SCOPED_TRACE(selection);
        const auto model = powerupModel(5);
        model->attribute<QVAttributeStringList>("Powerup Selection")->setValue(selection);
        QVPObjectButtonPowerup* button = placePowerup(model);
        EXPECT_EQ(button->getPowerupModel(), nullptr);
        EXPECT_EQ(textOf(button->getCountLabel()), "0");
        EXPECT_TRUE(button->isEnabled());
        screen->powerupButtonPressed(button);
    }
    const auto other = powerupModel();
    // This id exists but belongs to a font, so finding a model is not enough: its class has to fit
    // as well.
    other->attribute<QVAttributeStringList>("Powerup Selection")->setValue(std::to_string(font->id()));
    EXPECT_EQ(placePowerup(other)->getPowerupModel(), nullptr) << "a model of another class";
}

}  // namespace
