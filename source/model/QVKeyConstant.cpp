/*
 * Searches again when the cached table mark is stale, and caches even NoKeyId.
 */
#include "model/QVKeyConstant.h"

uint32_t QVKeyConstant::lookUp() const {
    const uint64_t table = tableMark();
    const uint32_t keyId = QVKeyDictionary::findKeyId(mText);
    mFound.store(table << 32 | keyId, std::memory_order_relaxed);
    return keyId;
}
