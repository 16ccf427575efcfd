#pragma once

#include "model/QVAttributeValue.h"

// Texts by text; only the pack form carries them.
class QVAttributeStringMap
    : public QVAttributeClass<QVAttributeStringMap, QVAttributeValue<QVPackMap::StringMap>> {
public:
    static constexpr const char* kClassName = "QVAttributeStringMap";

    using QVAttributeClass::QVAttributeClass;
};
