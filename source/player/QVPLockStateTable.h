#pragma once

#include <string>

// The lock state of every lock id, saved with the progress. Flags keep their
// address while they exist, so a button may hold on to its flag.
class QVPLockStateTable {
public:
    QVPLockStateTable() = delete;

    // The id's flag (true = locked); an id not yet in the table starts locked.
    static bool& getLockFlag(const std::string& lockId);
};
