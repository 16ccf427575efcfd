#include "model/QVKeyPlaces.h"

// At most half the slots are taken, so every probe ends at a free one soon.
void QVKeyPlaces::reset(std::size_t count) {
    std::size_t size = 8;
    uint32_t bits = 3;
    while (size < 2 * count) {
        size *= 2;
        ++bits;
    }
    mSlots.assign(size, Slot{mNoKey, 0});
    mMask = static_cast<uint32_t>(size - 1);
    mShift = 32 - bits;
}

void QVKeyPlaces::add(uint32_t keyId, uint32_t place) {
    uint32_t i = slotOf(keyId);
    while (mSlots[i].keyId != mNoKey) {
        i = (i + 1) & mMask;
    }
    mSlots[i] = Slot{keyId, place};
}
