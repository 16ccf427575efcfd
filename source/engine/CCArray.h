#pragma once

#include "CCForeachSnapshot.h"
#include "CCObject.h"

#include <vector>

namespace cocos2d {

// Index given for an object that is not in the array.
constexpr unsigned int CC_INVALID_INDEX = 0xffffffffu;

// An ordered list of engine objects; it holds one reference to each element
// it lists (an object listed twice is retained twice). Null is never listed.
class CCArray : public CCObject {
public:
    static CCArray* create();
    static CCArray* createWithCapacity(unsigned int capacity);
    static CCArray* createWithObject(CCObject* object);
    ~CCArray() override;

    bool init();
    // The capacity is a hint; a huge one reserves no more than a sane amount.
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const { return static_cast<unsigned int>(m_objects.size()); }
    // Null when the index is out of range.
    CCObject* objectAtIndex(unsigned int index) const;
    CCObject* lastObject() const;
    // An element drawn with the engine's 15-bit generator; null when empty.
    CCObject* randomObject() const;
    unsigned int indexOfObject(const CCObject* object) const;
    bool containsObject(const CCObject* object) const;

    void addObject(CCObject* object);
    // An index up to count() inserts; a larger one is refused.
    void insertObject(CCObject* object, unsigned int index);
    // Removes the first listing of the object.
    void removeObject(CCObject* object);
    void removeObjectAtIndex(unsigned int index);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(unsigned int first, unsigned int second);
    void reverseObjects();

    // What CCARRAY_FOREACH walks: a retained copy of the elements (none for null).
    static CCForeachSnapshot<CCObject*> foreachSnapshot(const CCArray* array, bool reverse);

private:
    bool isIndexValid(unsigned int index, const char* operation) const;

    std::vector<CCObject*> m_objects;
};

} // namespace cocos2d

// Walks the elements present when the loop starts (`obj` is a CCObject*);
// the body may change the array. Each element stays alive during its visit,
// but not beyond the loop if the array no longer holds it.
#define CCARRAY_FOREACH(array, obj)                                                                          \
    for (auto qvArraySnapshot = cocos2d::CCArray::foreachSnapshot((array), false);                           \
         qvArraySnapshot.nextValue(obj);)

#define CCARRAY_FOREACH_REVERSE(array, obj)                                                                  \
    for (auto qvArraySnapshot = cocos2d::CCArray::foreachSnapshot((array), true);                            \
         qvArraySnapshot.nextValue(obj);)
