/*
 * Wraps a plain value, which has no setter, in a reference-counted engine object; create returns
 * it autoreleased, so a caller that wants to keep it must retain it.
 */
#pragma once

#include "CCObject.h"

namespace cocos2d {

// A number or flag as an engine object.
template <class Value> class CCValueObject : public CCObject {
public:
    explicit CCValueObject(Value value) : m_value(value) {}

    static CCValueObject* create(Value value) {
        CCValueObject* object = new CCValueObject(value);
        object->autorelease();
        return object;
    }

    Value getValue() const { return m_value; }

private:
    Value m_value;
};

typedef CCValueObject<bool> CCBool;
typedef CCValueObject<int> CCInteger;
typedef CCValueObject<float> CCFloat;
typedef CCValueObject<double> CCDouble;

} // namespace cocos2d
