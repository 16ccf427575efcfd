#pragma once

#include "CCNode.h"

#include <cstdint>
#include <memory>

class QVModelObjectLoadingBar;

// The grey bar of a loading screen: a 400 × 4 outline centred on the node,
// filled from the left by the package's loading progress. The node follows
// the model's animated placement; the bar's size does not follow its scale.
// While the loader thread runs it reads only its own model and the atomic
// progress.
class QVPObjectLoadingBar : public cocos2d::CCNode {
public:
    static constexpr float kWidth = 400;
    static constexpr float kHeight = 4;

    // The autoreleased bar of the model; null without a model.
    static QVPObjectLoadingBar* create(const std::shared_ptr<QVModelObjectLoadingBar>& model);

    const std::shared_ptr<QVModelObjectLoadingBar>& getModel() const { return mModel; }

    // The model's curves start again.
    virtual void resetTimer() { mElapsedTime = 0; }
    // The screen's transition state, which picks the model's curves.
    virtual void setTransitionState(int32_t state) { mTransitionState = state; }

    void update(float dt) override;
    // Applies the animated placement again.
    void draw() override;
    // Draws the node, then the bar in the parent's space.
    void visit() override;

private:
    QVPObjectLoadingBar() = default;

    std::shared_ptr<QVModelObjectLoadingBar> mModel;
    float mElapsedTime = 0;
    int32_t mTransitionState = 0;
};
