/*
 * Scrolls tiles and wraps them around so that a finite row can repeat without end. Adding a tile
 * makes it a child, for drawing, and puts a record in mOffsets, for moving. moveLayers walks the
 * records, and moveTile shifts each tile from its present position and wraps the two axes
 * independently. The range, first taken from the window size in init, decides where forward
 * movement wraps.
 */
#include "player/objects/CCParallaxScrollNode.h"

#include "player/objects/CCParallaxScrollOffset.h"

#include "CCArray.h"
#include "CCDirector.h"

#include <cmath>

using namespace cocos2d;

namespace {

// Velocities are given per 1/32 s.
constexpr float kTicksPerSecond = 32.0f;

// The scaled size leaves rotation out of account.
CCSize scaledSize(const CCNode& tile) {
    const CCSize& size = tile.getContentSize();
    return CCSize(size.width * tile.getScaleX(), size.height * tile.getScaleY());
}

// One axis of a tile that moved by delta: past the far end of the range
// going forward, or wholly behind 0 going back, it jumps by the offset.
float wrapped(float position, float delta, float extent, float range, float offset) {
    const bool behind = delta < 0 && position + extent < 0;
    const bool beyond = delta > 0 && position > range;
    // copysign makes the jump go against the movement, whatever the sign of the offset. With
    // extent 500, range 1136 and offset 1020, a position of -503 going back becomes 517, and 1140
    // going forward becomes 120. A delta of 0 leaves the position alone.
    return behind || beyond ? position - std::copysign(std::fabs(offset), delta) : position;
}

} // namespace

CCParallaxScrollNode* CCParallaxScrollNode::create() {
    auto* node = new CCParallaxScrollNode();
    node->init();
    node->autorelease();
    return node;
}

CCParallaxScrollNode::~CCParallaxScrollNode() {
    if (mOffsets) mOffsets->release();
}

bool CCParallaxScrollNode::init() {
    if (!CCLayer::init()) return false;
    if (!mOffsets) {
        mOffsets = CCArray::create();
        // create returns an autoreleased array, so this reference keeps it past the pool's next
        // drain; the destructor gives it back.
        mOffsets->retain();
    }
    mRange = CCDirector::sharedDirector()->getWinSize();
    setAnchorPoint(CCPointZero);
    mTileRotation = 0;
    return true;
}

void CCParallaxScrollNode::addScrollingChild(CCNode* tile, int z, const CCPoint& ratio, const CCPoint& position,
                                             const CCPoint& scrollOffset, const CCPoint& relativeVelocity) {
    const CCSize size = scaledSize(*tile);
    // Half the size turns a lower-left corner into a centre: a 500 by 300 tile at (0, 0) starts at
    // (250, 150).
    const CCPoint start = position + CCPoint(size.width * 0.5f, size.height * 0.5f);
    mOffsets->addObject(CCParallaxScrollOffset::create(tile, ratio, start, scrollOffset, relativeVelocity));
    // This has to follow the creation of the record, whose setUp anchors the tile at its
    // lower-left corner.
    tile->setAnchorPoint(CCPoint(0.5f, 0.5f));
    tile->setRotation(mTileRotation);
    // As a child the tile is retained by this node, which its record does not do.
    addChild(tile, z);
}

void CCParallaxScrollNode::addEndlessRow(const std::vector<CCNode*>& tiles, int z, const CCPoint& ratio,
                                         const CCPoint& position, const CCPoint& direction,
                                         const CCPoint& relativeVelocity, const CCPoint& gap) {
    CCPoint total;
    // Each record stores the wrap distance, so the sum must be complete before the first tile is
    // added. Two tiles 500 wide with gap 10 and direction (1, 0) give 1020 in x and are placed at
    // 0 and 510 from the start.
    for (const CCNode* tile : tiles) {
        const CCSize size = scaledSize(*tile);
        total = total + CCPoint(size.width + gap.x * direction.x, size.height + gap.y * direction.y);
    }
    CCPoint place = position;
    for (CCNode* tile : tiles) {
        addScrollingChild(tile, z, ratio, place, total, relativeVelocity);
        const CCSize size = scaledSize(*tile);
        place = place + CCPoint((size.width + gap.x) * direction.x, (size.height + gap.y) * direction.y);
    }
}

void CCParallaxScrollNode::moveLayers(const CCPoint& velocity, float dt) {
    // The factor turns the velocity into points per second: 2 per 1/32 s is 64 per second, or 1
    // point in a dt of 1/64 s.
    for (unsigned i = 0; i < mOffsets->count(); ++i)
        moveTile(*static_cast<CCParallaxScrollOffset*>(mOffsets->objectAtIndex(i)), velocity * kTicksPerSecond, dt);
}

void CCParallaxScrollNode::moveTile(const CCParallaxScrollOffset& record, const CCPoint& velocity, float dt) {
    CCNode* tile = record.getChild();
    const CCPoint moved = (velocity + record.getRelativeVelocity() * kTicksPerSecond) * dt;
    // The ratio scales the tile's own velocity as well as the common one. A ratio of 0 holds the
    // tile still on that axis, and it then cannot wrap there either.
    const CCPoint delta(moved.x * record.getRatio().x, moved.y * record.getRatio().y);
    const CCPoint position = tile->getPosition() + delta;
    const CCSize size = scaledSize(*tile);
    const CCPoint& offset = record.getScrollOffset();
    tile->setPosition(CCPoint(wrapped(position.x, delta.x, size.width, mRange.width, offset.x),
                              wrapped(position.y, delta.y, size.height, mRange.height, offset.y)));
}
