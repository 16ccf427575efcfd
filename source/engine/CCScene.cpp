/*
 * Creates autoreleased root nodes that take the director's window size at init and ignore their
 * centred anchor when positioned.
 */
#include "CCScene.h"

#include "CCDirector.h"

namespace cocos2d {

CCScene* CCScene::create() {
    auto* scene = new CCScene();
    scene->init();
    scene->autorelease();
    return scene;
}

bool CCScene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

} // namespace cocos2d
