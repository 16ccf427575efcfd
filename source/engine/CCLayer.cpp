/*
 * Ties a layer's input registrations to the time it runs. The setters record what is wanted and
 * touch a dispatcher only while the layer is running; otherwise onEnter registers from the
 * recorded flags, and onExit undoes it but keeps the flags, so entering again restores the input.
 * Touch registration goes through a virtual method, which lets a subclass choose how it registers.
 * A missing dispatcher makes registering and unregistering do nothing.
 */
#include "CCLayer.h"

#include "CCDirector.h"
#include "CCKeypadDispatcher.h"
#include "CCTouchDispatcher.h"

namespace cocos2d {

CCLayer* CCLayer::create() {
    auto* layer = new CCLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool CCLayer::init() {
    // The position then places the lower left corner, while the anchor set next still makes
    // rotation and scaling turn about the centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

void CCLayer::onEnter() {
    if (m_bTouchEnabled) registerWithTouchDispatcher();
    if (m_bKeypadEnabled) setKeypadRegistered(true);
    CCNode::onEnter();
}

void CCLayer::onExit() {
    if (m_bTouchEnabled) unregisterFromTouchDispatcher();
    if (m_bKeypadEnabled) setKeypadRegistered(false);
    CCNode::onExit();
}

void CCLayer::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (!dispatcher) return;
    if (m_eTouchMode == kCCTouchesAllAtOnce) {
        // The stored priority plays no part in this registration; only the one-by-one mode below
        // passes it on, there with swallowing switched on.
        dispatcher->addStandardDelegate(this, 0);
    } else {
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
    }
}

void CCLayer::unregisterFromTouchDispatcher() {
    if (CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->removeDelegate(this);
    }
}

void CCLayer::setTouchEnabled(bool enabled) {
    // Stopping on an unchanged value avoids registering a running layer twice.
    if (m_bTouchEnabled == enabled) return;
    m_bTouchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterFromTouchDispatcher();
    }
}

void CCLayer::setTouchMode(ccTouchesMode mode) {
    if (m_eTouchMode == mode) return;
    m_eTouchMode = mode;
    if (m_bTouchEnabled && isRunning()) {
        // The mode decides which kind of delegate is registered, so a live registration must be
        // taken out and made anew.
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void CCLayer::setTouchPriority(int priority) {
    if (m_nTouchPriority == priority) return;
    m_nTouchPriority = priority;
    if (!m_bTouchEnabled || !isRunning()) return;
    if (CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher()) {
        // A new priority is handed to the existing registration, with no need to register again.
        dispatcher->setPriority(priority, this);
    }
}

void CCLayer::setKeypadEnabled(bool enabled) {
    if (m_bKeypadEnabled == enabled) return;
    m_bKeypadEnabled = enabled;
    if (isRunning()) setKeypadRegistered(enabled);
}

void CCLayer::setKeypadRegistered(bool registered) {
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    if (!dispatcher) return;
    if (registered) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

} // namespace cocos2d
