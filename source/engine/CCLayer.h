#pragma once

#include "CCAccelerometer.h"
#include "CCKeypadDelegate.h"
#include "CCNode.h"
#include "CCTouchDelegate.h"

namespace cocos2d {

enum ccTouchesMode {
    kCCTouchesAllAtOnce = 0,
    kCCTouchesOneByOne = 1,
};

// A node that fills the window and can take input: touches (all at once by
// default, or one by one with a priority), keypad events and accelerometer
// readings. Input it asked for reaches it only while it runs.
class CCLayer : public CCNode, public CCTouchDelegate, public CCKeypadDelegate, public CCAccelerometerDelegate {
public:
    static CCLayer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Registers with the touch dispatcher by the touch mode and priority;
    // called when touches are enabled on a running layer, or on entering.
    virtual void registerWithTouchDispatcher();
    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return m_bTouchEnabled; }
    virtual void setTouchMode(ccTouchesMode mode);
    ccTouchesMode getTouchMode() const { return m_eTouchMode; }
    // Lower values are asked first.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return m_nTouchPriority; }

    virtual void setKeypadEnabled(bool enabled);
    virtual bool isKeypadEnabled() const { return m_bKeypadEnabled; }

    void didAccelerate(CCAcceleration*) override {}

private:
    void unregisterFromTouchDispatcher();
    void setKeypadRegistered(bool registered);

    bool m_bTouchEnabled = false;
    bool m_bKeypadEnabled = false;
    ccTouchesMode m_eTouchMode = kCCTouchesAllAtOnce;
    int m_nTouchPriority = 0;
};

} // namespace cocos2d
