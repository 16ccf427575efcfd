#pragma once

#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

// One finger (or the mouse) on the view. "In view" points are in design units
// with y growing downwards from the top of the view; the others are in scene
// coordinates with y growing upwards.
class CCTouch : public CCObject {
public:
    int getID() const { return m_nId; }
    // The first call also sets the start and previous points.
    void setTouchInfo(int id, float x, float y);

    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }
    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getStartLocation() const;
    // Location minus previous location, in scene coordinates.
    CCPoint getDelta() const;

private:
    int m_nId = 0;
    bool m_bStarted = false;
    CCPoint m_point;
    CCPoint m_prevPoint;
    CCPoint m_startPoint;
};

// What accompanies a touch notification; it carries nothing.
class CCEvent : public CCObject {};

} // namespace cocos2d
