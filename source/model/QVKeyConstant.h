#pragma once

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
    uint32_t keyId() const;

private:
    const char* mText;
    // The table's generation with the top bit set (high half) and the id
    // (low half); 0 before the first look-up.
    mutable std::atomic<uint64_t> mFound{0};
};
