#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

class CCRGBAProtocol;

// Brings the target's opacity from its value at the start to a given value.
// On a node without opacity it does nothing.
class CCFadeTo : public CCActionInterval {
public:
    static CCFadeTo* create(float duration, unsigned char opacity);
    bool initWithDuration(float duration, unsigned char opacity);

    void startWithTarget(CCNode* target) override;
    void update(float progress) override;

private:
    CCRGBAProtocol* m_pColored = nullptr;
    unsigned char m_toOpacity = 0;
    unsigned char m_fromOpacity = 0;
};

// Fades from the current opacity to 0.
class CCFadeOut : public CCFadeTo {
public:
    static CCFadeOut* create(float duration);
};

} // namespace cocos2d
