/*
 * Pins down the reference counting of CCObject: an object starts with one reference, dies with the
 * last release, and a copy gets its own id and count. The null-tolerant macros and the selector
 * casts are exercised too. TrackedObject reports its destruction through a flag that the test
 * owns.
 */
#include "CCObject.h"
#include "CCPoolManager.h"
#include "TrackedObject.h"
#include "ccMacros.h"

#include <gtest/gtest.h>

using namespace cocos2d;

TEST(CCObject, StartsWithOneReferenceAndDiesWithTheLast) {
    bool destroyed = false;
    CCObject* object = new TrackedObject(&destroyed);
    EXPECT_TRUE(object->isSingleReference());
    object->retain();
    EXPECT_EQ(object->retainCount(), 2u);
    EXPECT_FALSE(object->isSingleReference());
    object->release();
    EXPECT_FALSE(destroyed);
    object->release();
    EXPECT_TRUE(destroyed);
}

TEST(CCObject, IdsAreUniqueAndCopiesAreNewObjects) {
    CCObject first;
    first.retain();
    CCObject copy(first);
    EXPECT_NE(first.m_uID, copy.m_uID);
    EXPECT_EQ(copy.retainCount(), 1u);
    // Assignment leaves the count alone: first keeps its two references although copy has one.
    first = copy;
    EXPECT_EQ(first.retainCount(), 2u);
    first.release();
}

TEST(CCObject, SafeMacrosTolerateNullAndClearThePointer) {
    CCObject* none = nullptr;
    CC_SAFE_RETAIN(none);
    CC_SAFE_RELEASE(none);
    CC_SAFE_RELEASE_NULL(none);
    CC_SAFE_DELETE(none);

    bool destroyed = false;
    CCObject* object = new TrackedObject(&destroyed);
    CC_SAFE_RETAIN(object);
    CC_SAFE_RELEASE(object);
    // The retain and release above cancel out, so this drops the sole reference and clears the
    // pointer.
    CC_SAFE_RELEASE_NULL(object);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(object, nullptr);
}

class Receiver : public CCObject {
public:
    void tick(float dt) { seconds += dt; }
    void pressed(CCObject* sender) { lastSender = sender; }
    float seconds = 0;
    CCObject* lastSender = nullptr;
};

TEST(CCObject, SelectorsCallMembersOfDerivedClasses) {
    Receiver receiver;
    SEL_SCHEDULE tick = schedule_selector(Receiver::tick);
    SEL_MenuHandler pressed = menu_selector(Receiver::pressed);
    CCObject* target = &receiver;
    (target->*tick)(0.5f);
    (target->*pressed)(target);
    EXPECT_FLOAT_EQ(receiver.seconds, 0.5f);
    EXPECT_EQ(receiver.lastSender, target);
}
