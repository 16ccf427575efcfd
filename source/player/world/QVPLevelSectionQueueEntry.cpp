/*
 * Manages the ownership of the node array for a section under construction. The entry holds one
 * reference to the array, which moves with it and is released by whichever entry holds it last.
 */
#include "player/world/QVPLevelSectionQueueEntry.h"

#include "CCArray.h"
#include "model/game/QVModelLevelSection.h"

#include <utility>

QVPLevelSectionQueueEntry::QVPLevelSectionQueueEntry(std::shared_ptr<QVModelLevelSection> section,
                                                     const cocos2d::CCPoint& offset)
    : mOffset(offset), mSection(std::move(section)), mCreatedObjects(cocos2d::CCArray::create()) {
    // The array comes autoreleased and would be gone once the pool drains.
    mCreatedObjects->retain();
}

QVPLevelSectionQueueEntry::~QVPLevelSectionQueueEntry() {
    // Null after the entry was moved from.
    if (mCreatedObjects) {
        mCreatedObjects->release();
    }
}

QVPLevelSectionQueueEntry::QVPLevelSectionQueueEntry(QVPLevelSectionQueueEntry&& other) noexcept
    : mOffset(other.mOffset), mNextObjectIndex(other.mNextObjectIndex), mSection(std::move(other.mSection)),
      mCreatedObjects(std::exchange(other.mCreatedObjects, nullptr)) {}

QVPLevelSectionQueueEntry& QVPLevelSectionQueueEntry::operator=(QVPLevelSectionQueueEntry&& other) noexcept {
    // Swapping hands the old array to the other entry, whose destructor releases it.
    std::swap(mOffset, other.mOffset);
    std::swap(mNextObjectIndex, other.mNextObjectIndex);
    std::swap(mSection, other.mSection);
    std::swap(mCreatedObjects, other.mCreatedObjects);
    return *this;
}
