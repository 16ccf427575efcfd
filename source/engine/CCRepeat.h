#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// Runs an action a number of times in a row. Each run ends with the inner
// action at its end (progress 1) before the next run starts it again, so a
// frame animation repeated once ends on its last frame.
class CCRepeat : public CCActionInterval {
public:
    static CCRepeat* create(CCFiniteTimeAction* action, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* action, unsigned int times);
    ~CCRepeat() override;

    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float progress) override;

    CCFiniteTimeAction* getInnerAction() const { return m_pInnerAction; }

private:
    CCFiniteTimeAction* m_pInnerAction = nullptr;
    unsigned int m_uTimes = 0;
    unsigned int m_uRunsDone = 0;
};

} // namespace cocos2d
