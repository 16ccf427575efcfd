/*
 * Checks that a screen can be closed or replaced from within its own button press. The tests
 * mainly set the action that a press runs, activate a button or send key events, then let frames
 * pass and look at which screen is left or how often the action ran.
 */
#include "support/screens/ScreenHarness.h"

namespace {

// Each case at both close-frame counts: acting within the press, and from
// the scheduler once the exit transition ends.
class QVPScreenLifetimeTest : public ScreenHarness, public testing::WithParamInterface<int> {
protected:
    // The models are finished before any screen is shown, because the screen builds its buttons
    // from them.
    void SetUp() override {
        ScreenHarness::SetUp();
        for (const char* key : {"Menu", "Dialog", "Next"})
            screenModel(key)->attribute<QVAttributeInt>("Close Animation Frames")->setValue(GetParam());
        addButton(*screenModel("Menu"), "Go");
        addButton(*screenModel("Dialog"), "Close");
    }

    // Enough frames for any exit transition here.
    void settle() { frames(GetParam() * 2 + 2); }
};

TEST_P(QVPScreenLifetimeTest, AnOverlayClosesItselfFromItsOwnButton) {
    TestScreen* screen = show("Menu");
    TestScreen* overlay = TestScreen::create("Dialog");
    overlay->onLink = [](TestScreen& self, const auto&) { self.closeScreen(); };
    screen->showOverlayScreen(overlay);
    frame();
    overlay->getButtonForAction("Close")->activate();
    // With 3 close frames this runs 3 * 2 + 2 = 8 frames, with 0 it runs 2.
    settle();
    EXPECT_EQ(QVPScreen::getTopScreen(), screen);
    EXPECT_TRUE(screen->getUiRoot()->isVisible());
    EXPECT_EQ(screen->getChildrenCount(), 1u) << "the interface root alone";
}

TEST_P(QVPScreenLifetimeTest, AButtonReplacesItsScene) {
    TestScreen* screen = show("Menu");
    screen->onLink = [](TestScreen& self, const auto&) { self.replaceScene(sceneOf("Next")); };
    frame();
    screen->getButtonForAction("Go")->activate();
    settle();
    ASSERT_NE(QVPScreen::getCurrentScreen(), nullptr);
    EXPECT_EQ(QVPScreen::getCurrentScreen()->screenModel()->getKey(), "Next");
    frames(2);
}

TEST_P(QVPScreenLifetimeTest, TwoPressesInOneFrameSwitchOnce) {
    TestScreen* screen = show("Menu");
    int switches = 0;
    screen->onLink = [&switches](TestScreen& self, const auto&) {
        ++switches;
        self.replaceScene(sceneOf("Next"));
    };
    frame();
    QVPObjectButton* button = screen->getButtonForAction("Go");
    button->activate();
    button->activate();
    // Either state will do. With 0 close frames the action has already run and the screen is
    // leaving; with 3 the exit transition is still playing and the action waits for its end.
    EXPECT_TRUE(screen->isLeaving() || screen->getTransitionState() == QVPScreen::kExit);
    settle();
    EXPECT_EQ(switches, 1);
}

TEST_P(QVPScreenLifetimeTest, TwoKeyReleasesInOneBatchSwitchOnce) {
    constexpr int kKeyReturnless = 0x42;
    const auto model = screenModel("Keyed");
    model->attribute<QVAttributeInt>("Close Animation Frames")->setValue(GetParam());
    addButton(*model, "Go")->attribute<QVAttributeKey>("Keyboard Key")->setValue(kKeyReturnless);
    TestScreen* screen = show("Keyed");
    int switches = 0;
    screen->onLink = [&switches](TestScreen& self, const auto&) {
        ++switches;
        self.replaceScene(sceneOf("Next"));
    };
    frame();
    for (int i = 0; i < 2; ++i) {
        // The top screen is asked for again before each event, because the first release may
        // already have changed it. No frame runs between the two pairs.
        QVPInputController::keyButtonPressed(kKeyReturnless, QVPInputScreen::getTopScreen());
        QVPInputController::keyButtonReleased(kKeyReturnless, QVPInputScreen::getTopScreen());
    }
    settle();
    EXPECT_EQ(switches, 1);
}

TEST_P(QVPScreenLifetimeTest, ALeavingScreenIgnoresNavigationAndStartsNoAction) {
    TestScreen* screen = show("Menu");
    frame();
    screen->replaceScene(sceneOf("Next"));
    // On a screen that stays, the first key highlights the first button and the press activates
    // it, so an unselected button and no links show that both calls were ignored.
    screen->hilightButton(12);
    screen->pressHilightButton();
    EXPECT_FALSE(screen->getButtonForAction("Go")->isSelected());
    bool ran = false;
    screen->runAfterTransition([&ran] { ran = true; });
    EXPECT_TRUE(screen->links.empty());
    settle();
    EXPECT_FALSE(ran) << "the screen is gone with its scene";
}

INSTANTIATE_TEST_SUITE_P(CloseFrames, QVPScreenLifetimeTest, testing::Values(0, 3));

}  // namespace
