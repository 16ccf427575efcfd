#include "model/QVPackMap.h"

#include <stdexcept>

msgpack::zone& QVPackMap::zone() const {
    if (mZone == nullptr) {
        throw std::logic_error("Zone not set");
    }
    return *mZone;
}

void QVPackMap::insertMap(const msgpack::object& map) {
    if (map.type != msgpack::type::MAP) {
        throw msgpack::type_error();
    }
    const msgpack::object_kv* entry = map.via.map.ptr;
    for (uint32_t i = 0; i < map.via.map.size; ++i, ++entry) {
        insert(entry->key.as<uint32_t>(), entry->val);
    }
}

bool QVPackMap::getPackMap(const std::string& name, QVPackMap& out) const {
    const msgpack::object* stored = find(name);
    if (stored == nullptr) {
        return false;
    }
    out.insertMap(*stored);
    return true;
}

const msgpack::object* QVPackMap::find(const std::string& name) const {
    const uint32_t keyId = QVKeyDictionary::findKeyId(name);
    if (keyId == QVKeyDictionary::NoKeyId) {
        return nullptr;
    }
    const auto found = mValues.find(keyId);
    return found == mValues.end() ? nullptr : &found->second;
}
