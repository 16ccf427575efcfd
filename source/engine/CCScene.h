#pragma once

#include "CCNode.h"

namespace cocos2d {

// The root of what the director shows. Like a layer, it fills the window and
// is placed by its lower-left corner.
class CCScene : public CCNode {
public:
    static CCScene* create();
    bool init() override;
};

} // namespace cocos2d
