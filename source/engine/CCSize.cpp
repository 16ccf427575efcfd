/*
 * Compares sizes by tolerance and parses them from text.
 */
#include "CCSize.h"

#include "CCGeometryParse.h"

#include <cfloat>
#include <cmath>

namespace cocos2d {

// The tolerance is absolute: floats of 1 or more are at least FLT_EPSILON apart, so there only
// identical values compare equal.
bool CCSize::equals(const CCSize& o) const {
    return std::fabs(width - o.width) < FLT_EPSILON && std::fabs(height - o.height) < FLT_EPSILON;
}

CCSize CCSizeFromString(const char* text) {
    if (!text) return CCSizeZero;
    float w = 0.0f;
    float h = 0.0f;
    if (!detail::parseBracedPair(text, w, h) || !detail::onlyBlanksRemain(text)) return CCSizeZero;
    return CCSize(w, h);
}

} // namespace cocos2d
