#pragma once

#include "CCLayer.h"

#include <vector>

namespace cocos2d {
class CCArray;
}
class CCParallaxScrollOffset;

// A layer whose children are parallax tiles, each with a scroll record: every
// move shifts each tile by its ratio of the velocity, and a tile that leaves
// the range moving forward jumps back by its scroll offset, so that a row
// never ends.
class CCParallaxScrollNode : public cocos2d::CCLayer {
public:
    // Autoreleased.
    static CCParallaxScrollNode* create();
    // Releases the records.
    ~CCParallaxScrollNode() override;

    // Range = window size, anchored at the lower-left corner, tiles upright.
    bool init() override;
    // The tile, anchored at its centre and turned by the tile rotation,
    // becomes a child; its record starts at position plus half its size.
    void addScrollingChild(cocos2d::CCNode* tile, int z, const cocos2d::CCPoint& ratio,
                           const cocos2d::CCPoint& position, const cocos2d::CCPoint& scrollOffset,
                           const cocos2d::CCPoint& relativeVelocity);
    // The tiles side by side along the direction, gap apart; each wraps by
    // the whole row's length.
    void addEndlessRow(const std::vector<cocos2d::CCNode*>& tiles, int z, const cocos2d::CCPoint& ratio,
                       const cocos2d::CCPoint& position, const cocos2d::CCPoint& direction,
                       const cocos2d::CCPoint& relativeVelocity, const cocos2d::CCPoint& gap);
    // Velocity in points per 1/32 s, time in seconds.
    void moveLayers(const cocos2d::CCPoint& velocity, float dt);

    const cocos2d::CCSize& getRange() const { return mRange; }
    void setRange(const cocos2d::CCSize& range) { mRange = range; }
    float getTileRotation() const { return mTileRotation; }
    void setTileRotation(float degrees) { mTileRotation = degrees; }
    // The records in the order added.
    cocos2d::CCArray* getOffsets() const { return mOffsets; }

private:
    void moveTile(const CCParallaxScrollOffset& record, const cocos2d::CCPoint& velocity, float dt);

    cocos2d::CCSize mRange;
    cocos2d::CCArray* mOffsets = nullptr;
    float mTileRotation = 0;
};
