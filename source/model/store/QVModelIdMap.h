#pragma once

#include "model/QVModel.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The stored models by id. Editors number models densely from 1, so ids up
// to about twice the stored count (and a fixed floor) are slots of a vector,
// found without hashing; any other id, say a hostile package's, goes to a
// hash map. The vector never grows beyond that bound, so it stays within a
// small multiple of the models stored.
class QVModelIdMap {
public:
    // The stored model, or null.
    const QVModel::Pointer* find(uint32_t id) const;
    // False, storing nothing, when the id is taken.
    bool insert(uint32_t id, const QVModel::Pointer& model);
    void erase(uint32_t id);
    bool contains(uint32_t id) const { return find(id) != nullptr; }
    std::size_t size() const { return mSize; }
    void swap(QVModelIdMap& other) noexcept;

    template <class Visit> void forEach(Visit visit) const {
        for (std::size_t id = 0; id < mSlots.size(); ++id) {
            if (mSlots[id]) visit(static_cast<uint32_t>(id), mSlots[id]);
        }
        for (const auto& [id, model] : mSpread) visit(id, model);
    }

private:
    static constexpr std::size_t kSlotFloor = 4096;

    bool fitsSlots(uint32_t id) const;
    void growSlotsFor(uint32_t id);

    std::vector<QVModel::Pointer> mSlots;
    std::unordered_map<uint32_t, QVModel::Pointer> mSpread;
    std::size_t mSize = 0;
};
