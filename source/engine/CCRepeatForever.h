#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// Runs an action again and again; it is never done. Time that runs past the
// end of one run is carried into the next.
class CCRepeatForever : public CCActionInterval {
public:
    static CCRepeatForever* create(CCActionInterval* action);
    bool initWithAction(CCActionInterval* action);
    ~CCRepeatForever() override;

    bool isDone() const override { return false; }
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void step(float dt) override;

    CCActionInterval* getInnerAction() const { return m_pInnerAction; }

private:
    CCActionInterval* m_pInnerAction = nullptr;
};

} // namespace cocos2d
