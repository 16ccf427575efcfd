/*
 * A rectangle value that QVAttributeValue stores and that is saved to a dictionary as text.
 */
#pragma once

#include "model/QVAttributeValue.h"
#include "model/QVValueText.h"

#include "CCRect.h"

class QVAttributeRect : public QVAttributeClass<QVAttributeRect, QVAttributeValue<cocos2d::CCRect>> {
public:
    static constexpr const char* kClassName = "QVAttributeRect";

    using QVAttributeClass::QVAttributeClass;

    /* Saving and loading share one pair of helpers, so change both together. */
    cocos2d::CCDictionary* saveToDictionary() const override { return saveValueText(*this); }
    void loadFromDictionary(const cocos2d::CCDictionary* dictionary) override {
        loadValueText(*this, dictionary);
    }
};
