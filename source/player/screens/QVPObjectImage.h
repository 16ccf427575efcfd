#pragma once

#include "CCNode.h"

#include <cstdint>
#include <memory>

namespace cocos2d {
class CCAction;
class CCSprite;
}
class QVBaseModelObjectImage;

// The runtime form of an image model: one sprite of the model's "Image",
// frame-animated when it has several frames, placed, turned, scaled and faded
// by the model's animated values for its screen's transition state. An
// animation object that owns images drives their frame animation and
// multiplies their opacity.
class QVPObjectImage : public cocos2d::CCNode {
public:
    // The autoreleased image of the model, its frames run at the speed factor
    // once or for ever; a node without children when the model has no image.
    // Null without a model.
    static QVPObjectImage* create(const std::shared_ptr<QVBaseModelObjectImage>& model, float speedFactor,
                                  bool repeatForever);

    ~QVPObjectImage() override;

    // The sprites' actions are paused or resumed.
    void pauseAnimation();
    void resumeAnimation();
    // Every sprite that runs its frame animation stops all its actions.
    void stopAnimation();
    // Every sprite shows that frame of the image, counted round the frames.
    void setFrameIndex(unsigned index);

    // Multiplies the model's opacity; 1 unless an animation object sets it.
    void setOpacityFactor(float factor) { mOpacityFactor = factor; }
    float getOpacityFactor() const { return mOpacityFactor; }
    const std::shared_ptr<QVBaseModelObjectImage>& getModel() const { return mModel; }
    // Whether the autohide fade has started.
    bool isFadedOut() const { return mFadedOut; }

    // The model's curves and the frame animation start again; a fade that has
    // started is kept.
    virtual void restart();
    // The screen's transition state, which picks the model's curves.
    virtual void setTransitionState(int32_t state) { mTransitionState = state; }

    // Advances the model's curves, starts the autohide fade once it is due,
    // and applies placement and opacity.
    void update(float dt) override;

private:
    QVPObjectImage() = default;

    void applyOpacity();
    void restartSprite(cocos2d::CCSprite& sprite);
    template <typename Visit>
    void forEachSprite(Visit&& visit);

    std::shared_ptr<QVBaseModelObjectImage> mModel;
    bool mFadedOut = false;
    float mElapsedTime = 0;
    // The sprite's frame animation, kept to run it again on restart.
    cocos2d::CCAction* mAnimationAction = nullptr;
    int32_t mTransitionState = 0;
    float mOpacityFactor = 1.0f;
};
