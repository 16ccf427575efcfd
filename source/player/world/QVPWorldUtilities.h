#pragma once

#include "CCArray.h"
#include "CCGeometry.h"
#include "CCNode.h"
#include "ccTypes.h"

namespace cocos2d {
class CCSprite;
}

// Small helpers shared by the world, the interface objects and the effects.

// The point of the line through a and b closest to p. Computed in double
// precision (a vertical line has a slope of about 10^5 times its height).
cocos2d::CCPoint closestPointOnLine(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b,
                                    const cocos2d::CCPoint& p);

// How far the design area's corner lies outside the frame under the current
// screen fit: non-zero only when no border crops the design area.
cocos2d::CCPoint getContentOffset();

// A new autoreleased sprite of that size in one colour, drawn from a 1×1 texture.
cocos2d::CCSprite* createSolidColorSprite(const cocos2d::CCSize& size, const cocos2d::ccColor4B& colour);

// One-dimensional gradient noise, roughly in [-1, 1], 0 at every integer and
// repeating every 256. Its tables are drawn from random15() at the first
// call, once per process. A value that is not finite gives 0.
double noise1D(double x);

// Every node below the node that keep accepts, depth first, into the array;
// the children of every node are walked whether or not it was kept.
template <class Keep>
void collectBelow(cocos2d::CCNode* node, cocos2d::CCArray* collected, Keep keep) {
    cocos2d::CCObject* element = nullptr;
    CCARRAY_FOREACH(node->getChildren(), element) {
        auto* child = static_cast<cocos2d::CCNode*>(element);
        if (keep(child)) collected->addObject(child);
        collectBelow(child, collected, keep);
    }
}
