/*
 * Switches a packed map between two forms: entries borrowed from a msgpack MAP, and a hash map of
 * its own. Lookups are const yet may make that switch, so threads that share one map need a lock
 * even for reading.
 */
#include "model/QVPackMap.h"

#include <stdexcept>

msgpack::zone& QVPackMap::zone() const {
    if (mZone == nullptr) {
        throw std::logic_error("Zone not set");
    }
    return *mZone;
}

// Every key is checked first, so a bad one fails before anything is kept.
void QVPackMap::insertMap(const msgpack::object& map) {
    if (map.type != msgpack::type::MAP) {
        throw msgpack::type_error();
    }
    const msgpack::object_kv* entries = map.via.map.ptr;
    const uint32_t count = map.via.map.size;
    for (uint32_t i = 0; i < count; ++i) {
        entries[i].key.as<uint32_t>();
    }
    if (empty()) {
        mView = entries;
        mViewSize = count;
        mScanned = 0;
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Reading u64 directly is valid because the first loop has already converted each key to
        // uint32_t.
        insert(static_cast<uint32_t>(entries[i].key.via.u64), entries[i].val);
    }
}

void QVPackMap::copyView() const {
    for (uint32_t i = 0; i < mViewSize; ++i) {
        // emplace keeps the first value of a repeated key, as the search in place does.
        mValues.emplace(static_cast<uint32_t>(mView[i].key.via.u64), mView[i].val);
    }
    mView = nullptr;
    mViewSize = 0;
}

const QVPackMap::Values& QVPackMap::values() const {
    copyView();
    return mValues;
}

void QVPackMap::insert(uint32_t keyId, const msgpack::object& value) {
    copyView();
    mValues.emplace(keyId, value);
}

void QVPackMap::countLongScan() const {
    mScanned += mViewSize;
    // With 20 entries the limit is 80: four searches reach it, and the fifth makes 100 and copies
    // before it looks.
    if (mScanned > std::size_t{kScansBeforeCopy} * mViewSize) {
        copyView();
    }
}

const msgpack::object* QVPackMap::findCopied(uint32_t keyId) const {
    const auto found = mValues.find(keyId);
    return found == mValues.end() ? nullptr : &found->second;
}

bool QVPackMap::getPackMap(KeyName name, QVPackMap& out) const {
    const msgpack::object* stored = find(name);
    if (stored == nullptr) {
        return false;
    }
    out.insertMap(*stored);
    return true;
}
