#pragma once

#include "model/QVAttributeValue.h"
#include "model/QVValueText.h"

#include <cstdint>
#include <string>

// A text attribute; every model's "Name" is one. setValue keeps at most
// maxLength bytes; the pack loader stores the text whole.
class QVAttributeString : public QVAttributeClass<QVAttributeString, QVAttributeValue<std::string>> {
public:
    static constexpr const char* kClassName = "QVAttributeString";

    QVAttributeString(const std::string& name, QVModel* owner, uint32_t flags = 0);
    QVAttributeString(const std::string& name, QVModel* owner, const QVAttributeString& source);

    // Cuts the text to maxLength bytes; notifies only when the text changed.
    void setValue(const std::string& value, bool silent = false);
    int32_t maxLength() const { return mMaxLength; }
    void setMaxLength(int32_t maxLength) { mMaxLength = maxLength; }

    cocos2d::CCDictionary* saveToDictionary() const override { return saveValueText(*this); }
    void loadFromDictionary(const cocos2d::CCDictionary* dictionary) override {
        loadValueText(*this, dictionary);
    }

private:
    int32_t mMaxLength = INT32_MAX;
};

// A text chosen from the editor's option list; the list itself is not stored.
class QVAttributeStringList : public QVAttributeClass<QVAttributeStringList, QVAttributeString> {
public:
    static constexpr const char* kClassName = "QVAttributeStringList";

    using QVAttributeClass::QVAttributeClass;
};
