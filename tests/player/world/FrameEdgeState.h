#pragma once

#include "model/game/QVModelScreenScene.h"

#include "CCDictionary.h"
#include "CCString.h"

// Sets the world scene's "Object Frame State" of an edge (0 top, 1 right,
// 2 bottom, 3 left). Edge states have no setter: they are read as a saved value.
inline void setFrameEdgeState(QVModelScreenScene& scene, int edge, QVObjectFrameEdgeState state) {
    static const char* const kNames[] = {"Object Frame State 1", "Object Frame State 2", "Object Frame State 3",
                                         "Object Frame State 4"};
    cocos2d::CCDictionary* saved = cocos2d::CCDictionary::create();
    saved->setObject(cocos2d::CCString::createWithFormat("%d", int(state)), "value");
    scene.attribute<QVAttributeFrameEdgeState>(kNames[edge])->loadFromDictionary(saved);
}
