#pragma once

#include "CCLayer.h"

// The scroll record of one tile of a parallax row: where the tile started,
// how far it jumps when it wraps, its own velocity and its share of the
// row's movement per axis. A layer node used as a plain record.
class CCParallaxScrollOffset : public cocos2d::CCLayer {
public:
    // Autoreleased, every point (0, 0).
    static CCParallaxScrollOffset* create();
    // Autoreleased, filled by setUp.
    static CCParallaxScrollOffset* create(cocos2d::CCNode* tile, const cocos2d::CCPoint& ratio,
                                          const cocos2d::CCPoint& position, const cocos2d::CCPoint& scrollOffset,
                                          const cocos2d::CCPoint& relativeVelocity);

    bool init() override;
    // Stores the values with origin = position and places the tile there,
    // anchored at its lower-left corner. The tile is not retained.
    void setUp(cocos2d::CCNode* tile, const cocos2d::CCPoint& ratio, const cocos2d::CCPoint& position,
               const cocos2d::CCPoint& scrollOffset, const cocos2d::CCPoint& relativeVelocity);

    const cocos2d::CCPoint& getScrollOffset() const { return mScrollOffset; }
    void setScrollOffset(const cocos2d::CCPoint& offset) { mScrollOffset = offset; }
    const cocos2d::CCPoint& getOrigin() const { return mOrigin; }
    void setOrigin(const cocos2d::CCPoint& origin) { mOrigin = origin; }
    const cocos2d::CCPoint& getRelativeVelocity() const { return mRelativeVelocity; }
    void setRelativeVelocity(const cocos2d::CCPoint& velocity) { mRelativeVelocity = velocity; }
    const cocos2d::CCPoint& getRatio() const { return mRatio; }
    void setRatio(const cocos2d::CCPoint& ratio) { mRatio = ratio; }
    cocos2d::CCNode* getChild() const { return mChild; }
    void setChild(cocos2d::CCNode* child) { mChild = child; }

private:
    cocos2d::CCPoint mScrollOffset;
    cocos2d::CCPoint mOrigin;
    cocos2d::CCPoint mRelativeVelocity;
    cocos2d::CCPoint mRatio;
    cocos2d::CCNode* mChild = nullptr;
};
