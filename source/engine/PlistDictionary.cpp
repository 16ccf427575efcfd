/*
 * Answers each lookup by scanning the child elements in order; the typed readers all build on
 * value, so a missing key reaches them as null.
 */
#include "PlistDictionary.h"

#include <cstdlib>
#include <cstring>

namespace cocos2d {

const tinyxml2::XMLElement* PlistDictionary::value(const char* key) const {
    if (!m_dict) return nullptr;
    for (auto* entry = m_dict->FirstChildElement("key"); entry; entry = entry->NextSiblingElement("key")) {
        const char* name = entry->GetText();
        // The first of several equal keys wins; a key with no element after it gives null.
        if (name && std::strcmp(name, key) == 0) return entry->NextSiblingElement();
    }
    return nullptr;
}

PlistDictionary PlistDictionary::dictionary(const char* key) const {
    const tinyxml2::XMLElement* entry = value(key);
    // Any other element type gives an invalid dictionary, on which further lookups still work and
    // find nothing.
    return PlistDictionary(entry && std::strcmp(entry->Name(), "dict") == 0 ? entry : nullptr);
}

std::string PlistDictionary::text(const char* key) const {
    const tinyxml2::XMLElement* entry = value(key);
    const char* content = entry ? entry->GetText() : nullptr;
    return content ? content : "";
}

bool PlistDictionary::boolean(const char* key) const {
    const tinyxml2::XMLElement* entry = value(key);
    return entry && std::strcmp(entry->Name(), "true") == 0;
}

int PlistDictionary::integer(const char* key) const {
    // Text without a leading number gives 0.
    return std::atoi(text(key).c_str());
}

} // namespace cocos2d
