/*
 * Keeps one map from a model's address to its switch state, shared by the whole process; a switch
 * has an entry only once setState has been called for it.
 */
#include "player/screens/QVPSwitchStateTable.h"

std::unordered_map<const QVModel*, bool>& QVPSwitchStateTable::states() {
    static std::unordered_map<const QVModel*, bool> table;
    return table;
}

bool QVPSwitchStateTable::getState(const QVModel& model, bool defaultState) {
    // Looking up with find adds no entry, so invertAll flips only states that were set.
    const auto found = states().find(&model);
    return found == states().end() ? defaultState : found->second;
}

void QVPSwitchStateTable::setState(const QVModel& model, bool on) {
    states()[&model] = on;
}

void QVPSwitchStateTable::invertAll() {
    for (auto& [model, on] : states()) {
        on = !on;
    }
}

void QVPSwitchStateTable::clear() {
    states().clear();
}
