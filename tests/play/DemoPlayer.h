#pragma once

#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"
#include "player/QVPAppDelegate.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "CCGeometry.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// The demo written into a folder of its own and started in this process by
// the player's real start-up (package, saves, window, input devices, the
// delegate's launch). The frames are then driven here, one at a time, as the
// engine's main loop runs them: events polled, the director's frame, the
// buffers swapped, the next frame 1/60 s later. Input arrives as SDL events:
// keys, mouse clicks, and the buttons of a virtual game controller attached
// before the input system is made. Sound goes to SDL's dummy driver.
class DemoPlayer : public testing::Test {
protected:
    // Far above any load: only a hang trips it.
    static constexpr double kLoadGuard = 120;
    static constexpr double kStepGuard = 10;
    static constexpr const char* kMainMenu = "QVPScreenMainMenu";

    DemoPlayer();
    ~DemoPlayer() override;

    // Runs the player with the frames of script after its launch; the window
    // is asked to close when the script returns without closing it. The exit
    // status, what went to standard output and the log (standard error).
    struct Run {
        int status;
        std::string out;
        std::string log;
    };
    Run play(const std::function<void()>& script);

    // Saved progress, as the player keeps it, whose global coins total is that.
    static void prepareSave(int coins);

    void frame();
    // Frames until the condition holds (checked after each frame) or the
    // guard's seconds have passed; whether it held.
    bool runUntil(const std::function<bool()>& condition, double guardSeconds = kStepGuard);
    // Frames for a second: a screen's buttons have slid in by then.
    void settle();
    double secondsPlayed() const;

    void tapKey(SDL_Scancode key);
    // The key goes down or up with the next frame.
    void setKey(SDL_Scancode key, bool down);
    void tapPadButton(SDL_GameControllerButton button);
    // A left click at the window position of the shown screen's button of that name.
    void clickButton(const std::string& name);
    // A left-button event at the window position of the design point:
    // pressed, moved while held (SDL_MOUSEMOTION) or released.
    void mouseAt(Uint32 type, cocos2d::CCPoint designPoint);

    // The "Key" of the interface screen the director shows; empty for none.
    static std::string shownScreen();
    // The name of the shown screen's highlighted button; empty for none.
    static std::string highlightedButton();
    // The text shown by the shown screen's first text that keeps a score; empty for none.
    static std::string shownScoreText();
    // The colour (0xRRGGBB) drawn at that point of the design, the running
    // scene drawn once more into a texture of the design's size: other
    // windows of a parallel run may cover the window.
    static std::uint32_t drawnColour(cocos2d::CCPoint designPoint);
    static bool isMusicPlaying();
    static bool windowClosing();

private:
    // Runs the script at the end of its launch, before the engine's own loop.
    class DrivenDelegate : public QVPAppDelegate {
    public:
        bool applicationDidFinishLaunching() override;
        std::function<void()> script;
    };

    void pushEvent(SDL_Event event);

    ScopedEnvironment mAudio{"SDL_AUDIODRIVER", "dummy"};
    TemporaryFolder mFolder;
    ScopedEnvironment mDataHome{"XDG_DATA_HOME", mFolder.path().string()};

protected:
    DrivenDelegate delegate;

private:
    int mPadIndex = -1;
    SDL_Joystick* mPad = nullptr;
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point mNextFrame = mStart;
};
