#pragma once

#include "CCObject.h"

#include <vector>

namespace cocos2d {

class CCSpriteFrame;

// Sprite frames shown one after another, each for one delay unit (seconds).
class CCAnimation : public CCObject {
public:
    static CCAnimation* create();
    ~CCAnimation() override;

    // Retained; a null frame is skipped.
    void addSpriteFrame(CCSpriteFrame* frame);
    const std::vector<CCSpriteFrame*>& getFrames() const { return m_frames; }
    void setDelayPerUnit(float delay) { m_delayPerUnit = delay; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    float getDuration() const { return m_delayPerUnit * static_cast<float>(m_frames.size()); }
    // Whether the sprite shows its frame from before when the animation stops.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

private:
    std::vector<CCSpriteFrame*> m_frames;
    float m_delayPerUnit = 0.0f;
    bool m_restoreOriginalFrame = false;
};

} // namespace cocos2d
