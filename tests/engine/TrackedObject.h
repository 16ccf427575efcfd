#pragma once

#include "CCObject.h"

// An engine object that reports its destruction, so tests can see when the
// last reference went.
class TrackedObject : public cocos2d::CCObject {
public:
    explicit TrackedObject(bool* destroyed) : m_destroyed(destroyed) { *m_destroyed = false; }
    ~TrackedObject() override { *m_destroyed = true; }

    static TrackedObject* create(bool* destroyed) {
        TrackedObject* object = new TrackedObject(destroyed);
        object->autorelease();
        return object;
    }

private:
    bool* m_destroyed;
};
