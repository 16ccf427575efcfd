/*
 * Formats each message into a stack buffer before printing it; a formatting error prints nothing.
 */
#include "DebugLog.h"

#include <cstdarg>
#include <cstdio>

void debugLog(const char* format, ...) {
    char line[255];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) return;
    std::fprintf(stderr, "%s\n", line);
}
