/*
 * Checks a dictionary with text keys that remembers the order of insertion and holds references to
 * its values. entriesOf() flattens a dictionary into one string in iteration order, so a single
 * comparison covers keys, values and order. The fixture drains the autorelease pool after each
 * test, which keeps objects from create() usable through the whole body. The ownership test drains
 * it earlier by itself, and so has to retain its dictionary.
 */
#include "CCDictionary.h"

#include "CCArray.h"
#include "CCPoolManager.h"
#include "CCString.h"
#include "TrackedObject.h"

#include <gtest/gtest.h>

#include <string>

using namespace cocos2d;

namespace {

// "key=text" pairs of a dictionary of CCString, in iteration order.
std::string entriesOf(const CCDictionary* dictionary) {
    std::string entries;
    CCDictElement* element = nullptr;
    // A null dictionary gives no iterations and so an empty text. The values are cast unchecked
    // and must be CCString.
    CCDICT_FOREACH(dictionary, element) {
        entries += std::string(element->getStrKey()) + "=" +
                   static_cast<CCString*>(element->getObject())->m_sString + ";";
    }
    return entries;
}

} // namespace

class CCDictionaryTest : public testing::Test {
protected:
    // Draining here rather than at the end of each test also covers a test that an ASSERT leaves
    // early.
    void TearDown() override { CCPoolManager::sharedPoolManager()->finalize(); }
};

TEST_F(CCDictionaryTest, KeepsKeysInTheOrderTheyWereFirstSet) {
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(CCString::create("1"), "zeta");
    dictionary->setObject(CCString::create("2"), "alpha");
    dictionary->setObject(CCString::create("3"), "mid");
    // Setting a key that is present swaps the value and keeps its place at the front. Once removed
    // and set again, the key goes to the end.
    dictionary->setObject(CCString::create("4"), "zeta");
    EXPECT_EQ(entriesOf(dictionary), "zeta=4;alpha=2;mid=3;");
    dictionary->removeObjectForKey("zeta");
    dictionary->setObject(CCString::create("5"), "zeta");
    EXPECT_EQ(entriesOf(dictionary), "alpha=2;mid=3;zeta=5;");
    EXPECT_EQ(dictionary->count(), 3u);

    CCArray* keys = dictionary->allKeys();
    ASSERT_EQ(keys->count(), 3u);
    EXPECT_STREQ(static_cast<CCString*>(keys->objectAtIndex(0))->getCString(), "alpha");
    EXPECT_STREQ(static_cast<CCString*>(keys->objectAtIndex(2))->getCString(), "zeta");
}

TEST_F(CCDictionaryTest, ValueForKeyIsEmptyTextUnlessAStringIsStored) {
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(CCString::create("{1,2}"), "point");
    dictionary->setObject(CCArray::create(), "list");
    dictionary->setObject(nullptr, "nothing");
    // valueForKey() answers with a string object in all these cases, so its result can be used
    // without a null check. objectForKey() gives null for a missing key and for a stored null
    // alike, so it cannot tell them apart.
    EXPECT_STREQ(dictionary->valueForKey("point")->getCString(), "{1,2}");
    EXPECT_STREQ(dictionary->valueForKey("list")->getCString(), "");
    EXPECT_STREQ(dictionary->valueForKey("missing")->getCString(), "");
    EXPECT_EQ(dictionary->objectForKey("missing"), nullptr);
    EXPECT_EQ(dictionary->objectForKey("nothing"), nullptr);
    EXPECT_EQ(dictionary->valueForKey("")->length(), 0u);
}

TEST_F(CCDictionaryTest, ReleasesReplacedRemovedAndClearedValues) {
    bool replaced = false;
    bool removed = false;
    bool cleared = false;
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(TrackedObject::create(&replaced), "a");
    dictionary->setObject(TrackedObject::create(&removed), "b");
    dictionary->setObject(TrackedObject::create(&cleared), "c");
    // The extra reference carries the dictionary through the drain. The drain also drops the
    // pool's hold on the three values, leaving the dictionary as their one owner, so each flag
    // flips the moment the dictionary lets go.
    dictionary->retain();
    CCPoolManager::sharedPoolManager()->finalize();

    dictionary->setObject(CCString::create("x"), "a");
    EXPECT_TRUE(replaced);
    dictionary->removeObjectForKey("b");
    EXPECT_TRUE(removed);
    dictionary->removeObjectForKey("missing");
    EXPECT_FALSE(cleared);
    dictionary->removeAllObjects();
    EXPECT_TRUE(cleared);
    EXPECT_EQ(dictionary->count(), 0u);
    // Balances the retain() above; the pool no longer holds the dictionary.
    dictionary->release();
}

TEST_F(CCDictionaryTest, ForeachVisitsTheEntriesPresentAtTheStartWhileTheBodyEditsTheDictionary) {
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(CCString::create("1"), "a");
    dictionary->setObject(CCString::create("2"), "b");
    std::string visited;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(dictionary, element) {
        // The first visit already empties the dictionary, yet b is still visited and the added key
        // is not. Each removed element must keep its key and value readable until its visit ends.
        // The second visit clears and adds again, so one entry remains.
        dictionary->removeAllObjects();
        dictionary->setObject(CCString::create("9"), "later");
        visited +=
            std::string(element->getStrKey()) + static_cast<CCString*>(element->getObject())->m_sString;
    }
    EXPECT_EQ(visited, "a1b2");
    EXPECT_EQ(entriesOf(dictionary), "later=9;");
    EXPECT_EQ(entriesOf(nullptr), "");
}
