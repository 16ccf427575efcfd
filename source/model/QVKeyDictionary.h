#pragma once

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

// The process-wide table from key names to the numeric key ids of pack records.
// Installed once at start-up, read by every pack reader and writer afterwards.
class QVKeyDictionary {
public:
    using KeyTable = std::unordered_map<std::string, uint32_t>;

    // The id findKeyId answers for a name without id. It is also a legal key id,
    // so readers test for it before they look a key up.
    static constexpr uint32_t NoKeyId = 0xFFFFFFFFu;

    QVKeyDictionary() = delete;

    static void setKeys(const KeyTable& table);
    // Takes the table over, so that its names are held once.
    static void setKeys(KeyTable&& table);
    // True once a table with at least one name is installed.
    static bool hasKeys();
    // Changes with every setKeys and clear, so that readers may keep the ids
    // they found until then.
    static uint64_t generation() { return sGeneration.load(); }
    static void clear();

    // Writers: throws std::runtime_error "A key is not present" for an unknown name.
    static uint32_t keyId(const std::string& name);
    // Readers: the table first, then the built-in ids; NoKeyId when neither knows the name.
    static uint32_t findKeyId(const std::string& name);
    // The same for a name kept in place, such as a reader's constant: the ids
    // found in the table are remembered per thread and per text address, and
    // the text is compared again on every use.
    static uint32_t findKeyId(const char* name);
    // Throws std::out_of_range for an id without name.
    static const std::string& keyName(uint32_t keyId);

    static void registerKey(const std::string& name);
    static const std::set<std::string>& registeredKeys();
    static bool isCollectingKeys();
    static void setCollectingKeys(bool collecting);

private:
    static inline std::atomic<uint64_t> sGeneration{0};
};
