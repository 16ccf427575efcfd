/*
 * Stores a target and selector and calls them on activation; a missing target or selector, or a
 * disabled item, makes activation do nothing.
 */
#include "CCMenuItem.h"

namespace cocos2d {

CCMenuItem* CCMenuItem::create() { return create(nullptr, nullptr); }

CCMenuItem* CCMenuItem::create(CCObject* target, SEL_MenuHandler selector) {
    auto* item = new CCMenuItem();
    item->initWithTarget(target, selector);
    item->autorelease();
    return item;
}

bool CCMenuItem::initWithTarget(CCObject* target, SEL_MenuHandler selector) {
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setTarget(target, selector);
    // Set directly, not through the virtual setters, so a subclass must refresh its own display
    // afterwards.
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

void CCMenuItem::activate() {
    if (m_bEnabled && m_pListener && m_pfnSelector) (m_pListener->*m_pfnSelector)(this);
}

void CCMenuItem::setTarget(CCObject* target, SEL_MenuHandler selector) {
    m_pListener = target;
    m_pfnSelector = selector;
}

} // namespace cocos2d
