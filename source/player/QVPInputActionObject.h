#pragma once

// A runtime object that the input controller tells of the presses and
// releases of one action code. It is an engine object: the controller
// retains it while it is being told.
class QVPInputActionObject {
public:
    virtual ~QVPInputActionObject() = default;
    virtual void setShootPressed(bool pressed) = 0;
};
