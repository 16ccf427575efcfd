#pragma once

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCString.h"

#include <string>

// Reading the dictionary form: the text under a key, else null. Entries of
// another kind count as absent.
const cocos2d::CCString* dictionaryText(const cocos2d::CCDictionary* dictionary, const std::string& key);
// The same, but an empty text counts as absent too.
const cocos2d::CCString* nonEmptyDictionaryText(const cocos2d::CCDictionary* dictionary,
                                                const std::string& key);
// The boolean value of a non-empty text; false when there is none.
bool dictionaryFlag(const cocos2d::CCDictionary* dictionary, const std::string& key);
// The array or dictionary under a key, else null.
cocos2d::CCArray* dictionaryArray(const cocos2d::CCDictionary* dictionary, const std::string& key);
cocos2d::CCDictionary* dictionaryDictionary(const cocos2d::CCDictionary* dictionary, const std::string& key);
// An element's text; an element of another kind reads as the empty text.
std::string arrayText(const cocos2d::CCArray* array, unsigned int index);
