/*
 * Applies a model's time-dependent values to plain nodes: one function sets the transform, the
 * others set the size or the opacity of direct children. Nothing is remembered between calls, so a
 * caller has to place the node again for each new time.
 */
#include "player/screens/QVPModelPlacement.h"

#include "CCArray.h"
#include "CCFadeTo.h"
#include "CCNode.h"
#include "CCNodeRGBA.h"
#include "model/QVSaturate.h"
#include "model/objects/QVModelObject.h"
#include "player/screens/QVObjectModelHolder.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr float kAutohideFadeSeconds = 2.0f;

} // namespace

void placeNodeFromModel(CCNode& node, const QVBaseModelObject& model, float time, int32_t state,
                        const std::string* edges) {
    const CCPoint scale = model.getScale(time, state);
    node.setRotation(model.getRotation(time, state));
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
    node.setPosition(edges ? model.getPositionStuckToEdge(*edges, time, state) : model.getPosition(time, state));
}

unsigned char opacityByte(double opacity) {
    // std::clamp lets NaN through, so the NaN case rests on qvSaturate. An opacity of 0.5 gives
    // 127.5, which becomes 127.
    return qvSaturate<unsigned char>(std::clamp(opacity, 0.0, 1.0) * 255.0);
}

void setChildrenOpacity(CCNode& node, double opacity) {
    const unsigned char alpha = opacityByte(opacity);
    CCObject* child = nullptr;
    CCARRAY_FOREACH(node.getChildren(), child) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setOpacity(alpha);
    }
}

void holdModelWithItsSize(CCNode& node, const std::shared_ptr<QVBaseModelObject>& model) {
    node.setUserObject(QVObjectModelHolder::create(model));
    node.setContentSize(model->getSize(0));
}

void fadeOutChildren(CCNode& node) {
    CCObject* child = nullptr;
    CCARRAY_FOREACH(node.getChildren(), child) {
        // The action writes the child's opacity on each frame, so a value set by
        // setChildrenOpacity meanwhile is overwritten.
        static_cast<CCNode*>(child)->runAction(CCFadeOut::create(kAutohideFadeSeconds));
    }
}
