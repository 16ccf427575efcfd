/*
 * Decides touches in the node's own space, after climbing the parent chain to see which scene the
 * node belongs to.
 */
#include "player/screens/QVPTouchArea.h"

#include "CCDirector.h"
#include "CCNode.h"
#include "CCScene.h"
#include "model/objects/QVModelObject.h"

#include <cmath>

using namespace cocos2d;

namespace {

constexpr float kHalfSide = 50;

} // namespace

bool isInRunningScene(const CCNode& node) {
    const CCNode* top = &node;
    while (top->getParent()) top = top->getParent();
    const CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    return running && top == running;
}

bool isTouchInControlArea(CCNode& node, const QVBaseModelObject& model, CCTouch* touch) {
    const CCPoint scale = model.getScale(0, 0);
    // The negated form also turns away a NaN scale.
    if (!(scale.x > 0 && scale.y > 0) || !isInRunningScene(node)) return false;
    const CCPoint point = node.convertTouchToNodeSpace(touch);
    // At scale (2, 1) the area reaches 100 sideways and 50 up and down, edges included.
    return std::abs(point.x) <= kHalfSide * scale.x && std::abs(point.y) <= kHalfSide * scale.y;
}
