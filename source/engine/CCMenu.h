#pragma once

#include "CCLayer.h"

namespace cocos2d {

class CCMenuItem;

// A layer of menu items that takes touches one by one. A touch that begins on
// a visible, enabled item selects it; moving off unselects it (moving onto
// another item selects that one); ending unselects the item, then activates
// it. The menu refuses touches while it, or any node above it, is hidden, and
// while it is disabled. With `swallowsTouches` a touch it claimed reaches no
// later delegate.
class CCMenu : public CCLayer {
public:
    static CCMenu* create(bool swallowsTouches);
    bool initWithSwallow(bool swallowsTouches);

    void registerWithTouchDispatcher() override;
    void removeChild(CCNode* child, bool cleanup = true) override;
    void onExit() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }

private:
    bool isShown() const;
    // The last visible, enabled item whose content box holds the touch.
    CCMenuItem* itemForTouch(CCTouch* touch);
    void endTracking();

    bool m_bSwallowsTouches = true;
    bool m_bEnabled = true;
    CCMenuItem* m_pSelectedItem = nullptr;
    bool m_bTracking = false;
};

} // namespace cocos2d
