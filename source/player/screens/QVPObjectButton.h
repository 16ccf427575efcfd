#pragma once

#include "CCMenuItemSprite.h"
#include "player/QVPInputButton.h"

#include <cstdint>
#include <memory>

class QVBaseModelObjectButton;
class QVBaseModelSound;
class QVModelSound;
class QVModelSpriteContainer;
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

    // The autoreleased button of the kind of the model's exact class; null
    // without a model or when its appearance interval skips this creation.
    // The powerup and purchase kinds run the target's own actions for them.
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
    // Seconds after which the button fades out; 0 or less never.
    virtual void setAutohideDelay(float seconds) { mAutohideDelay = seconds; }

    void update(float dt) override;
    void activate() override;
    void selected() override;
    void unselected() override;

protected:
    QVPObjectButton() = default;

    // An autoreleased button of the kind with the three images; the kind
    // befriends this class for its constructor.
    template <class Kind>
    static Kind* createKind(cocos2d::CCNode* normal, cocos2d::CCNode* selected, cocos2d::CCNode* disabled) {
        auto* button = new Kind();
        button->initWithNormalSprite(normal, selected, disabled, nullptr, nullptr);
        button->autorelease();
        return button;
    }

    // Shows the image and the selected image as buttons do: the selected one
    // at a fifth of the speed, else the image tinted grey; the image tinted
    // dark when disabled; a transparent 100 x 100 area without an image.
    void showImages(const std::shared_ptr<QVModelSpriteContainer>& image,
                    const std::shared_ptr<QVModelSpriteContainer>& imageSelected);
    // The item's own selected and unselected looks, without sounds or calls.
    void showSelected() { cocos2d::CCMenuItemSprite::selected(); }
    void showUnselected() { cocos2d::CCMenuItemSprite::unselected(); }
    // Plays the sound once, as an interface effect; nothing without a sound.
    static void playAndForget(const std::shared_ptr<QVModelSound>& sound);
    float getElapsedTime() const { return mElapsedTime; }
    int32_t getTransitionState() const { return mTransitionState; }

private:
    void placeAt(float time, int32_t state);
    void showOpacity(float opacity);
    void fadeOut();
    void emulateTouch();
    void applyEffects() const;
    static void callInputHandler(InputHandler handler, QVPObjectButton* button);

    InputHandler mPressCallback = nullptr;
    InputHandler mReleaseCallback = nullptr;
    float mAutohideDelay = 0;
    float mElapsedTime = 0;
    bool mFadedOut = false;
    int32_t mTransitionState = 0;
    std::shared_ptr<QVBaseModelObjectButton> mModel;
    // The key registered for this button; unbindable keys register nothing.
    int mBoundKey = 0;
    bool mTouchEmulationPressed = false;
};
