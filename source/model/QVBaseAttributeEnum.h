/*
 * Holds an enumeration as a 32-bit integer and turns it into E only when value() is read. There is
 * no setter: the number comes in by copying, unpack or loadFromDictionary, and none of these sends
 * a notice. The pack form keeps it under "enum", the dictionary form as decimal text under
 * "value".
 */
#pragma once

#include "model/QVAttribute.h"
#include "model/QVDictionaryText.h"
#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"

#include <cstdint>
#include <string>

// An integer enumeration stored under "enum": no range, emptiness or curves.
template <class E, class = void> class QVBaseAttributeEnum : public QVAttribute {
public:
    QVBaseAttributeEnum(const std::string& name, QVModel* owner, uint32_t flags = 0)
        : QVAttribute(name, owner, flags) {}
    QVBaseAttributeEnum(const std::string& name, QVModel* owner, const QVBaseAttributeEnum& source)
        : QVAttribute(name, owner, source), mValue(source.mValue) {}

    E value() const { return static_cast<E>(mValue); }

    void registerKeys() const override { QVKeyDictionary::registerKey(kEnumKey); }
    void pack(QVPackMap& map) const override { map.packInt(kEnumKey, mValue); }
    // A record without the key reads as 0.
    void unpack(const QVPackMap& map) override {
        mValue = 0;
        map.getInt(kEnumKeyId, mValue);
    }

    cocos2d::CCDictionary* saveToDictionary() const override {
        cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
        dictionary->setObject(cocos2d::CCString::createWithFormat("%d", mValue), kDictionaryValueKey);
        return dictionary;
    }
    void loadFromDictionary(const cocos2d::CCDictionary* dictionary) override {
        // Without a text the present value stays, whereas unpack falls back to 0.
        if (const cocos2d::CCString* text = nonEmptyDictionaryText(dictionary, kDictionaryValueKey)) {
            mValue = text->intValue();
        }
    }

private:
    // Packed records hold this key; under a changed one, unpack would not find their value.
    static constexpr const char* kEnumKey = "enum";
    static constexpr const char* kDictionaryValueKey = "value";
    static inline const QVKeyConstant kEnumKeyId{kEnumKey};

    int32_t mValue = 0;
};
