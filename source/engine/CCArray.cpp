/*
 * Keeps a vector of retained object pointers and balances each retain with one release when an
 * element leaves. Additions go through insertObject, which rejects null and out-of-range indices.
 * Single removals end in removeObjectAtIndex, while clearing and destruction go through
 * removeAllObjects. Both take pointers out of the vector before releasing them, because a release
 * may run code that uses this array again.
 */
#include "CCArray.h"

#include "CCRandom.h"
#include "DebugLog.h"

#include <algorithm>

namespace cocos2d {

namespace {
// More than this is reserved only as elements arrive.
constexpr unsigned int kMaxReservedCapacity = 4096;
} // namespace

CCArray* CCArray::create() {
    return createWithCapacity(0);
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
    CCArray* array = new CCArray();
    array->initWithCapacity(capacity);
    array->autorelease();
    return array;
}

CCArray* CCArray::createWithObject(CCObject* object) {
    CCArray* array = createWithCapacity(1);
    array->addObject(object);
    return array;
}

CCArray::~CCArray() {
    removeAllObjects();
}

bool CCArray::init() {
    return initWithCapacity(0);
}

bool CCArray::initWithCapacity(unsigned int capacity) {
    // A capacity of 100000 reserves 4096 slots; the vector still grows past that as objects are
    // added.
    m_objects.reserve(std::min(capacity, kMaxReservedCapacity));
    return true;
}

CCObject* CCArray::objectAtIndex(unsigned int index) const {
    return index < m_objects.size() ? m_objects[index] : nullptr;
}

CCObject* CCArray::lastObject() const {
    return m_objects.empty() ? nullptr : m_objects.back();
}

CCObject* CCArray::randomObject() const {
    if (m_objects.empty()) return nullptr;
    // Scales the draw over the whole index range instead of taking a remainder.
    unsigned long long draw = static_cast<unsigned long long>(random15());
    // Dividing by one more than the largest draw M keeps the index below the size: with three
    // elements, 3 × M / (M + 1) rounds down to 2. The 64-bit product cannot wrap for a 15-bit
    // draw.
    return m_objects[static_cast<size_t>(draw * m_objects.size() / (RANDOM15_MAX + 1ull))];
}

unsigned int CCArray::indexOfObject(const CCObject* object) const {
    auto found = std::find(m_objects.begin(), m_objects.end(), object);
    return found == m_objects.end() ? CC_INVALID_INDEX : static_cast<unsigned int>(found - m_objects.begin());
}

bool CCArray::containsObject(const CCObject* object) const {
    return indexOfObject(object) != CC_INVALID_INDEX;
}

void CCArray::addObject(CCObject* object) {
    // An index equal to the count passes the bounds check and appends.
    insertObject(object, count());
}

void CCArray::insertObject(CCObject* object, unsigned int index) {
    if (!object) {
        debugLog("[CCArray] - a null object is not added");
        return;
    }
    if (index > m_objects.size()) {
        debugLog("[CCArray] - insert at %u beyond %u objects refused", index, count());
        return;
    }
    object->retain();
    m_objects.insert(m_objects.begin() + index, object);
}

void CCArray::removeObject(CCObject* object) {
    // Null is never listed, so removing null or an unlisted object finds no index and does
    // nothing.
    unsigned int index = indexOfObject(object);
    if (index != CC_INVALID_INDEX) removeObjectAtIndex(index);
}

void CCArray::removeObjectAtIndex(unsigned int index) {
    if (!isIndexValid(index, "remove")) return;
    CCObject* object = m_objects[index];
    // Leave the array consistent before the release can run a destructor.
    m_objects.erase(m_objects.begin() + index);
    object->release();
}

void CCArray::removeLastObject() {
    if (!m_objects.empty()) removeObjectAtIndex(count() - 1);
}

void CCArray::removeAllObjects() {
    std::vector<CCObject*> removed;
    // After the swap, code run by a release sees an empty array, and anything it adds stays listed
    // instead of disturbing this loop.
    removed.swap(m_objects);
    for (CCObject* object : removed)
        object->release();
}

void CCArray::exchangeObjectAtIndex(unsigned int first, unsigned int second) {
    if (!isIndexValid(first, "exchange") || !isIndexValid(second, "exchange")) return;
    std::swap(m_objects[first], m_objects[second]);
}

void CCArray::reverseObjects() {
    std::reverse(m_objects.begin(), m_objects.end());
}

CCForeachSnapshot<CCObject*> CCArray::foreachSnapshot(const CCArray* array, bool reverse) {
    // The snapshot gets its elements by value, so later changes to m_objects do not move what the
    // loop walks.
    return CCForeachSnapshot<CCObject*>(array ? array->m_objects : std::vector<CCObject*>(), reverse);
}

bool CCArray::isIndexValid(unsigned int index, const char* operation) const {
    if (index < m_objects.size()) return true;
    debugLog("[CCArray] - %s at %u beyond %u objects refused", operation, index, count());
    return false;
}

} // namespace cocos2d
