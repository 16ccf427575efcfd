/*
 * Drives an on-screen joystick with touches and a tilt control with accelerometer readings, and
 * checks what reaches one fake character registered with the input controller. The character shows
 * the result in three places: its direction, its target and the shared call log. Relative style
 * sets the direction, while absolute style produces a logged move for the joystick and a target
 * for the tilt control. Both controls must keep values that are not finite away from the
 * character. The accelerometer control and the general settings are shared instances, so the
 * fixture destroys them after each test.
 */
#include "player/screens/QVPObjectManipulator.h"

#include "CCDirector.h"
#include "CCDictionary.h"
#include "CCScene.h"
#include "CCString.h"
#include "TouchFixture.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/objects/QVModelObjectManipulator.h"
#include "player/QVPInputController.h"
#include "player/QVPInputControllerTestFakes.h"

#include <cmath>
#include <string>

namespace {

// Controls steering one fake character through the input controller.
class ManipulatorFixture : public TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        // The character gets a pointer to the fixture's log, which the tests compare and clear
        // between steps.
        character = FakeCharacter::create(&log, "hero");
        QVPInputController::shared()->addCharacter(character);
    }

    static std::shared_ptr<QVModelObjectManipulator> joystickModel(float sensitivity, bool absolute) {
        const auto model = QVModelObjectManipulator::create();
        model->setPosition(cocos2d::CCPoint(300, 200));
        model->attribute<QVAttributeFloat>("Sensitivity")->setValue(sensitivity);
        model->attribute<QVAttributeStringList>("Control Style")->setValue(absolute ? "kControlStyleAbsolute" : "");
        return model;
    }

    QVPObjectButtonJoystick* place(const std::shared_ptr<QVModelObjectManipulator>& model) {
        QVPObjectButtonJoystick* joystick = QVPObjectButtonJoystick::create(model);
        scene->addChild(joystick);
        return joystick;
    }

    // A drag from the joystick's centre (view point (300, 440)) by (dx, dy) in view.
    void drag(float dx, float dy) {
        // View y runs downwards from the top of a 640 high view, so the model's y of 200 is 440
        // here and a negative dy drags upwards. The touch stays down, and a test that needs the
        // release calls end itself.
        begin(300, 440);
        move(300 + dx, 440 + dy);
    }

    CallLog log;
    FakeCharacter* character = nullptr;
};

using QVPObjectButtonJoystickTest = ManipulatorFixture;

TEST_F(QVPObjectButtonJoystickTest, AcceptsTouchesInOneHundredTimesItsScaleCentredOnItElseTheyGoOnBehind) {
    const auto model = joystickModel(10, false);
    // Unequal scales tell the axes apart: the area is 200 wide and 100 high.
    model->setScale(cocos2d::CCPoint(2, 1));
    QVPObjectButtonJoystick* joystick = place(model);
    EXPECT_EQ(joystick->getPosition(), cocos2d::CCPoint(300, 200));
    expectsAreaOfScaleTwoByOneAround(300, 440);
    joystick->removeFromParent();
    EXPECT_FALSE(claims(300, 440)) << "off its screen";
}

TEST_F(QVPObjectButtonJoystickTest, RelativeStyleSteersByTheDragFromTheTouchStartAndReleaseStops) {
    place(joystickModel(10, false));
    // At sensitivity 10 the direction is a tenth of the drag: 30 gives 3, and 20 upwards in the
    // view gives a positive 2.
    drag(30, -20);
    EXPECT_FLOAT_EQ(character->direction.x, 3);
    EXPECT_FLOAT_EQ(character->direction.y, 2);
    end(330, 420);
    EXPECT_EQ(character->direction, cocos2d::CCPointZero);
}

TEST_F(QVPObjectButtonJoystickTest, TheModelsRotationTurnsTheInput) {
    const auto model = joystickModel(10, false);
    model->attribute<QVAttributeFloat>("Rotation")->setValue(90);
    place(model);
    drag(30, 0);
    EXPECT_NEAR(character->direction.x, 0, 1e-5);
    // A quarter turn moves the whole input of 3 onto the y axis. The absolute value leaves the
    // sense of the turn open, and the x check needs a tolerance because the sine and cosine are
    // rounded.
    EXPECT_FLOAT_EQ(std::abs(character->direction.y), 3);
}

TEST_F(QVPObjectButtonJoystickTest, AbsoluteStyleSendsEachMoveAsJoystickInput) {
    place(joystickModel(10, true));
    drag(5, 0);
    // The drag of 5 arrives as 5 at the same sensitivity that would make it 0.5 in relative style.
    // The numbers are formatted with std::to_string, so the log holds six decimals.
    EXPECT_EQ(log, CallLog{"hero move " + std::to_string(5.0f) + " " + std::to_string(0.0f)});
}

TEST_F(QVPObjectButtonJoystickTest, ANotANumberSensitivityActsAsZeroAndNoInputThatIsNotFiniteIsSent) {
    for (bool absolute : {false, true}) {
        SCOPED_TRACE(absolute ? "absolute" : "relative");
        log.clear();
        QVPObjectButtonJoystick* joystick = place(joystickModel(std::nanf(""), absolute));
        EXPECT_FLOAT_EQ(joystick->getSensitivity(), 0);
        drag(30, -20);
        EXPECT_EQ(character->direction, cocos2d::CCPointZero);
        // A zero product is finite, so absolute style still sends it as a move. Relative style
        // shows its zero in the direction instead.
        if (absolute) {
            EXPECT_EQ(log, CallLog{"hero move 0.000000 0.000000"});
        }
        // Ends the touch while the joystick is still on the scene, so that the next joystick
        // starts with a fresh one.
        end(330, 420);
        joystick->removeFromParent();

        // The model keeps an infinite sensitivity as the largest float: a
        // product past it is not sent.
        log.clear();
        joystick = place(joystickModel(INFINITY, absolute));
        drag(30, -20);
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(std::isfinite(character->direction.x) && std::isfinite(character->direction.y));
        end(330, 420);
        joystick->removeFromParent();
    }
}

// The tilt control over a 1136 × 640 landscape design.
class QVPObjectAccelerometerTest : public ManipulatorFixture {
protected:
    void SetUp() override {
        ManipulatorFixture::SetUp();
        settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeSize>("Design Size")->setValue(cocos2d::CCSize(1136, 640));
        setOrientation(QVModelGeneralSettings::OrientationLandscape);
    }
    void TearDown() override {
        // The control goes first, while the settings and the director still exist. The fixture's
        // own shared pointer is dropped before destroyInstance, since it would otherwise keep the
        // settings object alive into the next test.
        QVPObjectAccelerometer::destroyInstance();
        settings.reset();
        QVModelGeneralSettings::destroyInstance();
        ManipulatorFixture::TearDown();
    }

    // Sets the orientation by the attribute's dictionary loading, with the number written as text
    // under its value key.
    void setOrientation(int orientation) const {
        cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
        dictionary->setObject(cocos2d::CCString::createWithFormat("%d", orientation), "value");
        settings->attribute("Orientation")->loadFromDictionary(dictionary);
    }

    static std::shared_ptr<QVModelObjectAccelerometer> tiltModel(const std::string& type, const std::string& axes,
                                                                 float sensitivity, bool absolute) {
        const auto model = QVModelObjectAccelerometer::create();
        model->attribute<QVAttributeStringList>("Control Type")->setValue(type);
        model->attribute<QVAttributeStringList>("Active Axes")->setValue(axes);
        model->attribute<QVAttributeFloat>("Sensitivity")->setValue(sensitivity);
        model->attribute<QVAttributeStringList>("Control Style")->setValue(absolute ? "kControlStyleAbsolute" : "");
        return model;
    }

    // Feeds the reading through the director's accelerometer, so it reaches the control as a
    // delegate call and not directly.
    static void tilt(double x, double y) { cocos2d::CCDirector::sharedDirector()->getAccelerometer()->update(x, y, 0, 0); }

    std::shared_ptr<QVModelGeneralSettings> settings;
};

TEST_F(QVPObjectAccelerometerTest, IsTheAccelerometersDelegateUntilDestroyed) {
    QVPObjectAccelerometer* accelerometer = QVPObjectAccelerometer::shared();
    EXPECT_EQ(QVPObjectAccelerometer::shared(), accelerometer);
    EXPECT_EQ(director()->getAccelerometer()->getDelegate(), accelerometer);
    EXPECT_FLOAT_EQ(accelerometer->getSensitivity(), 0) << "without a model";
    // A reading without a model must pass without effect, which the last check of the direction
    // confirms.
    tilt(1, 1);
    QVPObjectAccelerometer::destroyInstance();
    EXPECT_EQ(director()->getAccelerometer()->getDelegate(), nullptr);
    // A second destroy with no instance left must do nothing.
    QVPObjectAccelerometer::destroyInstance();
    EXPECT_EQ(character->direction, cocos2d::CCPointZero);
}

TEST_F(QVPObjectAccelerometerTest, MovesInTheTiltsDirectionOnTheActiveAxes) {
    // The reading of 0.5 times the sensitivity of 2 gives 1 on an active axis and 0 on the other.
    // With no axis named, both are active.
    const struct {
        const char* axes;
        cocos2d::CCPoint direction;
    } cases[] = {{"kActiveAxeX", {1, 0}}, {"kActiveAxeY", {0, 1}}, {"", {1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axes);
        QVPObjectAccelerometer::shared()->setModel(tiltModel("kControlTypeMove", c.axes, 2, false));
        tilt(0.5, 0.5);
        EXPECT_EQ(character->direction, c.direction);
    }
    QVPObjectAccelerometer::shared()->setModel(nullptr);
    // With the previous model still in use this reading would give (0.5, 0.5), so the unchanged
    // (1, 1) shows that it was ignored.
    tilt(0.25, 0.25);
    EXPECT_EQ(character->direction, cocos2d::CCPoint(1, 1)) << "an empty model does nothing";
}

TEST_F(QVPObjectAccelerometerTest, AbsoluteStyleHoldsTheCharactersAtTheDesignsCentreForALevelDeviceAndAtItsCornerForFullTilt) {
    // The target is the centre plus the tilt's share of half the design: 568 + 1 × 568 = 1136 and
    // 320 + 1 × 320 = 640.
    QVPObjectAccelerometer::shared()->setModel(tiltModel("kControlTypeMove", "", 1, true));
    tilt(0, 0);
    EXPECT_EQ(character->target, cocos2d::CCPoint(568, 320));
    tilt(1, 1);
    EXPECT_EQ(character->target, cocos2d::CCPoint(1136, 640));
}

TEST_F(QVPObjectAccelerometerTest, ANotANumberSensitivityActsAsZeroAndReadingsThatAreNotFiniteAreDropped) {
    QVPObjectAccelerometer::shared()->setModel(tiltModel("kControlTypeMove", "", std::nanf(""), true));
    tilt(1, 1);
    EXPECT_EQ(character->target, cocos2d::CCPoint(568, 320));
    QVPObjectAccelerometer::shared()->setModel(tiltModel("kControlTypeMove", "", std::nanf(""), false));
    // Starts from a direction other than zero, so the check proves that a zero was written and not
    // that nothing happened.
    character->direction = cocos2d::CCPoint(7, 7);
    tilt(1, 1);
    EXPECT_EQ(character->direction, cocos2d::CCPointZero);

    QVPObjectAccelerometer::shared()->setModel(tiltModel("kControlTypeMove", "", 1, false));
    tilt(std::nan(""), 0);
    tilt(INFINITY, 0);
    EXPECT_EQ(character->direction, cocos2d::CCPointZero);
    QVPObjectAccelerometer::shared()->setModel(tiltModel("kControlTypeMove", "", 1, true));
    // This reading is finite as a double but beyond the range of a float. The target must stay at
    // the centre where the first reading of this test put it.
    tilt(0, 1e300);
    EXPECT_EQ(character->target, cocos2d::CCPoint(568, 320));
}

TEST_F(QVPObjectAccelerometerTest, ATiltOfAnotherTypeHoldsTheRotationTowardsItsSideOnlyInLandscape) {
    QVPObjectAccelerometer::shared()->setModel(tiltModel("kControlTypeRotate", "", 1, false));
    // Each reading presses its own side and then releases the opposite one, even if that was not
    // held. The order of the four log entries is part of the check.
    tilt(-0.3, 0);
    tilt(0.3, 0);
    EXPECT_EQ(log, (CallLog{"hero rotate left pressed", "hero rotate right released", "hero rotate right pressed",
                            "hero rotate left released"}));
    log.clear();
    setOrientation(QVModelGeneralSettings::OrientationPortrait);
    tilt(-0.3, 0);
    EXPECT_TRUE(log.empty());
}

} // namespace
