/*
 * A link to a QVModelObject; the base does the linking, QVAttributeClass the identity and cloning.
 */
#pragma once

#include "model/QVBaseAttributeModel.h"

class QVModelObject;

class QVAttributeObject : public QVAttributeClass<QVAttributeObject, QVBaseAttributeModel<QVModelObject>> {
public:
    static constexpr const char* kClassName = "QVAttributeObject";

    using QVAttributeClass::QVAttributeClass;
};
