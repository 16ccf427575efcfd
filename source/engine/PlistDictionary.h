#pragma once

#include <tinyxml2.h>

#include <string>

namespace cocos2d {

// Read access to one <dict> element of an XML property list: each <key> is
// followed by its value element. Missing keys read as empty, false or 0.
class PlistDictionary {
public:
    explicit PlistDictionary(const tinyxml2::XMLElement* dict) : m_dict(dict) {}

    // The value element of the key, or null.
    const tinyxml2::XMLElement* value(const char* key) const;
    // The value of the key when it is itself a <dict> (null element otherwise).
    PlistDictionary dictionary(const char* key) const;
    std::string text(const char* key) const;
    bool boolean(const char* key) const;
    int integer(const char* key) const;
    bool isValid() const { return m_dict != nullptr; }

    // Walks the entries in order: visit(key, value element).
    template <class Visitor> void forEach(Visitor visit) const;

private:
    const tinyxml2::XMLElement* m_dict;
};

template <class Visitor> void PlistDictionary::forEach(Visitor visit) const {
    if (!m_dict) return;
    for (auto* key = m_dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* entry = key->NextSiblingElement();
        if (entry && key->GetText()) visit(std::string(key->GetText()), entry);
    }
}

} // namespace cocos2d
