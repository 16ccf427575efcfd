#pragma once

#include "model/QVAttributeValue.h"

// Ordered text pairs; only the pack form carries them.
class QVAttributeKeyValueList
    : public QVAttributeClass<QVAttributeKeyValueList, QVAttributeValue<QVPackMap::KeyValueList>> {
public:
    static constexpr const char* kClassName = "QVAttributeKeyValueList";

    using QVAttributeClass::QVAttributeClass;
};
