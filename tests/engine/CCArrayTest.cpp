/*
 * Checks an ordered array that holds references to its elements: ownership, editing, bounds, loops
 * whose body changes the array, and random picks. Many tests build an array of one-letter strings
 * with lettersArray() and compare it through textsOf(), so a single string shows both membership
 * and order. Objects made by create() belong to the shared autorelease pool. Each test therefore
 * drains that pool as its last step, after which its arrays and strings must not be used.
 */
#include "CCArray.h"

#include "CCPoolManager.h"
#include "CCRandom.h"
#include "CCString.h"
#include "TrackedObject.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace cocos2d;

namespace {

// The texts of an array of CCString, joined.
std::string textsOf(const CCArray* array) {
    std::string texts;
    CCObject* object = nullptr;
    // The cast is unchecked, so the array may hold nothing but CCString. A null array runs the
    // loop zero times and gives an empty text.
    CCARRAY_FOREACH(array, object) texts += static_cast<CCString*>(object)->m_sString;
    return texts;
}

// Gives one element per character, so "abcd" makes four. The array is autoreleased: a caller that
// needs it beyond the next pool drain must retain it.
CCArray* lettersArray(const char* letters) {
    CCArray* array = CCArray::create();
    for (const char* letter = letters; *letter; ++letter)
        array->addObject(CCString::create(std::string(1, *letter)));
    return array;
}

} // namespace

TEST(CCArray, HoldsAReferenceToEachElementUntilRemoved) {
    bool destroyed = false;
    CCArray* array = CCArray::create();
    TrackedObject* object = new TrackedObject(&destroyed);
    array->addObject(object);
    // The same object goes in twice, so the array holds two references beside the one from new.
    // After release() and one removeObject() a single reference is left, which keeps the object
    // alive with a count of 1.
    array->addObject(object);
    object->release();
    array->removeObject(object);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(array->count(), 1u);
    array->removeAllObjects();
    EXPECT_TRUE(destroyed);
    CCPoolManager::sharedPoolManager()->finalize();
}

TEST(CCArray, EditsKeepOrder) {
    CCArray* array = lettersArray("abcd");
    CCObject* b = array->objectAtIndex(1);
    EXPECT_EQ(array->indexOfObject(b), 1u);
    array->insertObject(CCString::create("x"), 0);
    // An index equal to the count is valid and appends: with "xabcd" the count is 5, and y lands
    // at index 5.
    array->insertObject(CCString::create("y"), array->count());
    EXPECT_EQ(textsOf(array), "xabcdy");
    array->removeObjectAtIndex(0);
    array->removeLastObject();
    array->removeObject(b);
    EXPECT_EQ(textsOf(array), "acd");
    array->exchangeObjectAtIndex(0, 2);
    EXPECT_EQ(textsOf(array), "dca");
    array->reverseObjects();
    EXPECT_EQ(textsOf(array), "acd");
    // b was autoreleased when it was created, so the pointer is still good here although the array
    // has let it go.
    EXPECT_FALSE(array->containsObject(b));
    EXPECT_EQ(array->indexOfObject(b), CC_INVALID_INDEX);
    EXPECT_STREQ(static_cast<CCString*>(array->lastObject())->getCString(), "d");
    CCPoolManager::sharedPoolManager()->finalize();
}

TEST(CCArray, RefusesNullAndIndicesOutOfRange) {
    CCArray* array = lettersArray("ab");
    array->addObject(nullptr);
    // With two elements, 2 would still be a valid place to insert, so 3 is the first index
    // refused. For removing and exchanging, 2 is already one too far.
    array->insertObject(CCString::create("x"), 3);
    array->removeObjectAtIndex(2);
    array->exchangeObjectAtIndex(0, 2);
    EXPECT_EQ(textsOf(array), "ab");
    EXPECT_EQ(array->objectAtIndex(2), nullptr);
    EXPECT_EQ(array->objectAtIndex(CC_INVALID_INDEX), nullptr);

    // The capacity is no promise of size: even the largest 32-bit value has to give a usable empty
    // array.
    CCArray* empty = CCArray::createWithCapacity(0xffffffffu);
    empty->removeLastObject();
    EXPECT_EQ(empty->lastObject(), nullptr);
    EXPECT_EQ(textsOf(nullptr), "");
    CCPoolManager::sharedPoolManager()->finalize();
}

TEST(CCArray, ForeachVisitsTheElementsPresentAtTheStartWhileTheBodyEditsTheArray) {
    CCArray* array = lettersArray("abcd");
    std::string visited;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(array, object) {
        visited += static_cast<CCString*>(object)->m_sString;
        // The first visit turns abcd into c, d, new. The next visits no longer find their own
        // letter, but each still drops the front element and appends one, so the count stays at 3
        // while a, b, c and d are all visited.
        array->removeObject(object);
        array->removeObjectAtIndex(0);
        array->addObject(CCString::create("new"));
        // The removed element is still alive for the rest of its visit.
        visited += static_cast<CCString*>(object)->m_sString;
    }
    EXPECT_EQ(visited, "aabbccdd");
    EXPECT_EQ(array->count(), 3u);

    visited.clear();
    CCArray* letters = lettersArray("abc");
    CCARRAY_FOREACH_REVERSE(letters, object) {
        visited += static_cast<CCString*>(object)->m_sString;
        // The visit to c empties the array, yet b and a still follow, because the loop works on
        // the elements present when it began.
        letters->removeAllObjects();
    }
    EXPECT_EQ(visited, "cba");
    CCPoolManager::sharedPoolManager()->finalize();
}

TEST(CCArray, ForeachLetsTheLastOwnerGoAfterTheVisit) {
    bool destroyed = false;
    CCArray* array = CCArray::createWithObject(new TrackedObject(&destroyed));
    // Drops the reference from new, so the array is the sole owner. Removing the object inside the
    // loop would destroy it at once if the loop did not hold it for the visit.
    array->objectAtIndex(0)->release();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(array, object) {
        array->removeObject(object);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
    CCPoolManager::sharedPoolManager()->finalize();
}

TEST(CCArray, RandomObjectReachesEveryElementAndNeverLeavesTheArray) {
    // A fixed seed makes the 200 draws repeatable, so finding all five letters does not depend on
    // the luck of one run.
    seedRandom15(7);
    CCArray* array = lettersArray("abcde");
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(static_cast<CCString*>(array->randomObject())->m_sString);
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(CCArray::create()->randomObject(), nullptr);
    CCPoolManager::sharedPoolManager()->finalize();
}
