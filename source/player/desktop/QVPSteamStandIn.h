#pragma once

#include <cstdio>

// Stands in for the game store's client library, which this desktop does not
// have: starting it always fails, and the start-up line says so.
class QVPSteamStandIn {
public:
    QVPSteamStandIn() = delete;

    // Writes "Steam Started: %b0" to out, as it stands and without a line
    // end, flushes it and answers false.
    static bool init(std::FILE* out);
};
