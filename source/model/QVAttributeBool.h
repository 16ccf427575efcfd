/*
 * A true-or-false value, the type under which an animation's "Loop" is looked up.
 */
#pragma once

#include "model/QVBaseAttributeFundamental.h"

class QVAttributeBool : public QVAttributeClass<QVAttributeBool, QVBaseAttributeFundamental<bool>> {
public:
    static constexpr const char* kClassName = "QVAttributeBool";

    using QVAttributeClass::QVAttributeClass;
};
