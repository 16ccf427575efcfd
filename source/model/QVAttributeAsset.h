/*
 * A link to a QVModelAsset; the base does the linking, QVAttributeClass the identity and cloning.
 */
#pragma once

#include "model/QVBaseAttributeModel.h"

class QVModelAsset;

class QVAttributeAsset : public QVAttributeClass<QVAttributeAsset, QVBaseAttributeModel<QVModelAsset>> {
public:
    static constexpr const char* kClassName = "QVAttributeAsset";

    using QVAttributeClass::QVAttributeClass;
};
