/*
 * Turns frame times into a progress from 0 to 1 for `update`.
 */
#include "CCActionInterval.h"

#include <algorithm>

namespace cocos2d {

bool CCActionInterval::initWithDuration(float duration) {
    m_fDuration = std::max(duration, 0.0f);
    m_fElapsed = 0.0f;
    m_bFirstTick = true;
    return true;
}

void CCActionInterval::startWithTarget(CCNode* target) {
    CCFiniteTimeAction::startWithTarget(target);
    m_fElapsed = 0.0f;
    m_bFirstTick = true;
}

void CCActionInterval::step(float dt) {
    if (m_bFirstTick) {
        m_bFirstTick = false;
    } else {
        m_fElapsed += dt;
    }
    // A zero duration can't be divided by, so it counts as complete; a duration of 2 with 0.5
    // elapsed gives 0.25.
    const float progress = m_fDuration > 0.0f ? m_fElapsed / m_fDuration : 1.0f;
    update(std::clamp(progress, 0.0f, 1.0f));
}

} // namespace cocos2d
