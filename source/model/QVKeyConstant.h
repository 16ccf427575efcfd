#pragma once

#include "model/QVKeyDictionary.h"

#include <atomic>
#include <cstdint>

// A reader's key name in static storage, with the key id it was last found
// under and the key table it was found in: a hot reader finds its key id
// without a look-up while the table stays the same. Safe on any thread.
class QVKeyConstant {
public:
    constexpr explicit QVKeyConstant(const char* text) : mText(text) {}
    QVKeyConstant(const QVKeyConstant&) = delete;
    QVKeyConstant& operator=(const QVKeyConstant&) = delete;

    const char* text() const { return mText; }
    // QVKeyDictionary::findKeyId of the text.
    uint32_t keyId() const {
        const uint64_t found = mFound.load(std::memory_order_relaxed);
        return found >> 32 == tableMark() ? static_cast<uint32_t>(found) : lookUp();
    }

private:
    // The table's generation with the top bit set, which tells a found id
    // from the empty start.
    static uint64_t tableMark() { return (QVKeyDictionary::generation() & 0x7FFFFFFFu) | 0x80000000u; }
    uint32_t lookUp() const;

    const char* mText;
    // The table mark (high half) and the id (low half); 0 before the first
    // look-up.
    mutable std::atomic<uint64_t> mFound{0};
};
