/*
 * A link to a QVModelObjectAsset; the base does the linking, QVAttributeClass the identity and
 * cloning.
 */
#pragma once

#include "model/QVBaseAttributeModel.h"

class QVModelObjectAsset;

class QVAttributeObjectAsset
    : public QVAttributeClass<QVAttributeObjectAsset, QVBaseAttributeModel<QVModelObjectAsset>> {
public:
    static constexpr const char* kClassName = "QVAttributeObjectAsset";

    using QVAttributeClass::QVAttributeClass;
};
