/*
 * Binds an action to its target; stopping clears only the current target.
 */
#include "CCAction.h"

namespace cocos2d {

void CCAction::startWithTarget(CCNode* target) {
    m_pTarget = target;
    m_pOriginalTarget = target;
}

void CCAction::stop() { m_pTarget = nullptr; }

void CCAction::step(float) {}

} // namespace cocos2d
