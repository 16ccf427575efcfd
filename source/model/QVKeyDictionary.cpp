#include "model/QVKeyDictionary.h"

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

struct KeyState {
    QVKeyDictionary::KeyTable nameToId;
    // Points at the names of nameToId, whose nodes never move.
    std::unordered_map<uint32_t, const std::string*> idToName;
    std::set<std::string> collected;
    bool collecting = false;
};

KeyState& state() {
    static KeyState keys;
    return keys;
}


// Ids that let the general settings record be read before any table is installed.
uint32_t builtInKeyId(const std::string& name) {
    static const QVKeyDictionary::KeyTable builtIn = {
        {"id", 42}, {"Class Name", 33}, {"value", 10}, {"User ID", 50}};
    const auto found = builtIn.find(name);
    return found == builtIn.end() ? QVKeyDictionary::NoKeyId : found->second;
}

// A name found in the table, by the address of the text it was asked with.
// The stored name stays valid until the table changes, which changes the
// generation.
struct RememberedKey {
    const char* text;
    const std::string* stored;
    uint64_t generation;
    uint32_t id;
};

// Indexed by the top eight bits of a multiplicative hash of the address.
thread_local RememberedKey rememberedKeys[256];

RememberedKey& rememberedKey(const char* text) {
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(text));
    return rememberedKeys[(address * 0x9E3779B97F4A7C15u) >> 56];
}

}  // namespace

void QVKeyDictionary::setKeys(const KeyTable& table) {
    setKeys(KeyTable(table));
}

void QVKeyDictionary::setKeys(KeyTable&& table) {
    KeyState& keys = state();
    ++sGeneration;
    keys.nameToId = std::move(table);
    keys.idToName.clear();
    keys.idToName.reserve(keys.nameToId.size());
    for (const auto& [name, id] : keys.nameToId) {
        keys.idToName.emplace(id, &name);
    }
}

bool QVKeyDictionary::hasKeys() {
    return !state().nameToId.empty();
}

void QVKeyDictionary::clear() {
    ++sGeneration;
    state() = KeyState();
}

uint32_t QVKeyDictionary::keyId(const std::string& name) {
    const KeyTable& table = state().nameToId;
    const auto found = table.find(name);
    if (found == table.end()) {
        throw std::runtime_error("A key is not present");
    }
    return found->second;
}

uint32_t QVKeyDictionary::findKeyId(const std::string& name) {
    const KeyState& keys = state();
    const auto found = keys.nameToId.find(name);
    if (found != keys.nameToId.end()) {
        return found->second;
    }
    const uint32_t builtIn = builtInKeyId(name);
    if (builtIn != NoKeyId && keys.idToName.count(builtIn) != 0) {
        return NoKeyId;
    }
    return builtIn;
}

uint32_t QVKeyDictionary::findKeyId(const char* name) {
    RememberedKey& remembered = rememberedKey(name);
    const uint64_t current = sGeneration.load(std::memory_order_relaxed);
    if (remembered.text == name && remembered.generation == current &&
        std::strcmp(remembered.stored->c_str(), name) == 0) {
        return remembered.id;
    }
    const KeyTable& table = state().nameToId;
    const auto found = table.find(name);
    if (found == table.end()) {
        return findKeyId(std::string(name));
    }
    remembered = RememberedKey{name, &found->first, current, found->second};
    return found->second;
}

const std::string& QVKeyDictionary::keyName(uint32_t keyId) {
    return *state().idToName.at(keyId);
}

void QVKeyDictionary::registerKey(const std::string& name) {
    state().collected.insert(name);
}

const std::set<std::string>& QVKeyDictionary::registeredKeys() {
    return state().collected;
}

bool QVKeyDictionary::isCollectingKeys() {
    return state().collecting;
}

void QVKeyDictionary::setCollectingKeys(bool collecting) {
    state().collecting = collecting;
}
