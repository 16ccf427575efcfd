/*
 * Plays an inner action several times by spreading the overall progress 0..1 over the runs. The
 * duration is the inner duration times the count, and m_uRunsDone tells update which run is
 * current.
 */
#include "CCRepeat.h"

#include "ccMacros.h"

namespace cocos2d {

CCRepeat* CCRepeat::create(CCFiniteTimeAction* action, unsigned int times) {
    auto* repeat = new CCRepeat();
    if (!repeat->initWithAction(action, times)) {
        delete repeat;
        return nullptr;
    }
    repeat->autorelease();
    return repeat;
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    initWithDuration(action->getDuration() * static_cast<float>(times));
    action->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = action;
    m_uTimes = times;
    return true;
}

CCRepeat::~CCRepeat() { CC_SAFE_RELEASE(m_pInnerAction); }

void CCRepeat::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_uRunsDone = 0;
    m_pInnerAction->startWithTarget(target);
}

void CCRepeat::stop() {
    // After the last run update has already stopped the inner action, so it isn't stopped twice.
    if (m_uRunsDone < m_uTimes) m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeat::update(float progress) {
    const float runs = progress * static_cast<float>(m_uTimes);
    // A long frame can finish several runs, and each still gets its end and stop. With 3 runs,
    // progress 0.5 gives 1.5: run one is completed, run two started and updated to 0.5.
    while (m_uRunsDone < m_uTimes && runs >= static_cast<float>(m_uRunsDone + 1)) {
        m_pInnerAction->update(1.0f);
        m_pInnerAction->stop();
        ++m_uRunsDone;
        if (m_uRunsDone < m_uTimes) m_pInnerAction->startWithTarget(m_pTarget);
    }
    if (m_uRunsDone < m_uTimes) m_pInnerAction->update(runs - static_cast<float>(m_uRunsDone));
}

} // namespace cocos2d
