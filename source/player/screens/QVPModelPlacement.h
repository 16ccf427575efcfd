#pragma once

#include <cstdint>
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

// The same for a model that may stick to screen edges ("Stick To Edge" with
// "Edge(s) To Stick").
template <class Model>
void placeNodeStuckFromModel(cocos2d::CCNode& node, const Model& model, float time, int32_t state) {
    placeNodeFromModel(node, model, time, state, model.isStickToEdge() ? &model.getEdgesToStick() : nullptr);
}
