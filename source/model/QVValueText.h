/*
 * Saves an attribute's value as one dictionary text and loads it again. Both function templates
 * take the decayed type of the attribute's value() to choose a QVValueText specialisation, so a
 * type without one does not compile. Saving goes through text(), loading through parse() and the
 * attribute's setter.
 */
#pragma once

#include "model/QVDictionaryText.h"

#include "CCDictionary.h"
#include "CCRect.h"
#include "CCSize.h"
#include "CCString.h"

#include <string>

// The dictionary form of the attributes whose one value is a single text
// under "value": written as the text, read back (when not empty) through the
// attribute's silent setter.
template <class T> struct QVValueText;

template <> struct QVValueText<std::string> {
    static cocos2d::CCString* text(const std::string& value) { return cocos2d::CCString::create(value); }
    static std::string parse(const cocos2d::CCString& text) { return text.m_sString; }
};

template <> struct QVValueText<cocos2d::CCRect> {
    static cocos2d::CCString* text(const cocos2d::CCRect& r) {
        // Two decimals are kept, so a width of 1.239 is stored as 1.24 and loads as that. The
        // nested braces are the form CCRectFromString reads.
        return cocos2d::CCString::createWithFormat("{{%.2f,%.2f},{%.2f,%.2f}}", r.origin.x, r.origin.y,
                                                   r.size.width, r.size.height);
    }
    static cocos2d::CCRect parse(const cocos2d::CCString& text) {
        return cocos2d::CCRectFromString(text.getCString());
    }
};

template <> struct QVValueText<cocos2d::CCSize> {
    static cocos2d::CCString* text(const cocos2d::CCSize& s) {
        return cocos2d::CCString::createWithFormat("{%.2f,%.2f}", s.width, s.height);
    }
    static cocos2d::CCSize parse(const cocos2d::CCString& text) {
        return cocos2d::CCSizeFromString(text.getCString());
    }
};

template <class Attribute> cocos2d::CCDictionary* saveValueText(const Attribute& attribute) {
    using Value = std::decay_t<decltype(attribute.value())>;
    // create() returns an autoreleased dictionary, so a caller that keeps it must retain it.
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(QVValueText<Value>::text(attribute.value()), "value");
    return dictionary;
}

template <class Attribute> void loadValueText(Attribute& attribute, const cocos2d::CCDictionary* dictionary) {
    using Value = std::decay_t<decltype(attribute.value())>;
    // Without a text the attribute keeps its current value; a saved empty string therefore does
    // not clear it on loading.
    if (const cocos2d::CCString* text = nonEmptyDictionaryText(dictionary, "value")) {
        attribute.setValue(QVValueText<Value>::parse(*text), true);
    }
}
