#pragma once

#include <cstddef>

// Overwrites a secret with zeros in a way the compiler cannot drop as a dead
// store, so that a password or key does not linger in freed memory.
inline void wipeSecret(void* data, std::size_t size) {
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = 0;
}
