/*
 * Fills the shared key dictionary with a small fixed table of names and ids and empties it again,
 * so that attribute records can be written with known numeric keys.
 */
#include "support/AttributeKeys.h"

#include "model/QVKeyDictionary.h"

#include <string>

void installAttributeKeys() {
    QVKeyDictionary::KeyTable table = {
        {"value", kValue},
        {"variableValue", kVariableValue},
        {"isEmpty", kIsEmpty},
        {"animations", kAnimations},
        {"state", kState},
        {"animation", kAnimation},
        {"points", kPoints},
        {"preset", kPreset},
        {"enum", kEnum},
        {"isXEmpty", kIsXEmpty},
        {"isYEmpty", kIsYEmpty},
        {"animationsX", kAnimationsX},
        {"animationsY", kAnimationsY},
        {"gradients", kGradients},
        {"pos", kPos},
        {"color", kColor},
        {"connectedModelId", kConnectedModelId},
        {"attributeName", kAttributeName},
        {"id", kId},
        {"Class Name", kClassName},
        {"children", kChildren},
        {"Name", kName},
    };
    // A0 gets id 100, A7 gets 107 and A19 gets 119, clear of the named keys above, whose ids run
    // from 1 to 22.
    for (uint32_t i = 0; i < 20; ++i) {
        table.emplace("A" + std::to_string(i), kFirstAttributeName + i);
    }
    QVKeyDictionary::setKeys(table);
}

void clearAttributeKeys() {
    QVKeyDictionary::clear();
}
