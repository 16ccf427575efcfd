/*
 * Typed reads from cocos2d collections, where one dynamic_cast covers both a missing entry and one
 * of another class; the pointers returned are borrowed, since nothing here retains them.
 */
#include "model/QVDictionaryText.h"

using cocos2d::CCArray;
using cocos2d::CCDictionary;
using cocos2d::CCString;

const CCString* dictionaryText(const CCDictionary* dictionary, const std::string& key) {
    return dynamic_cast<const CCString*>(dictionary->objectForKey(key));
}

const CCString* nonEmptyDictionaryText(const CCDictionary* dictionary, const std::string& key) {
    const CCString* text = dictionaryText(dictionary, key);
    return text != nullptr && text->length() > 0 ? text : nullptr;
}

bool dictionaryFlag(const CCDictionary* dictionary, const std::string& key) {
    const CCString* text = nonEmptyDictionaryText(dictionary, key);
    // boolValue takes "0" and "false" as false and other non-empty text as true.
    return text != nullptr && text->boolValue();
}

CCArray* dictionaryArray(const CCDictionary* dictionary, const std::string& key) {
    return dynamic_cast<CCArray*>(dictionary->objectForKey(key));
}

CCDictionary* dictionaryDictionary(const CCDictionary* dictionary, const std::string& key) {
    return dynamic_cast<CCDictionary*>(dictionary->objectForKey(key));
}

std::string arrayText(const CCArray* array, unsigned int index) {
    // The index must be below the array's count; the cast tests only the element's kind.
    const auto* text = dynamic_cast<const CCString*>(array->objectAtIndex(index));
    return text != nullptr ? text->m_sString : std::string();
}
