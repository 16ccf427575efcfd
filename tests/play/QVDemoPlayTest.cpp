/*
 * Plays the demo in one session from loading to Exit and checks the screen, the highlight and the
 * music as inputs arrive. The table in the test runs the fixture's methods in order inside a
 * single play() call, and each starts from the screen and highlight that the one before it left.
 * Moving or dropping a step can therefore break the later ones. Once the loop has ended, the exit
 * status and the last words of the output are checked.
 */
#include "play/DemoPlayer.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The demo played to its end in one run of the player, as a player would:
// the keyboard, the mouse and a gamepad on the menus, then Exit.
class QVDemoPlayTest : public DemoPlayer {
public:
    void loadsIntoTheMainMenuWithMusic() {
        ASSERT_TRUE(runUntil([&] { return delegate.isLoadingFinished(); }, kLoadGuard)) << "loading hangs";
        ASSERT_TRUE(runUntil([&] { return shownScreen() == kMainMenu; })) << shownScreen();
        EXPECT_TRUE(isMusicPlaying());
        settle();
    }

    // From no highlight the down arrow lands on Credits, and up from there on Options, which the
    // next step opens with Return.
    void arrowsMoveTheHighlight() {
        EXPECT_EQ(highlightedButton(), "");
        tapKey(SDL_SCANCODE_DOWN);
        EXPECT_EQ(highlightedButton(), "Credits");
        tapKey(SDL_SCANCODE_UP);
        EXPECT_EQ(highlightedButton(), "Options");
        EXPECT_EQ(shownScreen(), kMainMenu);
    }

    // The menu closes over its 10 close frames (at 30 a second) before the options show.
    void returnOpensTheOptionsAfterTheCloseFrames() {
        // Taken before the tap, so that the tap's own time counts too. Ten frames at 30 a second
        // are 0.333 seconds, and the slack of 0.02 lowers the bound to about 0.313.
        const double pressed = secondsPlayed();
        tapKey(SDL_SCANCODE_RETURN);
        EXPECT_EQ(shownScreen(), kMainMenu);
        ASSERT_TRUE(runUntil([&] { return shownScreen() == "Options"; })) << shownScreen();
        EXPECT_GE(secondsPlayed() - pressed, 10.0 / 30 - 0.02);
        settle();
    }

    void escapeGoesBackOneScreen() {
        tapKey(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(runUntil([&] { return shownScreen() != "Options"; }));
        EXPECT_EQ(shownScreen(), kMainMenu);
        settle();
        // Looked at again after settling, to catch an Escape that carries on past the main menu.
        EXPECT_EQ(shownScreen(), kMainMenu);
    }

    void theGamepadDoesNothingOnMenus() {
        for (SDL_GameControllerButton button :
             {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_A,
              SDL_CONTROLLER_BUTTON_BACK}) {
            SCOPED_TRACE(SDL_GameControllerGetStringForButton(button));
            tapPadButton(button);
            settle();
            // This relies on the highlight being empty again after the return from the options.
            EXPECT_EQ(highlightedButton(), "");
            EXPECT_EQ(shownScreen(), kMainMenu);
        }
    }

    void aClickAndAButtonsKeyOpenTheirScreens() {
        clickButton("Credits");
        ASSERT_TRUE(runUntil([&] { return shownScreen() == "Credits"; })) << shownScreen();
        settle();
        tapKey(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(runUntil([&] { return shownScreen() == kMainMenu; })) << shownScreen();
        settle();
        tapKey(SDL_SCANCODE_O);
        ASSERT_TRUE(runUntil([&] { return shownScreen() == "Options"; })) << shownScreen();
        settle();
        tapKey(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(runUntil([&] { return shownScreen() == kMainMenu; })) << shownScreen();
        settle();
    }

    // A muted button shows its selected look, which the arrows take as the highlight.
    void muteMusicStopsTheMusic() {
        EXPECT_TRUE(isMusicPlaying());
        clickButton("Mute Music");
        settle();
        EXPECT_FALSE(isMusicPlaying());
        EXPECT_EQ(highlightedButton(), "Mute Music");
    }

    void exitByTheKeyboardEndsTheLoop() {
        // Down reaches Exit from the highlight that muteMusicStopsTheMusic() left on Mute Music;
        // from no highlight it would land on Credits.
        tapKey(SDL_SCANCODE_DOWN);
        EXPECT_EQ(highlightedButton(), "Exit");
        tapKey(SDL_SCANCODE_RETURN);
        EXPECT_TRUE(runUntil([&] { return windowClosing(); })) << "Exit leaves the window open";
    }
};

TEST_F(QVDemoPlayTest, GoesFromLoadingToTheMenuAndAnswersKeysClicksAndTheGamepadUntilExit) {
    const struct {
        const char* name;
        // The steps are public in the fixture because the test's class, derived from it, couldn't
        // form these pointers to protected members through the base's name.
        void (QVDemoPlayTest::*run)();
    } steps[] = {
        {"loads into the main menu with music", &QVDemoPlayTest::loadsIntoTheMainMenuWithMusic},
        {"arrows move the highlight", &QVDemoPlayTest::arrowsMoveTheHighlight},
        {"Return opens the options after the close frames", &QVDemoPlayTest::returnOpensTheOptionsAfterTheCloseFrames},
        {"Escape goes back one screen", &QVDemoPlayTest::escapeGoesBackOneScreen},
        {"the gamepad does nothing on menus", &QVDemoPlayTest::theGamepadDoesNothingOnMenus},
        {"a click and a button's key open their screens", &QVDemoPlayTest::aClickAndAButtonsKeyOpenTheirScreens},
        {"Mute Music stops the music", &QVDemoPlayTest::muteMusicStopsTheMusic},
        {"Exit by the keyboard ends the loop", &QVDemoPlayTest::exitByTheKeyboardEndsTheLoop},
    };
    const auto [status, out, log] = play([&] {
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            (this->*step.run)();
            // A failed ASSERT returns from its own step only, so the loop has to stop here; the
            // later steps would start from the wrong screen. A failed EXPECT lets the run go on.
            if (HasFatalFailure()) return;
        }
    });
    EXPECT_EQ(status, 0);
    const std::string exitLine = "Doing exit...";
    // The size is compared first because the subtraction would wrap around on a shorter output and
    // compare() would throw. The output must end with exactly this text, without a newline after
    // it.
    EXPECT_TRUE(out.size() >= exitLine.size() && out.compare(out.size() - exitLine.size(), exitLine.size(), exitLine) == 0)
        << out;
}

} // namespace
