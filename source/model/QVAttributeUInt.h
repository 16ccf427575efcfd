/*
 * Gives the unsigned form of the ranged number attribute its class name and inherited
 * constructors.
 */
#pragma once

#include "model/QVBaseAttributeFundamental.h"

class QVAttributeUInt : public QVAttributeClass<QVAttributeUInt, QVBaseAttributeFundamental<unsigned int>> {
public:
    static constexpr const char* kClassName = "QVAttributeUInt";

    using QVAttributeClass::QVAttributeClass;
};
