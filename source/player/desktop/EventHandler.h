#pragma once

#include "ois/JoyStick.h"
#include "ois/Keyboard.h"

// The one listener of the keyboard and the gamepad. Keys become editor key
// codes, pressed on the top screen's key-bound buttons or else matched with
// the game's key bindings; gamepad input goes to the input controller while
// a world is current. No state; every operation answers true.
class EventHandler : public OIS::KeyListener, public OIS::JoyStickListener {
public:
    static EventHandler& shared();
    // The action code bound to an editor key code in the game's key bindings,
    // 0 for none. Refused (0, with a log line) until loading has finished.
    static int boundAction(int key);

    bool keyPressed(const OIS::KeyEvent& event) override;
    bool keyReleased(const OIS::KeyEvent& event) override;

    bool buttonPressed(const OIS::JoyStickEvent& event, int button) override;
    bool buttonReleased(const OIS::JoyStickEvent& event, int button) override;
    bool axisMoved(const OIS::JoyStickEvent& event, int axis) override;
};
