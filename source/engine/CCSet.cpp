/*
 * Keeps distinct objects in a vector, found by linear search on their address, and holds one
 * reference to each while it is listed.
 */
#include "CCSet.h"

#include <algorithm>

namespace cocos2d {

CCSet* CCSet::create() {
    auto* set = new CCSet();
    set->autorelease();
    return set;
}

// The base is default-constructed, so the copy doesn't take over the other set's reference count.
CCSet::CCSet(const CCSet& other) : CCObject(), m_objects(other.m_objects) {
    for (CCObject* object : m_objects) object->retain();
}

CCSet::~CCSet() { removeAllObjects(); }

void CCSet::addObject(CCObject* object) {
    if (!object || containsObject(object)) return;
    object->retain();
    m_objects.push_back(object);
}

void CCSet::removeObject(CCObject* object) {
    auto found = std::find(m_objects.begin(), m_objects.end(), object);
    if (found == m_objects.end()) return;
    m_objects.erase(found);
    object->release();
}

void CCSet::removeAllObjects() {
    std::vector<CCObject*> objects;
    // Emptying the member first means that a destructor run by release finds an empty set, not a
    // half-released one.
    objects.swap(m_objects);
    for (CCObject* object : objects) object->release();
}

bool CCSet::containsObject(const CCObject* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace cocos2d
