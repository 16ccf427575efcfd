#pragma once

#include "model/QVAttribute.h"

#include <cstdint>
#include <string>

// A text attribute; every model's "Name" is one. setValue keeps at most
// maxLength bytes.
class QVAttributeString : public QVAttributeClass<QVAttributeString, QVAttribute> {
public:
    static constexpr const char* kClassName = "QVAttributeString";

    QVAttributeString(const std::string& name, QVModel* owner);
    QVAttributeString(const std::string& name, QVModel* owner, const QVAttributeString& source);

    const std::string& value() const { return mValue; }
    // Cuts the text to maxLength bytes; notifies only when the text changed.
    void setValue(const std::string& value, bool silent = false);
    int32_t maxLength() const { return mMaxLength; }
    void setMaxLength(int32_t maxLength) { mMaxLength = maxLength; }

private:
    std::string mValue;
    int32_t mMaxLength = INT32_MAX;
};
