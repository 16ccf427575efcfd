#pragma once

#include "CCNode.h"
#include "player/QVPInputMeter.h"

#include <cstdint>
#include <memory>

namespace cocos2d {
class CCSprite;
}
class QVModelObjectMeter;
class QVPObject;

// The bar of a meter model: a background and a progress sprite stretched
// over the meter's area; the progress sprite narrows from its right end to
// the share of the maximum that the shown value is, at once or, when
// "Animated", a step of "Animation Speed" % of the maximum per update.
class QVPObjectMeter : public cocos2d::CCNode, public QVPInputMeter {
public:
    // The autoreleased meter of the model, bound to the input controller's
    // first character when it has one; null without a model.
    static QVPObjectMeter* create(const std::shared_ptr<QVModelObjectMeter>& model);

    const std::shared_ptr<QVModelObjectMeter>& getModel() const { return mModel; }
    float getShownValue() const { return mShownValue; }
    float getMaximum() const { return mMaximum; }
    float getTargetValue() const { return mTargetValue; }
    // The sprite that narrows; null when the model links no progress sprite.
    cocos2d::CCSprite* getProgressSprite() const { return mProgressSprite; }

    // Starts showing a value of that maximum (raised to the value when
    // below it), at once.
    void bindValue(float value, float maximum);
    // A new value heard from the bound health: a value above the maximum
    // raises it; a value that is not finite is ignored.
    void valueChanged(float value);
    // Shows the health of the object's health component and hears its
    // changes from now on (the component's one listener); nothing without one.
    void bindHealthComponent(QVPObject& object);
    // Binds to the character's health component.
    void bindToCharacter(QVPInputCharacter& character) override;

    // The screen's transition state, which picks the model's curves.
    virtual void setTransitionState(int32_t state) { mTransitionState = state; }

    // Moves an animated bar one step towards its target and places the node.
    void update(float dt) override;

    // Every listener this meter set falls silent.
    ~QVPObjectMeter() override;

private:
    QVPObjectMeter();

    void addStretchedSprite(cocos2d::CCSprite* sprite);
    void stepTowardsTarget();
    void redraw();
    bool isAnimated() const;

    std::shared_ptr<QVModelObjectMeter> mModel;
    // The time of the model's curves; the meter does not animate them.
    float mTime = 0;
    int32_t mTransitionState = 0;
    float mMaximum = 1;
    float mShownValue = 1;
    float mTargetValue = 1;
    float mStepFraction = 0;
    cocos2d::CCSprite* mProgressSprite = nullptr;
    // Shared with the listeners this meter set; cleared when the meter
    // goes, so that a component that outlives it calls nothing.
    std::shared_ptr<QVPObjectMeter*> mListenerTarget;
};
