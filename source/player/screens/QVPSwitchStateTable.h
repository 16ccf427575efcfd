#pragma once

#include <unordered_map>

class QVModel;

// The on/off state of every switch button, by its model, for the whole
// process: switches made while a scene lives show the state it left them in.
class QVPSwitchStateTable {
public:
    // The stored state of the switch, else the default.
    static bool getState(const QVModel& model, bool defaultState);
    static void setState(const QVModel& model, bool on);
    // Every stored state becomes its opposite.
    static void invertAll();
    static void clear();

private:
    static std::unordered_map<const QVModel*, bool>& states();
};
