#include "model/QVAttributeString.h"

#include <algorithm>

QVAttributeString::QVAttributeString(const std::string& name, QVModel* owner)
    : QVAttributeClass(name, owner) {}

QVAttributeString::QVAttributeString(const std::string& name, QVModel* owner, const QVAttributeString& source)
    : QVAttributeClass(name, owner, source), mMaxLength(source.mMaxLength) {
    setValue(source.mValue, true);
}

void QVAttributeString::setValue(const std::string& value, bool silent) {
    const std::string kept = value.substr(0, static_cast<size_t>(std::max<int32_t>(mMaxLength, 0)));
    if (kept == mValue) {
        return;
    }
    mValue = kept;
    if (!silent) {
        notifyChanged(kValueChanged);
    }
}
