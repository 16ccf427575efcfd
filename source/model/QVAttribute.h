#pragma once

#include "model/QVAttributeClass.h"
#include "model/QVBaseAttribute.h"

// The attribute without a value: the ports of the screen graph, and the base
// of every typed attribute.
class QVAttribute : public QVAttributeClass<QVAttribute, QVBaseAttribute> {
public:
    static constexpr const char* kClassName = "QVAttribute";

    using QVAttributeClass::QVAttributeClass;
};
