#pragma once

#include "player/desktop/QVPWindowModes.h"

#include <memory>

class CaptureObject;
class QVModelGeneralSettings;
class QVPAppDelegate;

// What the process does before the engine's main loop and after it: opens the
// game package and the saved progress, opens the window in the saved mode with
// its title, icon and hook, makes the input devices and their per-frame
// capture, then runs the delegate's main loop and tears down in order.
class QVPProcessEntry {
public:
    explicit QVPProcessEntry(QVPAppDelegate& delegate);
    ~QVPProcessEntry();
    QVPProcessEntry(const QVPProcessEntry&) = delete;
    QVPProcessEntry& operator=(const QVPProcessEntry&) = delete;

    // The process's exit status: the main loop's, or 1 when the package or
    // the window cannot be opened.
    int run();

    // Empties the store, opens the package "data/data.pkg" (or, when there is
    // no such non-empty file, the folder "data/") and names the saves after the
    // game. False with a log line when the package cannot be opened.
    bool openPackage();

private:
    bool openWindow();
    void setIcon();
    void startInput();
    void tearDown();

    QVPAppDelegate& mDelegate;
    std::shared_ptr<QVModelGeneralSettings> mSettings;
    std::unique_ptr<QVPWindowModes::Window> mModeWindow;
    std::unique_ptr<QVPWindowModes> mModes;
    CaptureObject* mCapture = nullptr;
};
