#pragma once

#include <atomic>

namespace cocos2d {

class CCNode;

// Base of every reference-counted engine object. A new object holds one
// reference; `release` of the last one deletes it; `autorelease` hands one
// reference to the calling thread's current autorelease pool, which gives it
// back at its next drain. The counts are atomic: an object built on the loader
// thread may be retained on the main thread while the loader's pool lets go.
class CCObject {
public:
    CCObject();
    // A copy is a new object: its own id, one reference, not autoreleased.
    CCObject(const CCObject& other);
    CCObject& operator=(const CCObject& other);
    virtual ~CCObject();

    void retain();
    void release();
    CCObject* autorelease();
    unsigned int retainCount() const { return m_uReference.load(); }
    bool isSingleReference() const { return m_uReference == 1; }

    // Identity unless a value class says otherwise.
    virtual bool isEqual(const CCObject* other) const;
    // Per-frame hook for objects the scheduler drives; does nothing here.
    virtual void update(float dt);

    // Unique per process; never reused.
    const unsigned int m_uID;

protected:
    std::atomic<unsigned int> m_uReference;
    // How many pending autoreleases hold a reference; the pools keep it.
    std::atomic<unsigned int> m_uAutoReleaseCount;

    friend class CCAutoreleasePool;
};

typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);

} // namespace cocos2d

#define schedule_selector(_SELECTOR) static_cast<cocos2d::SEL_SCHEDULE>(&_SELECTOR)
#define menu_selector(_SELECTOR) static_cast<cocos2d::SEL_MenuHandler>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncN>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncO>(&_SELECTOR)
