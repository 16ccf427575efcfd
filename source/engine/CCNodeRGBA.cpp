/*
 * Creates initialised, autoreleased nodes with their own colour and opacity.
 */
#include "CCNodeRGBA.h"

namespace cocos2d {

CCNodeRGBA* CCNodeRGBA::create() {
    auto* node = new CCNodeRGBA();
    node->init();
    node->autorelease();
    return node;
}

} // namespace cocos2d
