/*
 * Keeps an integer within a range and gives notice when setValue really changes it; a range set
 * later takes effect from the next setValue on.
 */
#include "support/model/TestNumberAttribute.h"

#include "model/QVPackMap.h"

#include <algorithm>

TestNumberAttribute::TestNumberAttribute(const std::string& name, QVModel* owner, const TestNumberAttribute& source)
    : QVAttributeClass(name, owner, source),
      mValue(source.mValue),
      mMinimum(source.mMinimum),
      mMaximum(source.mMaximum),
      mMayBeEmpty(source.mMayBeEmpty) {}

void TestNumberAttribute::pack(QVPackMap& map) const {
    map.packInt("value", mValue);
}

void TestNumberAttribute::unpack(const QVPackMap& map) {
    map.getInt("value", mValue);
}

void TestNumberAttribute::setValue(int32_t value, bool silent) {
    // With a range of 0 to 100, 150 becomes 100. If the value is 100 already, the call ends below
    // without a notice.
    const int32_t clamped = std::min(std::max(value, mMinimum), mMaximum);
    if (clamped == mValue) {
        return;
    }
    mValue = clamped;
    if (!silent) {
        notifyChanged(kValueChanged);
    }
}

void TestNumberAttribute::setRange(int32_t minimum, int32_t maximum) {
    mMinimum = minimum;
    mMaximum = maximum;
}
