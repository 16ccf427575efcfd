#pragma once

class QVPInputCharacter;

// What the input controller asks of a meter on the interface screen: to
// show the health of the first character the controller receives.
class QVPInputMeter {
public:
    virtual ~QVPInputMeter() = default;

    virtual void bindToCharacter(QVPInputCharacter& character) = 0;
};
