/*
 * Builds the record that tells a parallax node how to move one tile. init zeroes the points, then
 * setUp stores the real values and also changes the tile itself.
 */
#include "player/objects/CCParallaxScrollOffset.h"

using namespace cocos2d;

CCParallaxScrollOffset* CCParallaxScrollOffset::create() {
    auto* record = new CCParallaxScrollOffset();
    record->init();
    // The caller has to retain the record, or add it to a container that does, to keep it beyond
    // the pool's next drain.
    record->autorelease();
    return record;
}

CCParallaxScrollOffset* CCParallaxScrollOffset::create(CCNode* tile, const CCPoint& ratio, const CCPoint& position,
                                                       const CCPoint& scrollOffset, const CCPoint& relativeVelocity) {
    CCParallaxScrollOffset* record = create();
    record->setUp(tile, ratio, position, scrollOffset, relativeVelocity);
    return record;
}

bool CCParallaxScrollOffset::init() {
    if (!CCLayer::init()) return false;
    mScrollOffset = mOrigin = mRelativeVelocity = mRatio = CCPointZero;
    setPosition(CCPointZero);
    return true;
}

void CCParallaxScrollOffset::setUp(CCNode* tile, const CCPoint& ratio, const CCPoint& position,
                                   const CCPoint& scrollOffset, const CCPoint& relativeVelocity) {
    mRatio = ratio;
    mScrollOffset = scrollOffset;
    mRelativeVelocity = relativeVelocity;
    mOrigin = position;
    tile->setPosition(position);
    // This overwrites the tile's anchor, so a caller that wants another one sets it after this
    // call.
    tile->setAnchorPoint(CCPointZero);
    mChild = tile;
}
