#pragma once

#include "CCMenuItemSprite.h"
#include "player/QVPInputButton.h"

#include <cstdint>
#include <memory>

class QVBaseModelObjectButton;
class QVBaseModelSound;
class QVPInputController;
class QVPScreen;

// The runtime form of a button model on a screen: a menu item with a normal,
// a selected and a disabled image that follows the model's animated
// placement and opacity for its screen's transition state, plays the model's
// click and release sounds and may be pressed by the model's keyboard key.
// A button bound to the input controller reports its presses and releases to
// it instead of running a selector.
class QVPObjectButton : public cocos2d::CCMenuItemSprite, public QVPInputButton {
public:
    // A press or release handler of the input controller; it is called on the
    // controller current at that moment, with the button.
    using InputHandler = void (QVPInputController::*)(cocos2d::CCObject*);

    // The autoreleased button made for the model, without target; null
    // without a model. The target is for the kinds that run the screen's own
    // button actions.
    static QVPObjectButton* create(const std::shared_ptr<QVBaseModelObjectButton>& model,
                                   cocos2d::CCObject* target);
    // An autoreleased button of the three images (any may be null), without
    // model, target or selector.
    static QVPObjectButton* createWithSprites(cocos2d::CCNode* normal, cocos2d::CCNode* selected,
                                              cocos2d::CCNode* disabled);

    ~QVPObjectButton() override;

    // The nearest ancestor that is a screen; null when none.
    QVPScreen* getScreen() const;
    std::shared_ptr<QVBaseModelObjectButton> getModel() const { return mModel; }

    // The model's keyboard key: a press selects, a release unselects and
    // activates, both only while the button is enabled.
    void pressFromKey() override;
    void releaseFromKey() override;
    QVPInputScreen* getInputScreen() const override;

    // Presses and releases go to the input controller's handlers; the button
    // then runs no selector.
    void bindToInputController(InputHandler press, InputHandler release);
    // The engine's target and selector; the input controller's handlers go.
    void setTarget(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector);

    // Holds the model as the node's user object and binds its keyboard key,
    // after letting go of the previous model's key.
    virtual void setModel(std::shared_ptr<QVBaseModelObjectButton> model);
    // The screen restarts its intro: the model's curves start again.
    virtual void resetTimer() { mElapsedTime = 0; }
    // The screen's transition state, which picks the model's curves.
    virtual void setTransitionState(int32_t state) { mTransitionState = state; }

    void update(float dt) override;
    void activate() override;
    void selected() override;
    void unselected() override;

protected:
    QVPObjectButton() = default;

private:
    void placeAt(float time, int32_t state);
    void showOpacity(float opacity);
    static void callInputHandler(InputHandler handler, QVPObjectButton* button);

    InputHandler mPressCallback = nullptr;
    InputHandler mReleaseCallback = nullptr;
    float mElapsedTime = 0;
    int32_t mTransitionState = 0;
    std::shared_ptr<QVBaseModelObjectButton> mModel;
    // The key registered for this button; unbindable keys register nothing.
    int mBoundKey = 0;
};
