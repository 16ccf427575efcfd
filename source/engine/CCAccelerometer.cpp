/*
 * Hands each reading to the delegate as a local that ends with the call.
 */
#include "CCAccelerometer.h"

namespace cocos2d {

void CCAccelerometer::update(double x, double y, double z, double timestamp) {
    if (!m_pDelegate) return;
    CCAcceleration acceleration{x, y, z, timestamp};
    m_pDelegate->didAccelerate(&acceleration);
}

} // namespace cocos2d
