#pragma once

class QVPInputScreen;

// A button that a keyboard key presses. It is an engine object: the input
// controller retains it while pressing it.
class QVPInputButton {
public:
    virtual ~QVPInputButton() = default;
    virtual void pressFromKey() = 0;
    virtual void releaseFromKey() = 0;
    // The screen the button is on (its nearest screen ancestor); null when none.
    virtual QVPInputScreen* getInputScreen() const = 0;
};
