#pragma once

#include <string>
#include <unordered_map>

// A saved table whose entries keep their address for the whole process, so
// that callers may hold on to a value. Emptying marks every entry absent with
// the defaults instead of freeing it; an absent entry is not saved, and asking
// for its key again, or loading it, brings the same entry back.
template <class Value> class QVPLastingTable {
public:
    explicit QVPLastingTable(Value defaults) : mDefaults(std::move(defaults)) {}

    // The key's value, made present (with the defaults when it was not).
    Value& get(const std::string& key) {
        Entry& entry = mEntries.try_emplace(key, Entry{mDefaults, false}).first->second;
        entry.present = true;
        return entry.value;
    }

    // For loading: the key's value made present with the defaults, or null when
    // it is already present (the first item of a key wins).
    Value* fill(const std::string& key) {
        Entry& entry = mEntries.try_emplace(key, Entry{mDefaults, false}).first->second;
        if (entry.present) {
            return nullptr;
        }
        entry.present = true;
        return &entry.value;
    }

    void clear() {
        for (auto& [key, entry] : mEntries) {
            entry = Entry{mDefaults, false};
        }
    }

    // Calls visit(key, value) for every present entry, in the table's order.
    template <class Visit> void forEachPresent(Visit visit) const {
        for (const auto& [key, entry] : mEntries) {
            if (entry.present) {
                visit(key, entry.value);
            }
        }
    }

private:
    struct Entry {
        Value value;
        bool present;
    };

    std::unordered_map<std::string, Entry> mEntries;
    const Value mDefaults;
};
