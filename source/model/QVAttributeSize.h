/*
 * A size value that QVAttributeValue stores and that is saved to a dictionary as text.
 */
#pragma once

#include "model/QVAttributeValue.h"
#include "model/QVValueText.h"

#include "CCSize.h"

class QVAttributeSize : public QVAttributeClass<QVAttributeSize, QVAttributeValue<cocos2d::CCSize>> {
public:
    static constexpr const char* kClassName = "QVAttributeSize";

    using QVAttributeClass::QVAttributeClass;

    /* The same helpers as for rectangles; the two directions have to match. */
    cocos2d::CCDictionary* saveToDictionary() const override { return saveValueText(*this); }
    void loadFromDictionary(const cocos2d::CCDictionary* dictionary) override {
        loadValueText(*this, dictionary);
    }
};
