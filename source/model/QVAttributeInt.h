#pragma once

#include "model/QVBaseAttributeFundamental.h"

class QVAttributeInt : public QVAttributeClass<QVAttributeInt, QVBaseAttributeFundamental<int>> {
public:
    static constexpr const char* kClassName = "QVAttributeInt";

    using QVAttributeClass::QVAttributeClass;
};

// A key code of the editor's key numbering, in the int layout.
class QVAttributeKey : public QVAttributeClass<QVAttributeKey, QVAttributeInt> {
public:
    static constexpr const char* kClassName = "QVAttributeKey";

    using QVAttributeClass::QVAttributeClass;
};
