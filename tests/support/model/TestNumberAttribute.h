/*
 * Declares an integer attribute with a range and an empty flag, whose value is changed through
 * setValue or unpack.
 */
#pragma once

#include "model/QVAttribute.h"

#include <cstdint>

// A small integer attribute for tests of the model core: a clamped value that
// packs under "value".
class TestNumberAttribute : public QVAttributeClass<TestNumberAttribute, QVAttribute> {
public:
    static constexpr const char* kClassName = "TestNumberAttribute";

    using QVAttributeClass::QVAttributeClass;
    // Copies the value, the range and the flag, while the name and owner come from the caller.
    TestNumberAttribute(const std::string& name, QVModel* owner, const TestNumberAttribute& source);

    void pack(QVPackMap& map) const override;
    void unpack(const QVPackMap& map) override;

    int32_t value() const { return mValue; }
    void setValue(int32_t value, bool silent = false);
    void setRange(int32_t minimum, int32_t maximum);
    bool mayBeEmpty() const { return mMayBeEmpty; }
    // Only kept for mayBeEmpty to return; setValue does not look at it.
    void setMayBeEmpty(bool mayBeEmpty) { mMayBeEmpty = mayBeEmpty; }

private:
    int32_t mValue = 0;
    // The full 32-bit range, so clamping alters nothing until setRange is called.
    int32_t mMinimum = INT32_MIN;
    int32_t mMaximum = INT32_MAX;
    bool mMayBeEmpty = false;
};
