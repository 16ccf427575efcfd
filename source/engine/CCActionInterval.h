#pragma once

#include "CCAction.h"

namespace cocos2d {

// An action that runs for its duration and passes its progress (elapsed time ÷
// duration, clamped to 0..1) to `update`. The first step after a start shows
// progress 0; later steps add the frame time. Frame animations, fades and the
// repeat wrappers derive from it.
class CCActionInterval : public CCFiniteTimeAction {
public:
    bool initWithDuration(float duration);

    bool isDone() const override { return m_fElapsed >= m_fDuration; }
    void startWithTarget(CCNode* target) override;
    void step(float dt) override;

    float getElapsed() const { return m_fElapsed; }

private:
    float m_fElapsed = 0.0f;
    bool m_bFirstTick = true;
};

} // namespace cocos2d
