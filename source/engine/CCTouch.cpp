/*
 * Stores touch points in view coordinates and converts them through the director each time a scene
 * position is asked for.
 */
#include "CCTouch.h"

#include "CCDirector.h"

namespace cocos2d {

void CCTouch::setTouchInfo(int id, float x, float y) {
    m_nId = id;
    // Must run before m_point is overwritten. On the first call the previous point equals the new
    // one, so getDelta starts at zero.
    m_prevPoint = m_bStarted ? m_point : CCPoint(x, y);
    m_point = CCPoint(x, y);
    if (!m_bStarted) m_startPoint = m_point;
    m_bStarted = true;
}

CCPoint CCTouch::getLocation() const { return CCDirector::sharedDirector()->convertToGL(m_point); }

CCPoint CCTouch::getPreviousLocation() const { return CCDirector::sharedDirector()->convertToGL(m_prevPoint); }

CCPoint CCTouch::getStartLocation() const { return CCDirector::sharedDirector()->convertToGL(m_startPoint); }

CCPoint CCTouch::getDelta() const { return getLocation() - getPreviousLocation(); }

} // namespace cocos2d
