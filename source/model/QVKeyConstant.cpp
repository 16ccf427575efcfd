#include "model/QVKeyConstant.h"

#include "model/QVKeyDictionary.h"

uint32_t QVKeyConstant::keyId() const {
    // The top bit tells a found id from the empty start.
    const uint64_t table = (QVKeyDictionary::generation() & 0x7FFFFFFFu) | 0x80000000u;
    const uint64_t found = mFound.load(std::memory_order_relaxed);
    if (found >> 32 == table) {
        return static_cast<uint32_t>(found);
    }
    const uint32_t keyId = QVKeyDictionary::findKeyId(mText);
    mFound.store(table << 32 | keyId, std::memory_order_relaxed);
    return keyId;
}
