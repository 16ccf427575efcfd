#pragma once

#include "CCObject.h"

namespace cocos2d {

class CCNode;

constexpr int kCCActionTagInvalid = -1;

// Something a node runs over time through the action manager. `step` is called
// once a frame with the frame time; `update` receives the progress, 0 to 1.
class CCAction : public CCObject {
public:
    virtual bool isDone() const { return true; }
    // Binds the action to its node and starts it from the beginning, also
    // when it ran before.
    virtual void startWithTarget(CCNode* target);
    // Called once the action is done or taken off its node.
    virtual void stop();
    virtual void step(float dt);

    CCNode* getTarget() const { return m_pTarget; }
    CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

protected:
    CCNode* m_pTarget = nullptr;
    CCNode* m_pOriginalTarget = nullptr;
    int m_nTag = kCCActionTagInvalid;
};

// An action with a duration in seconds.
class CCFiniteTimeAction : public CCAction {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }

protected:
    float m_fDuration = 0.0f;
};

} // namespace cocos2d
