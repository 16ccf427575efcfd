/*
 * Binds the model-link attribute base to QVModelSound, adding only a class name and inherited
 * constructors.
 */
#pragma once

#include "model/QVBaseAttributeModel.h"

class QVModelSound;

class QVAttributeSound : public QVAttributeClass<QVAttributeSound, QVBaseAttributeModel<QVModelSound>> {
public:
    static constexpr const char* kClassName = "QVAttributeSound";

    using QVAttributeClass::QVAttributeClass;
};
