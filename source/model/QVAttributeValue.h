#pragma once

#include "model/QVAttribute.h"
#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"

#include <string>

// The value layer of a typed attribute: one value of type T stored under
// "value" in the attribute's nested pack map. The leaf classes add the
// dictionary form and their identity.
template <class T> class QVAttributeValue : public QVAttribute {
public:
    QVAttributeValue(const std::string& name, QVModel* owner, uint32_t flags = 0)
        : QVAttribute(name, owner, flags), mValue() {}
    QVAttributeValue(const std::string& name, QVModel* owner, const QVAttributeValue& source)
        : QVAttribute(name, owner, source), mValue(source.mValue) {}

    const T& value() const { return mValue; }
    // Notifies only when the value changed.
    void setValue(const T& value, bool silent = false) {
        if (value == mValue) {
            return;
        }
        mValue = value;
        if (!silent) {
            notifyChanged(kValueChanged);
        }
    }

    void registerKeys() const override { QVKeyDictionary::registerKey(kValueKey); }
    void pack(QVPackMap& map) const override { map.packValue(kValueKey, mValue); }
    void unpack(const QVPackMap& map) override { map.getValue(kValueKeyId, mValue); }

protected:
    static constexpr const char* kValueKey = "value";
    static inline const QVKeyConstant kValueKeyId{kValueKey};

    T mValue;
};
