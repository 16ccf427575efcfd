#pragma once

namespace cocos2d {
class CCNode;
class CCTouch;
}
class QVBaseModelObject;

// Whether an on-screen control claims a touch: its node must be in the
// running scene (not in a scene built but not shown, nor in an overlay taken
// off its screen), and the touch must fall in the area of 100 × 100 times
// the model's scale at time 0 centred on the node. A scale that is not a
// positive number gives an empty area.
bool isTouchInControlArea(cocos2d::CCNode& node, const QVBaseModelObject& model, cocos2d::CCTouch* touch);

// Whether the node hangs, through its parents, from the running scene.
bool isInRunningScene(const cocos2d::CCNode& node);
