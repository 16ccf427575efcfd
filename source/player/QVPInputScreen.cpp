/*
 * Looks screens up in the engine's node tree, starting from the director's running scene. Nodes
 * are cross-cast to the screen interface, so a node that is no screen gives null. Nothing is
 * cached: each call reads the tree as it stands.
 */
#include "player/QVPInputScreen.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCScene.h"

using namespace cocos2d;

namespace {

CCNode* firstChild(const CCNode* node) {
    CCArray* children = node->getChildren();
    return children && children->count() > 0 ? static_cast<CCNode*>(children->objectAtIndex(0)) : nullptr;
}

// The first child of the node that is a screen, with that screen's node.
QVPInputScreen* firstScreenChild(const CCNode* node, CCNode** screenNode) {
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (auto* screen = dynamic_cast<QVPInputScreen*>(child)) {
            *screenNode = child;
            return screen;
        }
    }
    return nullptr;
}

} // namespace

QVPInputScreen* QVPInputScreen::getCurrentScreen() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Only child 0 counts here: with a plain node first and a screen second this gives null, while
    // getTopScreen finds the screen.
    CCNode* first = scene ? firstChild(scene) : nullptr;
    return dynamic_cast<QVPInputScreen*>(first);
}

QVPInputScreen* QVPInputScreen::getTopScreen() {
    CCNode* node = CCDirector::sharedDirector()->getRunningScene();
    QVPInputScreen* top = nullptr;
    while (node) {
        CCNode* next = nullptr;
        // The screen interface is not a node, so the helper also hands back the child's node, from
        // which the descent goes on.
        QVPInputScreen* screen = firstScreenChild(node, &next);
        if (!screen) break;
        top = screen;
        node = next;
    }
    return top;
}
