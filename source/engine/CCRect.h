#pragma once

#include "CCPoint.h"
#include "CCSize.h"

namespace cocos2d {

// A rectangle given by its origin (the corner with the smallest x and y) and
// its size.
class CCRect {
public:
    CCPoint origin;
    CCSize size;

    constexpr CCRect() = default;
    constexpr CCRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr CCRect(const CCPoint& o, const CCSize& s) : origin(o), size(s) {}

    void setRect(float x, float y, float w, float h) {
        origin.setPoint(x, y);
        size.setSize(w, h);
    }

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2.0f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2.0f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Origins and sizes equal (each within FLT_EPSILON); operator== means the same.
    bool equals(const CCRect& o) const { return origin.equals(o.origin) && size.equals(o.size); }
    bool operator==(const CCRect& o) const { return equals(o); }
    bool operator!=(const CCRect& o) const { return !equals(o); }

    // Points on the edges count as inside.
    bool containsPoint(const CCPoint& p) const;
    // Rectangles that only touch along an edge or at a corner intersect.
    bool intersectsRect(const CCRect& o) const;
    // The smallest rectangle holding the corners of both rectangles; a zero
    // rectangle is not ignored: its corner, the origin, is included.
    CCRect unionWithRect(const CCRect& o) const;
    CCRect united(const CCRect& o) const { return unionWithRect(o); }
};

inline constexpr CCRect CCRectZero{0.0f, 0.0f, 0.0f, 0.0f};

inline constexpr CCRect CCRectMake(float x, float y, float w, float h) {
    return CCRect(x, y, w, h);
}

// "{{x,y},{w,h}}", read like CCPointFromString; other text gives the zero rectangle.
CCRect CCRectFromString(const char* text);

} // namespace cocos2d
