#pragma once

#include <functional>
#include <string>

namespace cocos2d {
class CCObject;
}

// The lock state of every lock id, saved with the progress. A flag keeps its
// address for the whole process, so a button may hold on to its flag. Buttons
// register listeners to learn that the table was reloaded.
class QVPLockStateTable {
public:
    QVPLockStateTable() = delete;

    // The id's flag (true = locked); an id not yet in the table starts locked.
    static bool& getLockFlag(const std::string& lockId);
    // Locks every id again; none is saved until asked for again.
    static void clear();

    // Replaces every flag from a saved text of "id:1" (locked) and "id:0"
    // items, then runs the listeners.
    static void loadLockStates(const std::string& text);
    static std::string saveLockStates();

    // Listeners run in the order they were added. A listener removed while the
    // listeners run is not called afterwards; one added then waits for the next run.
    static void addListener(const cocos2d::CCObject* owner, std::function<void()> callback);
    // Removes every listener of the owner.
    static void removeListeners(const cocos2d::CCObject* owner);
    static void runListeners();
};
