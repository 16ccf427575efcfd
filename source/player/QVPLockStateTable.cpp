/*
 * Keeps one process-wide table of lock flags and one list of listeners, both built on first use.
 * Loading resets the flags in place, fills them from the text and only then runs the listeners, so
 * a callback sees the complete new state. Saving writes the ids that are present in the form that
 * loading reads.
 */
#include "player/QVPLockStateTable.h"

#include "player/QVPLastingTable.h"
#include "player/QVPSavedText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

QVPLastingTable<bool>& lockStates() {
    static QVPLastingTable<bool> table{true};
    return table;
}

struct Listener {
    const cocos2d::CCObject* owner;
    // Never reused, so a copied record can be looked up in the live list even when one owner has
    // several.
    uint64_t serial;
    std::function<void()> callback;
};

struct Listeners {
    std::vector<Listener> records;
    uint64_t nextSerial = 0;

    bool isRegistered(uint64_t serial) const {
        return std::any_of(records.begin(), records.end(),
                           [serial](const Listener& record) { return record.serial == serial; });
    }
};

Listeners& listeners() {
    static Listeners list;
    return list;
}

} // namespace

bool& QVPLockStateTable::getLockFlag(const std::string& lockId) {
    return lockStates().get(lockId);
}

void QVPLockStateTable::clear() {
    lockStates().clear();
}

void QVPLockStateTable::loadLockStates(const std::string& text) {
    clear();
    for (std::string_view item : QVPSavedText::splitItems(text)) {
        const QVPSavedText::NamedItem named = QVPSavedText::splitNamed(item);
        // fill gives null for an id already read, so "a:0;a:1" leaves a unlocked.
        if (bool* flag = lockStates().fill(std::string(named.name))) {
            *flag = QVPSavedText::parseInteger<int32_t>(named.values).value_or(0) != 0;
        }
    }
    runListeners();
}

std::string QVPLockStateTable::saveLockStates() {
    QVPSavedText::ItemWriter writer;
    lockStates().forEachPresent([&writer](const std::string& lockId, bool locked) {
        if (writer.beginItem(lockId)) {
            writer.addInteger(locked ? 1 : 0);
        }
    });
    return writer.take();
}

void QVPLockStateTable::addListener(const cocos2d::CCObject* owner, std::function<void()> callback) {
    Listeners& list = listeners();
    list.records.push_back({owner, list.nextSerial++, std::move(callback)});
}

// The owner is only compared, never called or retained, so it must remove its listeners before
// anything their callbacks use goes away.
void QVPLockStateTable::removeListeners(const cocos2d::CCObject* owner) {
    std::vector<Listener>& records = listeners().records;
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [owner](const Listener& record) { return record.owner == owner; }),
                  records.end());
}

void QVPLockStateTable::runListeners() {
    // Over a copy: a callback may add or remove listeners, its own included.
    const std::vector<Listener> snapshot = listeners().records;
    for (const Listener& record : snapshot) {
        // An earlier callback may have removed this record: if the first of three listeners
        // removes the second, only the first and third are called.
        if (listeners().isRegistered(record.serial)) {
            record.callback();
        }
    }
}
