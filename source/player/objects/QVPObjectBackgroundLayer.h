#pragma once

#include "player/world/QVPObject.h"

#include <memory>
#include <vector>

class CCParallaxScrollNode;
class QVModelObjectBackground;

// A parallax background of a world: an endless row of copies of the model's
// image at its position and rotation, long enough to cover the screen on
// both sides, scrolled sideways at "Speed" by the world's movement. A model
// without an image gives an empty layer.
class QVPObjectBackgroundLayer : public QVPObject {
public:
    // A row stops at this many tiles.
    static constexpr int kMaxTiles = 4096;

    // Autoreleased.
    static QVPObjectBackgroundLayer* create(std::shared_ptr<QVModelObjectBackground> model);
    explicit QVPObjectBackgroundLayer(std::shared_ptr<QVModelObjectBackground> model);
    ~QVPObjectBackgroundLayer() override;
    QVPObjectBackgroundLayer(const QVPObjectBackgroundLayer&) = delete;
    QVPObjectBackgroundLayer& operator=(const QVPObjectBackgroundLayer&) = delete;

    // Scrolls at the row's own pace; nothing else runs per frame.
    void update(float dt) override;
    // Scrolls by the world's movement.
    void scrollBy(float amount, float dt);
    // Back to the start position; the tiles keep where they scrolled to.
    void restart() override;
    // How far the line from the model's position, turned by its rotation,
    // runs to the edge of the design area on that side (-1 left, +1 right);
    // 0 when it crosses no edge.
    float screenEdgeDistance(int side) const;

    CCParallaxScrollNode* getScrollNode() const { return mScrollNode; }
    const cocos2d::CCPoint& getStartPosition() const { return mStartPosition; }

private:
    void build(const QVModelObjectBackground& model);
    // The tiles covering the row's length; empty when the image makes no sprite.
    std::vector<cocos2d::CCNode*> makeTiles(const QVModelObjectBackground& model, float length, bool& complete);
    void moveTiles(float velocity, float dt);

    CCParallaxScrollNode* mScrollNode = nullptr;
    cocos2d::CCPoint mStartPosition;
};
