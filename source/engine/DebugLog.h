#pragma once

// Writes one diagnostic line to standard error: printf-style, at most 254
// characters (longer text is cut), followed by a line end. Text that comes
// from a package is always passed as an argument, never as the format.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
