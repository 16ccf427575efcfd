#pragma once

#include "CCPoint.h"

#include <memory>

namespace cocos2d {
class CCArray;
}
class QVModelLevelSection;

// One level section being built into the world: where its origin lies in
// the world layer, the next of its object models to create, and the nodes
// created for it so far (held until the section is complete).
class QVPLevelSectionQueueEntry {
public:
    QVPLevelSectionQueueEntry(std::shared_ptr<QVModelLevelSection> section, const cocos2d::CCPoint& offset);
    ~QVPLevelSectionQueueEntry();
    QVPLevelSectionQueueEntry(QVPLevelSectionQueueEntry&& other) noexcept;
    QVPLevelSectionQueueEntry& operator=(QVPLevelSectionQueueEntry&& other) noexcept;
    QVPLevelSectionQueueEntry(const QVPLevelSectionQueueEntry&) = delete;
    QVPLevelSectionQueueEntry& operator=(const QVPLevelSectionQueueEntry&) = delete;

    const std::shared_ptr<QVModelLevelSection>& section() const { return mSection; }
    const cocos2d::CCPoint& offset() const { return mOffset; }
    int nextObjectIndex() const { return mNextObjectIndex; }
    void advance(int count) { mNextObjectIndex += count; }
    // Retained; never null while the entry is whole.
    cocos2d::CCArray* createdObjects() const { return mCreatedObjects; }

private:
    cocos2d::CCPoint mOffset;
    int mNextObjectIndex = 0;
    std::shared_ptr<QVModelLevelSection> mSection;
    cocos2d::CCArray* mCreatedObjects;
};
