/*
 * Cuts text to the maximum length before the value layer compares and stores it, for new values
 * and copies alike.
 */
#include "model/QVAttributeString.h"

#include <algorithm>

QVAttributeString::QVAttributeString(const std::string& name, QVModel* owner, uint32_t flags)
    : QVAttributeClass(name, owner, flags) {}

QVAttributeString::QVAttributeString(const std::string& name, QVModel* owner, const QVAttributeString& source)
    : QVAttributeClass(name, owner, source), mMaxLength(source.mMaxLength) {
    setValue(source.mValue, true);
}

void QVAttributeString::setValue(const std::string& value, bool silent) {
    // A negative maximum counts as 0, as the cast alone would make it huge. With 3, "abcdef"
    // becomes "abc".
    const size_t kept = static_cast<size_t>(std::max<int32_t>(mMaxLength, 0));
    QVAttributeValue::setValue(value.substr(0, kept), silent);
}
