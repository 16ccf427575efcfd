#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace cocos2d {
class CCNode;
}
class QVBaseModelObject;

// Rotation, scale and position of the node from the model's curves at that
// time and transition state; the position moved to the named screen edges
// when edges is given.
void placeNodeFromModel(cocos2d::CCNode& node, const QVBaseModelObject& model, float time, int32_t state,
                        const std::string* edges = nullptr);

// The node holds the model as its user object and takes the model's size
// at time 0 as its content size.
void holdModelWithItsSize(cocos2d::CCNode& node, const std::shared_ptr<QVBaseModelObject>& model);

// An opacity clamped to [0, 1] as 0..255, truncated; NaN shows nothing.
unsigned char opacityByte(double opacity);
// Every child that has an opacity gets that one.
void setChildrenOpacity(cocos2d::CCNode& node, double opacity);
// Every child runs the autohide fade to nothing, over two seconds.
void fadeOutChildren(cocos2d::CCNode& node);

// The same placement for a model that may stick to screen edges ("Stick To Edge" with
// "Edge(s) To Stick").
template <class Model>
void placeNodeStuckFromModel(cocos2d::CCNode& node, const Model& model, float time, int32_t state) {
    placeNodeFromModel(node, model, time, state, model.isStickToEdge() ? &model.getEdgesToStick() : nullptr);
}
