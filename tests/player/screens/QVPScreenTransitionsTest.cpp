/*
 * Drives a screen through its intro, shown and exit states and checks when each change happens.
 * The tests write frame counts into the model, show the screen, tick it and read back the state,
 * the timer and the links it followed. Model frames last 1/30 s and ticks 1/60 s, so one model
 * frame takes two ticks. The last two tests check that muted screens and hidden objects are left
 * out of view.
 */
#include "support/screens/ScreenHarness.h"

#include <gmock/gmock.h>

namespace {

class QVPScreenTransitionsTest : public ScreenHarness {
protected:
    void setFrames(int open, bool idleLoop, int idle, int close) {
        model->attribute<QVAttributeInt>("Open Animation Frames")->setValue(open);
        model->attribute<QVAttributeBool>("Idle Animation Loop")->setValue(idleLoop);
        model->attribute<QVAttributeInt>("Idle Animation Frames")->setValue(idle);
        model->attribute<QVAttributeInt>("Close Animation Frames")->setValue(close);
    }

    // Gives null when the model has no node or its node is of another class. The callers use the
    // result unchecked, so the button has to be on the screen.
    QVPObjectButton* buttonOf(TestScreen* screen, const std::shared_ptr<QVModelObjectButton>& button) {
        return dynamic_cast<QVPObjectButton*>(screen->getObjectNode(button));
    }

    const std::shared_ptr<QVModelScreen> model = screenModel("Menu");
};

TEST_F(QVPScreenTransitionsTest, TheStateFollowsTheOpenAndIdleFrames) {
    // With 3 open frames the intro lasts 0.1 s, or six ticks. After five the state is still kIntro
    // at 5/60; the sixth enters kShown and sets the timer to zero, so after seven it reads 1/60.
    const struct {
        int open;
        bool idleLoop;
        int idle;
        int frames;
        int state;
        float timer;
    } rows[] = {
        {0, false, 0, 1, QVPScreen::kShown, 0},          // open 0: the first update shows
        {0, false, 0, 3, QVPScreen::kShown, 2.0f / 60},  // shown: the timer runs on
        {3, false, 0, 5, QVPScreen::kIntro, 5.0f / 60},  // 0.1 s not yet reached
        {3, false, 0, 7, QVPScreen::kShown, 1.0f / 60},
        {0, true, 0, 4, QVPScreen::kShown, 0},           // idle 0: restarts every frame
        {0, true, 40, 4, QVPScreen::kShown, 3.0f / 60},
        {-5, false, 0, 1, QVPScreen::kShown, 0},         // negative frames act at once
    };
    for (const auto& row : rows) {
        setFrames(row.open, row.idleLoop, row.idle, 0);
        TestScreen* screen = show("Menu");
        ASSERT_NE(screen, nullptr);
        // Even with no open frames the state is kIntro until the first tick.
        EXPECT_EQ(screen->getTransitionState(), QVPScreen::kIntro);
        frames(row.frames);
        EXPECT_EQ(screen->getTransitionState(), row.state) << "open " << row.open << ", " << row.frames << " frames";
        EXPECT_NEAR(screen->getTransitionTimer(), row.timer, 1e-5) << "open " << row.open << ", " << row.frames << " frames";
        // The old screen is taken out and one tick run before the next row changes the counts, so
        // each row measures a single new screen.
        screen->removeFromParent();
        frame();
    }
}

TEST_F(QVPScreenTransitionsTest, CloseZeroFollowsTheLinkWithinThePress) {
    setFrames(0, false, 0, 0);
    const auto link = addButton(*model, "Options");
    TestScreen* screen = show("Menu");
    frame();
    buttonOf(screen, link)->activate();
    // No tick runs after the press, so the link must have been followed inside activate, without
    // passing through kExit.
    ASSERT_EQ(screen->links.size(), 1u);
    EXPECT_EQ(screen->links[0], link);
    EXPECT_EQ(screen->getTransitionState(), QVPScreen::kShown);
    EXPECT_FALSE(screen->hasStoredAction());
}

TEST_F(QVPScreenTransitionsTest, TheExitStateIgnoresPressesUntilTheCloseFramesHavePassed) {
    setFrames(0, false, 0, 3);
    const auto link = addButton(*model, "Options");
    const auto other = addButton(*model, "Credits", cocos2d::CCPoint(0, 200));
    TestScreen* screen = show("Menu");
    frame();
    buttonOf(screen, link)->activate();
    EXPECT_EQ(screen->getTransitionState(), QVPScreen::kExit);
    // Both presses come during kExit, one from another button and one from the same. Neither may
    // replace the stored link or add a second one.
    buttonOf(screen, other)->activate();
    buttonOf(screen, link)->activate();
    EXPECT_TRUE(screen->links.empty()) << "nothing runs before the exit time";
    // Five ticks are 0.083 s, short of the 0.1 s close time; two more make 0.117 s and pass it.
    frames(5);
    EXPECT_TRUE(screen->links.empty()) << "3 frames at 30 per second: 0.1 s";
    frames(2);
    ASSERT_EQ(screen->links.size(), 1u);
    EXPECT_EQ(screen->links[0], link) << "the first press alone is followed";
    EXPECT_FALSE(screen->hasStoredAction());
    // Further ticks must not follow the stored link again.
    frames(10);
    EXPECT_EQ(screen->links.size(), 1u);
}

TEST_F(QVPScreenTransitionsTest, AMutedScreenIsInvisibleAfterInit) {
    model->attribute<QVAttributeBool>("Muted")->setValue(true);
    EXPECT_FALSE(show("Menu")->isVisible());
    model->attribute<QVAttributeBool>("Muted")->setValue(false);
    // Creating the screen is enough here, since visibility is settled in init and needs no running
    // scene.
    EXPECT_TRUE(TestScreen::create("Menu")->isVisible());
}

TEST_F(QVPScreenTransitionsTest, AHiddenObjectGetsNoNodeAndNoHighlight) {
    // The hidden button comes first in the model, so the single entry and the highlight on the
    // other button show that it was skipped.
    const auto hidden = addButton(*model, "Hidden", cocos2d::CCPoint(0, 50));
    hidden->attribute<QVAttributeBool>("Hidden")->setValue(true);
    const auto shown = addButton(*model, "Shown", cocos2d::CCPoint(0, 0));
    TestScreen* screen = show("Menu");
    EXPECT_EQ(screen->getObjectNode(hidden), nullptr);
    ASSERT_EQ(screen->getObjectEntries().size(), 1u);
    EXPECT_EQ(screen->getButtonForAction("Hidden"), nullptr);
    screen->hilightButton(12);
    EXPECT_TRUE(buttonOf(screen, shown)->isSelected());
    EXPECT_EQ(screen->getUiRoot()->getChildrenCount(), 1u);
}

}  // namespace
