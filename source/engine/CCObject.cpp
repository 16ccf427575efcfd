/*
 * Keeps the atomic reference count that decides when an engine object is deleted, and ties it to
 * the autorelease pools.
 */
#include "CCObject.h"

#include "CCPoolManager.h"
#include "DebugLog.h"

#include <atomic>

namespace cocos2d {

namespace {
unsigned int nextObjectId() {
    static std::atomic<unsigned int> lastId{0};
    return ++lastId;
}
} // namespace

CCObject::CCObject() : m_uID(nextObjectId()), m_uReference(1), m_uAutoReleaseCount(0) {}

CCObject::CCObject(const CCObject&) : CCObject() {}

// Id and counts belong to the object, not to its value, so assignment leaves them alone.
CCObject& CCObject::operator=(const CCObject&) {
    return *this;
}

CCObject::~CCObject() {
    // Deleted directly while a pool still lists it: the pool must forget it.
    if (m_uAutoReleaseCount > 0) CCPoolManager::sharedPoolManager()->removeObject(this);
}

void CCObject::retain() {
    ++m_uReference;
}

void CCObject::release() {
    unsigned int before = m_uReference.load();
    // A failed exchange reloads the count and tries again, so just one caller takes it from 1 to 0
    // and deletes. Testing for 0 on each try keeps it from wrapping.
    do {
        if (before == 0) {
            debugLog("[CCObject] - release of object %u without a reference", m_uID);
            return;
        }
    } while (!m_uReference.compare_exchange_weak(before, before - 1));
    if (before == 1) delete this;
}

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

bool CCObject::isEqual(const CCObject* other) const {
    return this == other;
}

void CCObject::update(float) {}

} // namespace cocos2d
