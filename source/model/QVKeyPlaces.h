#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The places of a model's attributes by the key ids of their names: an open
// table of power-of-two size, probed in line, so that each entry of a record
// finds its attributes without a division or a list per key. A key id that
// several attributes share gives each of their places, in the order added.
class QVKeyPlaces {
public:
    // No key id is ever added as noKey, which marks the free slots.
    explicit QVKeyPlaces(uint32_t noKey) : mNoKey(noKey) {}

    // Empties the table and sizes it for that many places.
    void reset(std::size_t count);
    // Adds a place under a key id other than noKey; at most as many places
    // as the reset sized the table for.
    void add(uint32_t keyId, uint32_t place);

    template <class Visit>
    void forEachPlace(uint32_t keyId, Visit visit) const {
        if (mSlots.empty()) {
            return;
        }
        for (uint32_t i = slotOf(keyId); mSlots[i].keyId != mNoKey; i = (i + 1) & mMask) {
            if (mSlots[i].keyId == keyId) {
                visit(mSlots[i].place);
            }
        }
    }

private:
    struct Slot {
        uint32_t keyId;
        uint32_t place;
    };

    uint32_t slotOf(uint32_t keyId) const { return (keyId * 0x9E3779B1u) >> mShift; }

    uint32_t mNoKey;
    std::vector<Slot> mSlots;
    uint32_t mMask = 0;
    uint32_t mShift = 0;
};
