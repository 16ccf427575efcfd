#pragma once

namespace cocos2d {

// One reading of the device's acceleration, in g, with its time in seconds.
struct CCAcceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class CCAccelerometerDelegate {
public:
    virtual ~CCAccelerometerDelegate() = default;
    virtual void didAccelerate(CCAcceleration* acceleration) = 0;
};

// Passes readings to its one delegate. A desktop has no sensor, so readings
// only come from whoever calls `update`.
class CCAccelerometer {
public:
    // Null removes the delegate.
    void setDelegate(CCAccelerometerDelegate* delegate) { m_pDelegate = delegate; }
    CCAccelerometerDelegate* getDelegate() const { return m_pDelegate; }
    void update(double x, double y, double z, double timestamp);

private:
    CCAccelerometerDelegate* m_pDelegate = nullptr;
};

} // namespace cocos2d
