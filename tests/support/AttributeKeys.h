#pragma once

#include <cstdint>

// Key ids of a small key table for attribute records; besides "Name", the
// attribute names are "A0" to "A19" with ids 100 to 119.
enum AttributeKey : uint32_t {
    kValue = 1,
    kVariableValue,
    kIsEmpty,
    kAnimations,
    kState,
    kAnimation,
    kPoints,
    kPreset,
    kEnum,
    kIsXEmpty,
    kIsYEmpty,
    kAnimationsX,
    kAnimationsY,
    kGradients,
    kPos,
    kColor,
    kConnectedModelId,
    kAttributeName,
    kId,
    kClassName,
    kChildren,
    kName,
    kFirstAttributeName = 100,
};

// Installs the table; the key dictionary is cleared again by clearAttributeKeys.
void installAttributeKeys();
void clearAttributeKeys();
