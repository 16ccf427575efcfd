/*
 * Wraps retain, release and delete so that a null pointer is accepted. The do/while (0) makes each
 * macro one statement, so it works with its semicolon in an if/else without braces. Arguments are
 * evaluated more than once: pass a plain variable, not a call or an increment.
 */
#pragma once

// Null-tolerant reference and ownership helpers for engine objects.
#define CC_SAFE_RETAIN(p)                                                                                    \
    do {                                                                                                     \
        if (p) (p)->retain();                                                                                \
    } while (0)

// Leaves the pointer as it was, so it may dangle afterwards; suits a pointer about to be
// reassigned or destroyed.
#define CC_SAFE_RELEASE(p)                                                                                   \
    do {                                                                                                     \
        if (p) (p)->release();                                                                               \
    } while (0)

// The pointer is cleared after release returns, so code run by the release still sees the old
// value.
#define CC_SAFE_RELEASE_NULL(p)                                                                              \
    do {                                                                                                     \
        if (p) {                                                                                             \
            (p)->release();                                                                                  \
            (p) = nullptr;                                                                                   \
        }                                                                                                    \
    } while (0)

// Needs no test, since deleting null does nothing. The argument must be assignable.
#define CC_SAFE_DELETE(p)                                                                                    \
    do {                                                                                                     \
        delete (p);                                                                                          \
        (p) = nullptr;                                                                                       \
    } while (0)
