#include "player/QVPLockStateTable.h"

#include <unordered_map>

namespace {

std::unordered_map<std::string, bool>& lockStates() {
    static std::unordered_map<std::string, bool> table;
    return table;
}

}  // namespace

bool& QVPLockStateTable::getLockFlag(const std::string& lockId) {
    return lockStates().emplace(lockId, true).first->second;
}
