/*
 * Tests and combines rectangles by their edges, and parses them from text shaped like
 * {{x,y},{w,h}}. Parsing moves one pointer through the outer braces, while the shared pair parser
 * advances it past each inner pair; any mismatch gives the zero rectangle.
 */
#include "CCRect.h"

#include "CCGeometryParse.h"

#include <algorithm>

namespace cocos2d {

bool CCRect::containsPoint(const CCPoint& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

// Comparisons are strict, so rectangles that only share an edge or corner intersect.
bool CCRect::intersectsRect(const CCRect& o) const {
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

CCRect CCRect::unionWithRect(const CCRect& o) const {
    // Both edges of each rectangle are compared, so the union's size is not negative even where a
    // min edge exceeds its max.
    const float minX = std::min({getMinX(), getMaxX(), o.getMinX(), o.getMaxX()});
    const float maxX = std::max({getMinX(), getMaxX(), o.getMinX(), o.getMaxX()});
    const float minY = std::min({getMinY(), getMaxY(), o.getMinY(), o.getMaxY()});
    const float maxY = std::max({getMinY(), getMaxY(), o.getMinY(), o.getMaxY()});
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCRect CCRectFromString(const char* text) {
    if (!text) return CCRectZero;
    const char* p = text;
    while (detail::isBlank(*p))
        ++p;
    if (*p != '{') return CCRectZero;
    ++p;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    if (!detail::parseBracedPair(p, x, y)) return CCRectZero;
    while (detail::isBlank(*p))
        ++p;
    if (*p != ',') return CCRectZero;
    ++p;
    if (!detail::parseBracedPair(p, w, h)) return CCRectZero;
    while (detail::isBlank(*p))
        ++p;
    if (*p != '}') return CCRectZero;
    if (!detail::onlyBlanksRemain(p + 1)) return CCRectZero;
    return CCRect(x, y, w, h);
}

} // namespace cocos2d
