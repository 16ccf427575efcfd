/*
 * Values live in a vector in the order their keys were first set, and a hash map gives each key's
 * position in it, so lookups go through the map while walks follow the vector. Adding or removing
 * an entry has to update both together. Releasing a value can run its destructor, which may call
 * back in here, so the containers are brought into agreement before old references are dropped.
 */
#include "CCDictionary.h"

#include "CCArray.h"
#include "CCString.h"
#include "DebugLog.h"

namespace cocos2d {

CCDictionary* CCDictionary::create() {
    CCDictionary* dictionary = new CCDictionary();
    dictionary->autorelease();
    return dictionary;
}

CCDictionary::~CCDictionary() {
    removeAllObjects();
}

CCObject* CCDictionary::objectForKey(const std::string& key) const {
    auto found = m_indexByKey.find(key);
    return found == m_indexByKey.end() ? nullptr : m_elements[found->second].m_pObject;
}

const CCString* CCDictionary::valueForKey(const std::string& key) const {
    const CCString* value = dynamic_cast<const CCString*>(objectForKey(key));
    return value ? value : CCString::create(std::string());
}

CCArray* CCDictionary::allKeys() const {
    CCArray* keys = CCArray::createWithCapacity(count());
    for (const CCDictElement& element : m_elements)
        keys->addObject(CCString::create(element.m_sKey));
    return keys;
}

void CCDictionary::setObject(CCObject* object, const std::string& key) {
    if (!object) {
        debugLog("[CCDictionary] - a null object is not stored");
        return;
    }
    // Retained before the old value is released, so setting the object already stored under the
    // key cannot destroy it.
    object->retain();
    auto found = m_indexByKey.find(key);
    if (found == m_indexByKey.end()) {
        m_indexByKey.emplace(key, m_elements.size());
        m_elements.emplace_back(key, object);
        return;
    }
    CCObject* old = m_elements[found->second].m_pObject;
    m_elements[found->second].m_pObject = object;
    old->release();
}

void CCDictionary::removeObjectForKey(const std::string& key) {
    auto found = m_indexByKey.find(key);
    if (found == m_indexByKey.end()) return;
    size_t index = found->second;
    CCObject* removed = m_elements[index].m_pObject;
    m_indexByKey.erase(found);
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
    // Entries behind the gap moved down by one: removing index 1 of 4 rewrites positions 2 and 3
    // as 1 and 2.
    for (size_t later = index; later < m_elements.size(); ++later)
        m_indexByKey[m_elements[later].m_sKey] = later;
    // Released last: its destructor may use this dictionary.
    removed->release();
}

void CCDictionary::removeAllObjects() {
    std::vector<CCDictElement> removed;
    // After the swap the dictionary is already empty, so a destructor that adds entries during the
    // loop does not disturb it.
    removed.swap(m_elements);
    m_indexByKey.clear();
    for (CCDictElement& element : removed)
        element.m_pObject->release();
}

CCForeachSnapshot<CCDictElement> CCDictionary::foreachSnapshot(const CCDictionary* dictionary) {
    return CCForeachSnapshot<CCDictElement>(
        dictionary ? dictionary->m_elements : std::vector<CCDictElement>(), false);
}

} // namespace cocos2d
