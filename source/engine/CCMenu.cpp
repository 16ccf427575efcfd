/*
 * Turns one touch at a time into selecting and activating a menu item. ccTouchBegan claims the
 * touch and starts tracking, moves shift the selection, and the end or a cancel closes it.
 * Tracking and selection are separate: a finger that slid off its item is still tracked with
 * nothing selected, and may slide onto another. The selected item is a plain pointer, so it is
 * dropped whenever that item is removed or the menu leaves the scene.
 */
#include "CCMenu.h"

#include "CCDirector.h"
#include "CCMenuItem.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

namespace cocos2d {

// Menus are asked before the layers of default priority.
constexpr int kCCMenuHandlerPriority = -128;

CCMenu* CCMenu::create(bool swallowsTouches) {
    auto* menu = new CCMenu();
    menu->initWithSwallow(swallowsTouches);
    menu->autorelease();
    return menu;
}

bool CCMenu::initWithSwallow(bool swallowsTouches) {
    CCLayer::init();
    m_bSwallowsTouches = swallowsTouches;
    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    // With the anchor ignored, the menu's origin lies at the window's centre: in a 480 × 320
    // window it is (240, 160), and an item at (0, 0) appears there.
    setPosition(CCPoint(winSize.width / 2.0f, winSize.height / 2.0f));
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(kCCMenuHandlerPriority);
    setTouchEnabled(true);
    return true;
}

void CCMenu::registerWithTouchDispatcher() {
    if (CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(this, getTouchPriority(), m_bSwallowsTouches);
    }
}

void CCMenu::removeChild(CCNode* child, bool cleanup) {
    // Must precede the removal, which may destroy the item; later moves or the end of this touch
    // are then ignored.
    if (child == m_pSelectedItem) endTracking();
    CCLayer::removeChild(child, cleanup);
}

void CCMenu::onExit() {
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    endTracking();
    CCLayer::onExit();
}

void CCMenu::endTracking() {
    m_pSelectedItem = nullptr;
    m_bTracking = false;
}

bool CCMenu::isShown() const {
    for (const CCNode* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
    const CCPoint location = touch->getLocation();
    CCMenuItem* hit = nullptr;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        auto* item = dynamic_cast<CCMenuItem*>(getChildren()->objectAtIndex(i));
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const CCSize& size = item->getContentSize();
        // The touch is brought into the item's own space, so the box starts at zero whatever the
        // item's position, scale or rotation.
        if (CCRect(0.0f, 0.0f, size.width, size.height).containsPoint(item->convertToNodeSpace(location))) {
            // The search goes on after a hit, so where items overlap the later child wins.
            hit = item;
        }
    }
    return hit;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // A second finger is refused while the first is tracked.
    if (m_bTracking || !m_bEnabled || !isShown()) return false;
    m_pSelectedItem = itemForTouch(touch);
    if (!m_pSelectedItem) return false;
    m_bTracking = true;
    m_pSelectedItem->selected();
    return true;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!m_bTracking) return;
    CCMenuItem* current = itemForTouch(touch);
    if (current == m_pSelectedItem) return;
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    m_pSelectedItem = current;
    if (m_pSelectedItem) m_pSelectedItem->selected();
}

void CCMenu::ccTouchEnded(CCTouch*, CCEvent*) {
    if (!m_bTracking) return;
    CCMenuItem* item = m_pSelectedItem;
    // Tracking is closed before the action runs, so an action that removes the item or the menu
    // finds no selection left to undo.
    endTracking();
    if (!item) return;
    // The item's action may take the menu or the item out of the scene.
    retain();
    item->retain();
    item->unselected();
    item->activate();
    item->release();
    release();
}

void CCMenu::ccTouchCancelled(CCTouch*, CCEvent*) {
    if (m_bTracking && m_pSelectedItem) m_pSelectedItem->unselected();
    endTracking();
}

} // namespace cocos2d
