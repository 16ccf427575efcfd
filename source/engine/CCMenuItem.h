#pragma once

#include "CCNodeRGBA.h"

namespace cocos2d {

// A pressable item of a menu. `activate` runs the target's selector with the
// item as sender, only while the item is enabled. `selected` and `unselected`
// set the highlight; code may call them directly to show a state.
class CCMenuItem : public CCNodeRGBA {
public:
    static CCMenuItem* create();
    static CCMenuItem* create(CCObject* target, SEL_MenuHandler selector);
    bool initWithTarget(CCObject* target, SEL_MenuHandler selector);

    virtual void activate();
    virtual void selected() { m_bSelected = true; }
    virtual void unselected() { m_bSelected = false; }
    bool isSelected() const { return m_bSelected; }
    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    virtual bool isEnabled() const { return m_bEnabled; }
    // The target is not retained.
    void setTarget(CCObject* target, SEL_MenuHandler selector);

private:
    CCObject* m_pListener = nullptr;
    SEL_MenuHandler m_pfnSelector = nullptr;
    bool m_bSelected = false;
    bool m_bEnabled = true;
};

} // namespace cocos2d
