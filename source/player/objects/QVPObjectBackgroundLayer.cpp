/*
 * Lays out a row of image tiles that reaches past both screen edges and scrolls it. Construction
 * measures the distance to each edge, derives the start position and the row's length from them,
 * makes the tiles and hands them to the scroll node. After that, both the row's own pace and the
 * world's movement go through moveTiles, which moves the tiles inside the scroll node and leaves
 * the layer's position alone.
 */
#include "player/objects/QVPObjectBackgroundLayer.h"

#include "player/objects/CCParallaxScrollNode.h"

#include "DebugLog.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectBackground.h"

#include "CCSprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace cocos2d;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// Ends of the line measured to the screen's left and right edges.
constexpr float kLeftEnd = -1000.0f;
constexpr float kRightEnd = 2136.0f;
// The row scrolls by itself at this share of a 1/32 s tick per second.
constexpr float kOwnPace = 0.03125f;

// Where segment p-q crosses segment a-b, as the share of p-q; none when it does not.
bool crossing(const CCPoint& p, const CCPoint& q, const CCPoint& a, const CCPoint& b, double& share) {
    // Solves p + t(q - p) = a + u(b - a) with cross products; t is the share along p-q and u the
    // share along a-b.
    const double rx = double(q.x) - p.x, ry = double(q.y) - p.y;
    const double sx = double(b.x) - a.x, sy = double(b.y) - a.y;
    const double denominator = rx * sy - ry * sx;
    // Parallel segments, even overlapping ones, count as not crossing, which also avoids dividing
    // by zero.
    if (denominator == 0) return false;
    const double ax = double(a.x) - p.x, ay = double(a.y) - p.y;
    const double t = (ax * sy - ay * sx) / denominator;
    const double u = (ax * ry - ay * rx) / denominator;
    // Written as a negated condition so that a NaN share is rejected too.
    if (!(t >= 0 && t <= 1 && u >= 0 && u <= 1)) return false;
    share = t;
    return true;
}

unsigned char opacityOf(float opacity) {
    // The clamp comes before the narrowing cast: an opacity of 2.0 gives 510 and ends at 255,
    // where the cast alone would wrap it to 254.
    return static_cast<unsigned char>(std::clamp(qvSaturate<int>(double(opacity) * 255.0), 0, 255));
}

} // namespace

QVPObjectBackgroundLayer* QVPObjectBackgroundLayer::create(std::shared_ptr<QVModelObjectBackground> model) {
    auto* layer = new QVPObjectBackgroundLayer(std::move(model));
    layer->autorelease();
    return layer;
}

// The model is copied to the base rather than moved, because the body still reads it.
QVPObjectBackgroundLayer::QVPObjectBackgroundLayer(std::shared_ptr<QVModelObjectBackground> model)
    : QVPObject(model) {
    QVPObject::setTypeFlags(kTypeBackground);
    mScrollNode = CCParallaxScrollNode::create();
    // The layer keeps its own reference until the destructor, so the node stays valid even when
    // build never adds it as a child.
    mScrollNode->retain();
    mScrollNode->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (model->getImage()) build(*model);
}

QVPObjectBackgroundLayer::~QVPObjectBackgroundLayer() { mScrollNode->release(); }

void QVPObjectBackgroundLayer::build(const QVModelObjectBackground& model) {
    const float a = screenEdgeDistance(-1), b = screenEdgeDistance(1);
    const CCSize size = model.getImage()->frameSourceSizeAt(0);
    const CCPoint scale = model.getScale(0, 0);
    const CCPoint p = model.getPosition(0, 0);
    const float r = model.getRotation(0, 0);
    // The row starts one scaled image width beyond the left edge. With x 400, a width of 200 and a
    // left distance of 400 that is -200 before turning. The angle is negated because node rotation
    // is clockwise in degrees while rotateByAngle turns counter-clockwise in radians.
    mStartPosition = CCPoint(p.x - (size.width * scale.x + a), p.y).rotateByAngle(p, -r * kDegreesToRadians);
    setPosition(mStartPosition);
    setRotation(r);
    // Three image widths are spare: with distances of 400 and 736 and a width of 200 the row is
    // 1736 long.
    const float length = size.width * scale.x * 3 + a + b;
    bool complete = true;
    const std::vector<CCNode*> tiles = makeTiles(model, length, complete);
    if (complete) {
        if (model.isFixedRotation()) mScrollNode->setTileRotation(-getRotation());
        mScrollNode->addEndlessRow(tiles, 0, CCPoint(model.getSpeed(), 0), CCPoint(0, -size.height * 0.5f * scale.y),
                                   CCPoint(1, 0), CCPointZero, CCPoint(model.getTilingOffset() * scale.x - 1, 0));
        mScrollNode->setRange(CCSize(length, 0));
        addChild(mScrollNode);
    }
    // Drops the references that came with the tiles, also when the row was not added.
    for (CCNode* tile : tiles) tile->release();
}

// Tiles until the row is covered. A step that is not finite or not forward,
// or a row beyond kMaxTiles, ends the row where it is.
std::vector<CCNode*> QVPObjectBackgroundLayer::makeTiles(const QVModelObjectBackground& model, float length,
                                                         bool& complete) {
    std::vector<CCNode*> tiles;
    const CCSize size = model.getImage()->frameSourceSizeAt(0);
    const CCPoint scale = model.getScale(0, 0);
    float x = 0;
    // The end is inclusive: a length of 1736 and a step of 200 give nine tiles, at 0 to 1600.
    while (length >= 0 && x <= length) {
        if (int(tiles.size()) == kMaxTiles) {
            debugLog("[QVPObjectBackgroundLayer] - the row of background %u stops at %d tiles", model.id(), kMaxTiles);
            break;
        }
        CCSprite* tile = model.getImage()->getSprite(1, true);
        if (!tile || tile->getContentSize().width == 0) {
            if (tile) tile->release();
            // Tells the caller to add no row at all, even if earlier tiles were made.
            complete = false;
            break;
        }
        tile->setAnchorPoint(CCPoint(0.5f, 0.5f));
        tile->setScaleX(scale.x);
        tile->setScaleY(scale.y);
        // The step below reads this size back, so the spacing follows the frame's source size.
        tile->setContentSize(size);
        tile->setOpacity(opacityOf(model.getOpacity(0, 0)));
        tiles.push_back(tile);
        const float step = tile->getContentSize().width * scale.x + model.getTilingOffset();
        // The current tile is already in the list, so such a row still has one tile.
        if (!std::isfinite(step) || step <= 0) break;
        x += step;
    }
    return tiles;
}

void QVPObjectBackgroundLayer::update(float dt) { moveTiles(-1, dt * kOwnPace); }

// The negation makes a positive amount scroll the same way as the row's own pace.
void QVPObjectBackgroundLayer::scrollBy(float amount, float dt) { moveTiles(-amount, dt); }

void QVPObjectBackgroundLayer::moveTiles(float velocity, float dt) {
    if (mScrollNode->getChildrenCount() > 0) mScrollNode->moveLayers(CCPoint(velocity, velocity), dt);
}

void QVPObjectBackgroundLayer::restart() { setPosition(mStartPosition); }

float QVPObjectBackgroundLayer::screenEdgeDistance(int side) const {
    const CCPoint p = getModel()->getPosition(0, 0);
    const float r = getModel()->getRotation(0, 0);
    // The end point is turned around the model's position, so the line keeps its length and
    // follows the row's tilt.
    const CCPoint q = CCPoint(side < 0 ? kLeftEnd : kRightEnd, p.y).rotateByAngle(p, -r * kDegreesToRadians);
    const std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    if (!settings) return 0;
    const CCSize design = settings->getDesignSize();
    const CCPoint corners[] = {CCPoint(0, 0), CCPoint(0, design.height), CCPoint(design.width, design.height),
                               CCPoint(design.width, 0)};
    for (int i = 0; i < 4; ++i) {
        double share = 0;
        // With the position at x 400, no rotation and a design width of 1136, the right edge is
        // crossed at 736/1736 of the line, which gives a distance of 736.
        if (crossing(p, q, corners[i], corners[(i + 1) % 4], share))
            return float(share * std::hypot(double(q.x) - p.x, double(q.y) - p.y));
    }
    return 0;
}
