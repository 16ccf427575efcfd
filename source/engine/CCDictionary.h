#pragma once

#include "CCForeachSnapshot.h"
#include "CCObject.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class CCArray;
class CCString;

// One entry of a dictionary as CCDICT_FOREACH presents it.
class CCDictElement {
public:
    CCDictElement(const std::string& key, CCObject* object) : m_sKey(key), m_pObject(object) {}
    const char* getStrKey() const { return m_sKey.c_str(); }
    CCObject* getObject() const { return m_pObject; }

private:
    friend class CCDictionary;
    std::string m_sKey;
    CCObject* m_pObject;
};

inline CCObject* objectOfElement(const CCDictElement& element) {
    return element.getObject();
}

// Engine objects by text key, kept in the order their keys were first set;
// it holds one reference to each value. Null is never stored.
class CCDictionary : public CCObject {
public:
    static CCDictionary* create();
    ~CCDictionary() override;

    unsigned int count() const { return static_cast<unsigned int>(m_elements.size()); }
    // Null for a missing key.
    CCObject* objectForKey(const std::string& key) const;
    // The text stored under the key; an empty text when the key is missing or
    // holds another kind of object.
    const CCString* valueForKey(const std::string& key) const;
    // A new autoreleased array of the keys as CCString, in order.
    CCArray* allKeys() const;

    // A key set again keeps its place and releases its old value.
    void setObject(CCObject* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();

    // What CCDICT_FOREACH walks: a retained copy of the entries (none for null).
    static CCForeachSnapshot<CCDictElement> foreachSnapshot(const CCDictionary* dictionary);

private:
    std::vector<CCDictElement> m_elements;
    std::unordered_map<std::string, size_t> m_indexByKey;
};

} // namespace cocos2d

// Walks the entries present when the loop starts (`element` is a
// CCDictElement*); the body may change the dictionary. Each value stays alive
// during its visit.
#define CCDICT_FOREACH(dict, element)                                                                        \
    for (auto qvDictSnapshot = cocos2d::CCDictionary::foreachSnapshot((dict));                               \
         qvDictSnapshot.nextPointer(element);)
