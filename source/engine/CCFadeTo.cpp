/*
 * Fades a node's opacity over an interval. Starting the action stores the node's opacity interface
 * and its current value, and each update writes a blend of that value and the target opacity.
 * startWithTarget must run before update, which does nothing while the stored interface is null.
 */
#include "CCFadeTo.h"

#include "CCNodeRGBA.h"

namespace cocos2d {

namespace {
template <class Fade> Fade* createFade(float duration, unsigned char opacity) {
    auto* fade = new Fade();
    fade->initWithDuration(duration, opacity);
    fade->autorelease();
    return fade;
}
} // namespace

CCFadeTo* CCFadeTo::create(float duration, unsigned char opacity) {
    return createFade<CCFadeTo>(duration, opacity);
}

bool CCFadeTo::initWithDuration(float duration, unsigned char opacity) {
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

void CCFadeTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pColored = dynamic_cast<CCRGBAProtocol*>(target);
    if (m_pColored) m_fromOpacity = m_pColored->getOpacity();
}

void CCFadeTo::update(float progress) {
    if (!m_pColored) return;
    const float opacity = m_fromOpacity + (static_cast<float>(m_toOpacity) - m_fromOpacity) * progress;
    // Adding 0.5 makes the cast round to nearest: from 255 to 0 at progress 0.5 the blend is
    // 127.5, stored as 128.
    m_pColored->setOpacity(static_cast<unsigned char>(opacity + 0.5f));
}

CCFadeOut* CCFadeOut::create(float duration) { return createFade<CCFadeOut>(duration, 0); }

} // namespace cocos2d
