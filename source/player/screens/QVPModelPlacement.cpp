#include "player/screens/QVPModelPlacement.h"

#include "CCNode.h"
#include "model/objects/QVModelObject.h"

using namespace cocos2d;

void placeNodeFromModel(CCNode& node, const QVBaseModelObject& model, float time, int32_t state,
                        const std::string* edges) {
    const CCPoint scale = model.getScale(time, state);
    node.setRotation(model.getRotation(time, state));
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
    node.setPosition(edges ? model.getPositionStuckToEdge(*edges, time, state) : model.getPosition(time, state));
}
