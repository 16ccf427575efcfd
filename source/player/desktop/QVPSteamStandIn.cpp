#include "player/desktop/QVPSteamStandIn.h"

bool QVPSteamStandIn::init(std::FILE* out) {
    const bool started = false;
    // Written as text, never as a format: "%b" is a conversion to the C library.
    std::fputs("Steam Started: %b", out);
    std::fputs(started ? "1" : "0", out);
    std::fflush(out);
    return started;
}
