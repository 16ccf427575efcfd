/*
 * Sets up and tears down the keys, the listener and the autorelease pools around each attribute
 * test, and builds text dictionaries from key and text pairs.
 */
#include "support/AttributeTest.h"

#include "CCPoolManager.h"
#include "CCString.h"

AttributeTest::AttributeTest() {
    installAttributeKeys();
    model->addListener(&listener);
}

AttributeTest::~AttributeTest() {
    // This body runs before the members are destroyed, so the model and its listener still exist
    // here.
    clearAttributeKeys();
    cocos2d::CCPoolManager::sharedPoolManager()->finalize();
}

cocos2d::CCDictionary*
AttributeTest::texts(std::initializer_list<std::pair<const char*, const char*>> entries) {
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    for (const auto& [key, text] : entries) {
        dictionary->setObject(cocos2d::CCString::create(text), key);
    }
    return dictionary;
}
