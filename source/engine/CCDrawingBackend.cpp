/*
 * Holds the one backend pointer shared by the program; replacing it does not delete the previous
 * backend.
 */
#include "CCDrawingBackend.h"

namespace cocos2d {

namespace {
CCDrawingBackend* s_current = nullptr;
} // namespace

CCDrawingBackend* CCDrawingBackend::current() {
    return s_current;
}

void CCDrawingBackend::setCurrent(CCDrawingBackend* backend) {
    s_current = backend;
}

} // namespace cocos2d
