/*
 * Steps an inner action directly and restarts it on the same target whenever it reports done,
 * carrying surplus time over.
 */
#include "CCRepeatForever.h"

#include "ccMacros.h"

#include <cmath>

namespace cocos2d {

CCRepeatForever* CCRepeatForever::create(CCActionInterval* action) {
    auto* repeat = new CCRepeatForever();
    if (!repeat->initWithAction(action)) {
        delete repeat;
        return nullptr;
    }
    repeat->autorelease();
    return repeat;
}

bool CCRepeatForever::initWithAction(CCActionInterval* action) {
    if (!action) return false;
    action->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = action;
    return true;
}

CCRepeatForever::~CCRepeatForever() { CC_SAFE_RELEASE(m_pInnerAction); }

void CCRepeatForever::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void CCRepeatForever::stop() {
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeatForever::step(float dt) {
    m_pInnerAction->step(dt);
    if (!m_pInnerAction->isDone()) return;
    const float duration = m_pInnerAction->getDuration();
    const float overrun = m_pInnerAction->getElapsed() - duration;
    m_pInnerAction->startWithTarget(m_pTarget);
    // The zero step takes the place of the first step after a start, so the overrun arrives as a
    // later one.
    m_pInnerAction->step(0.0f);
    // With duration 2 and 5 elapsed, the overrun 3 carries 1 on; the whole run in between is
    // skipped. A zero duration would make fmod return NaN.
    m_pInnerAction->step(duration > 0.0f ? std::fmod(overrun, duration) : 0.0f);
}

} // namespace cocos2d
