#pragma once

#include <vector>

namespace cocos2d {

class CCObject;

// Objects whose release is deferred to the pool's next drain. An object
// autoreleased twice is listed twice and released twice.
class CCAutoreleasePool {
public:
    CCAutoreleasePool() = default;
    CCAutoreleasePool(const CCAutoreleasePool&) = delete;
    CCAutoreleasePool& operator=(const CCAutoreleasePool&) = delete;
    ~CCAutoreleasePool();

    void addObject(CCObject* object);
    // Forgets every listing of the object without releasing it.
    void removeObject(CCObject* object);
    // Releases what is listed now; objects autoreleased meanwhile wait for the next drain.
    void clear();
    unsigned int count() const { return static_cast<unsigned int>(m_objects.size()); }

private:
    std::vector<CCObject*> m_objects;
};

// The calling thread's stack of autorelease pools. Every thread has its own,
// so a drain on one thread never releases an object another thread has
// autoreleased; what a thread leaves pending is released when it exits.
class CCPoolManager {
public:
    static CCPoolManager* sharedPoolManager();

    CCPoolManager();
    CCPoolManager(const CCPoolManager&) = delete;
    CCPoolManager& operator=(const CCPoolManager&) = delete;
    // Drains until nothing is pending, then drops the pools.
    ~CCPoolManager();

    // Opens a pool that takes the autoreleases until its pop.
    void push();
    // Drains the innermost pool and closes it; the outermost pool stays open.
    // The director calls this once a frame.
    void pop();
    // Drains every pool of the calling thread once.
    void finalize();

    void addObject(CCObject* object);
    void removeObject(CCObject* object);
    CCAutoreleasePool* getCurrentPool();
    // Autoreleases pending in all pools of this thread.
    unsigned int pendingCount() const;

private:
    std::vector<CCAutoreleasePool*> m_pools;
};

} // namespace cocos2d
