#include "model/store/QVModelIdMap.h"

#include <algorithm>
#include <utility>

const QVModel::Pointer* QVModelIdMap::find(uint32_t id) const {
    if (id < mSlots.size()) {
        return mSlots[id] ? &mSlots[id] : nullptr;
    }
    const auto found = mSpread.find(id);
    return found == mSpread.end() ? nullptr : &found->second;
}

bool QVModelIdMap::insert(uint32_t id, const QVModel::Pointer& model) {
    if (contains(id)) {
        return false;
    }
    if (id >= mSlots.size() && fitsSlots(id)) {
        growSlotsFor(id);
    }
    if (id < mSlots.size()) {
        mSlots[id] = model;
    } else {
        mSpread.emplace(id, model);
    }
    ++mSize;
    return true;
}

void QVModelIdMap::erase(uint32_t id) {
    if (id < mSlots.size()) {
        if (mSlots[id]) {
            mSlots[id].reset();
            --mSize;
        }
    } else {
        mSize -= mSpread.erase(id);
    }
}

void QVModelIdMap::swap(QVModelIdMap& other) noexcept {
    mSlots.swap(other.mSlots);
    mSpread.swap(other.mSpread);
    std::swap(mSize, other.mSize);
}

// The slots cover at most twice the stored models plus the floor.
bool QVModelIdMap::fitsSlots(uint32_t id) const {
    return id < 2 * (mSize + 1) + kSlotFloor;
}

// Doubles the slots past the id; ids of the hash map that the slots now
// cover move into them, so every id lives in one place. The smaller of the
// new slots and the hash map is walked, so that however the slots grow, no
// id is looked at more often than the slots grow past it.
void QVModelIdMap::growSlotsFor(uint32_t id) {
    const std::size_t bound = 2 * (mSize + 1) + kSlotFloor;
    const std::size_t covered = mSlots.size();
    mSlots.resize(std::min(bound, std::max<std::size_t>({id + std::size_t(1), 2 * mSlots.size(), kSlotFloor})));
    if (mSpread.size() > mSlots.size() - covered) {
        for (std::size_t slot = covered; slot < mSlots.size(); ++slot) {
            const auto entry = mSpread.find(static_cast<uint32_t>(slot));
            if (entry != mSpread.end()) {
                mSlots[slot] = std::move(entry->second);
                mSpread.erase(entry);
            }
        }
        return;
    }
    for (auto entry = mSpread.begin(); entry != mSpread.end();) {
        if (entry->first < mSlots.size()) {
            mSlots[entry->first] = std::move(entry->second);
            entry = mSpread.erase(entry);
        } else {
            ++entry;
        }
    }
}
