/*
 * Creates an autoreleased, empty animation, then keeps one reference per added frame, repeats
 * included, and drops them all on destruction.
 */
#include "CCAnimation.h"

#include "CCSpriteFrame.h"

namespace cocos2d {

CCAnimation* CCAnimation::create() {
    auto* animation = new CCAnimation();
    animation->autorelease();
    return animation;
}

CCAnimation::~CCAnimation() {
    for (CCSpriteFrame* frame : m_frames)
        frame->release();
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    m_frames.push_back(frame);
}

} // namespace cocos2d
