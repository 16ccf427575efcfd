#pragma once

#include "CCObject.h"

#include <vector>

namespace cocos2d {

// An unordered collection of distinct engine objects, each retained once;
// walked in the order the objects were added.
class CCSet : public CCObject {
public:
    static CCSet* create();
    CCSet() = default;
    CCSet(const CCSet& other);
    CCSet& operator=(const CCSet&) = delete;
    ~CCSet() override;

    // Adding an object already in the set does nothing.
    void addObject(CCObject* object);
    void removeObject(CCObject* object);
    void removeAllObjects();
    bool containsObject(const CCObject* object) const;
    unsigned int count() const { return static_cast<unsigned int>(m_objects.size()); }
    // The first object added that is still in the set; null when empty.
    CCObject* anyObject() const { return m_objects.empty() ? nullptr : m_objects.front(); }

    std::vector<CCObject*>::const_iterator begin() const { return m_objects.begin(); }
    std::vector<CCObject*>::const_iterator end() const { return m_objects.end(); }

private:
    std::vector<CCObject*> m_objects;
};

} // namespace cocos2d
