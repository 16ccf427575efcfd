/*
 * A single float value; storage comes from the fundamental base, cloning from QVAttributeClass.
 */
#pragma once

#include "model/QVBaseAttributeFundamental.h"

class QVAttributeFloat : public QVAttributeClass<QVAttributeFloat, QVBaseAttributeFundamental<float>> {
public:
    static constexpr const char* kClassName = "QVAttributeFloat";

    using QVAttributeClass::QVAttributeClass;
};
