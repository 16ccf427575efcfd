#pragma once

#include "model/QVAttributeValue.h"

#include "ccTypes.h"

// An RGBA colour of floats, never clamped; the scale is the owner's.
class QVBaseAttributeColor : public QVAttributeValue<cocos2d::ccColor4F> {
public:
    using QVAttributeValue::QVAttributeValue;

    cocos2d::CCDictionary* saveToDictionary() const override;
    void loadFromDictionary(const cocos2d::CCDictionary* dictionary) override;
};

class QVAttributeColor : public QVAttributeClass<QVAttributeColor, QVBaseAttributeColor> {
public:
    static constexpr const char* kClassName = "QVAttributeColor";

    using QVAttributeClass::QVAttributeClass;
};

// The dictionary texts "r", "g", "b" and "a" of a colour; a missing text reads as 0.
void saveColorTexts(cocos2d::CCDictionary* dictionary, const cocos2d::ccColor4F& color);
cocos2d::ccColor4F loadColorTexts(const cocos2d::CCDictionary* dictionary);
