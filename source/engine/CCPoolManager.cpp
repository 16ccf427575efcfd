/*
 * Defers releases through a per-thread stack of pools: an object goes into the innermost pool and
 * is released once per listing when that pool drains. The counter on the object mirrors its
 * listings, so adding, removing and draining each adjust it.
 */
#include "CCPoolManager.h"

#include "CCObject.h"

#include <algorithm>

namespace cocos2d {

CCAutoreleasePool::~CCAutoreleasePool() {
    clear();
}

void CCAutoreleasePool::addObject(CCObject* object) {
    m_objects.push_back(object);
    ++object->m_uAutoReleaseCount;
}

void CCAutoreleasePool::removeObject(CCObject* object) {
    // The tail left by std::remove is as long as the number of listings, so it must be measured
    // before the erase.
    auto listed = std::remove(m_objects.begin(), m_objects.end(), object);
    object->m_uAutoReleaseCount -= static_cast<unsigned int>(m_objects.end() - listed);
    m_objects.erase(listed, m_objects.end());
}

void CCAutoreleasePool::clear() {
    std::vector<CCObject*> draining;
    // A release can run destructors that add to or remove from this pool; swapping the list out
    // first keeps the loop's iterators valid.
    draining.swap(m_objects);
    for (CCObject* object : draining) {
        // Lowered before the release, which may destroy the object.
        --object->m_uAutoReleaseCount;
        object->release();
    }
}

namespace {
// Owns the thread's manager and drains it when the thread ends.
struct ThreadPoolManager {
    CCPoolManager* manager = nullptr;
    ~ThreadPoolManager() {
        // Objects released here still reach the manager while it drains.
        delete manager;
        manager = nullptr;
    }
};
thread_local ThreadPoolManager threadPoolManager;
} // namespace

CCPoolManager* CCPoolManager::sharedPoolManager() {
    if (!threadPoolManager.manager) threadPoolManager.manager = new CCPoolManager();
    return threadPoolManager.manager;
}

CCPoolManager::CCPoolManager() {
    // The first pool is opened here and pop keeps it, so back() always has an element.
    push();
}

CCPoolManager::~CCPoolManager() {
    // Releasing may autorelease more; keep draining while anything is pending.
    while (pendingCount() > 0)
        finalize();
    for (CCAutoreleasePool* pool : m_pools)
        delete pool;
}

void CCPoolManager::push() {
    m_pools.push_back(new CCAutoreleasePool());
}

void CCPoolManager::pop() {
    CCAutoreleasePool* pool = m_pools.back();
    pool->clear();
    // Draining may have pushed another pool, and pop_back would then drop that one instead.
    if (m_pools.size() > 1 && pool == m_pools.back()) {
        m_pools.pop_back();
        delete pool;
    }
}

void CCPoolManager::finalize() {
    for (size_t i = m_pools.size(); i-- > 0;)
        m_pools[i]->clear();
}

void CCPoolManager::addObject(CCObject* object) {
    getCurrentPool()->addObject(object);
}

void CCPoolManager::removeObject(CCObject* object) {
    for (CCAutoreleasePool* pool : m_pools)
        pool->removeObject(object);
}

CCAutoreleasePool* CCPoolManager::getCurrentPool() {
    return m_pools.back();
}

unsigned int CCPoolManager::pendingCount() const {
    unsigned int pending = 0;
    for (const CCAutoreleasePool* pool : m_pools)
        pending += pool->count();
    return pending;
}

} // namespace cocos2d
