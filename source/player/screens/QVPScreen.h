#pragma once

#include "CCLayer.h"
#include "player/QVPInputScreen.h"
#include "player/QVSoundController.h"
#include "player/screens/QVPObjectButton.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCMenuItem;
class CCNode;
class CCScene;
}  // namespace cocos2d
class QVModel;
class QVModelAssetPowerup;
class QVModelObject;
class QVModelObjectButton;
class QVModelScreen;
class QVPScreenScene;

// The base layer of every screen: the interface screen and the world layer
// derive from it. It holds its screen model, builds the model's objects under
// one interface root node, runs their intro, idle and exit transition, keeps
// at most one action to run when the exit transition ends, finds buttons by
// their action text, moves a keyboard highlight between them, decides the
// screen's ads and plays its music. Main thread only.
class QVPScreen : public cocos2d::CCLayer, public QVPInputScreen, public QVSoundController::Screen {
public:
    // The z order of the interface root node in the layer.
    static constexpr int kUiRootZOrder = 2000;
    // The tag of the menus that hold one button each.
    static constexpr int kButtonMenuTag = 100;
    // Transition states.
    enum TransitionState { kIntro = 0, kShown = 1, kExit = 2 };
    // The callable run when the exit transition ends.
    using Action = std::function<void()>;
    // The model and node of one object, in the screen model's object order.
    using ObjectEntry = std::pair<std::shared_ptr<QVModel>, cocos2d::CCNode*>;

    ~QVPScreen() override;

    // Lifecycle and objects.

    // Takes the screen model of that name and adds the interface root node;
    // with the flag set, builds the model's objects under it. Called once,
    // before init. Always true.
    bool loadObjects(const std::string& screenName, bool createObjects);
    // The engine layer's init, the button bindings, the sound controller's
    // init; a "Muted" screen ends invisible.
    bool init() override;
    // Advances the transition, then updates the objects.
    void update(float dt) override;
    // Hides the objects, then leaves the parent; the layer lives on until the
    // frame's autorelease drain, so a button may close its own screen.
    void removeFromParent() override;
    // The engine's onEnter, then the ad decision.
    void onEnter() override;
    // The stored screen model with that "Key"; a new stored one when none
    // has it. The world layer answers its world-scene model.
    virtual std::shared_ptr<QVModelScreen> getScreenModel(const std::string& screenName) const;
    const std::shared_ptr<QVModelScreen>& screenModel() const { return mScreenModel; }
    cocos2d::CCNode* getUiRoot() const { return mUiRoot; }
    QVSoundController* getSoundController() const { return mSoundController; }
    // The node made for the model; null when none was made.
    cocos2d::CCNode* getObjectNode(const std::shared_ptr<QVModel>& model) const;
    const std::vector<ObjectEntry>& getObjectEntries() const { return mObjects; }
    const std::vector<cocos2d::CCNode*>& getUpdateList() const { return mUpdateList; }
    // Removes the model's node from its parent, the object map and the update list.
    virtual void removeUiObject(const std::shared_ptr<QVModel>& model);
    void setUiVisible(bool visible);
    // Makes every child of the interface root node invisible.
    void hideUiObjects();

    // Transitions.

    void setTransitionState(int state);
    int getTransitionState() const { return mTransitionState; }
    float getTransitionTimer() const { return mTransitionTimer; }
    // Restarts the timer and the objects' own animations.
    virtual void restartIntro();
    // Runs the action now when "Close Animation Frames" is below 1; otherwise
    // stores it, enters the exit state and runs it when the exit time is up.
    // A leaving screen ignores it.
    void runAfterTransition(Action action);
    bool hasStoredAction() const { return static_cast<bool>(mStoredAction); }

    // Screens and scenes.

    // The running scene's first child when it is a screen; else null.
    static QVPScreen* getCurrentScreen();
    // The innermost screen: from the running scene down, the first screen
    // child of each level; null when the scene has no screen child.
    static QVPScreen* getTopScreen();
    // The parent when it is a world layer; else null.
    virtual QVPScreenScene* getParentScene() const;
    // This screen as a world layer; null for every other screen.
    virtual QVPScreenScene* asWorldScene() { return nullptr; }
    // Unschedules this layer, hides its objects, settles the banner for the
    // next screen and hands the scene to the director; null does nothing.
    // The screen is leaving from then on.
    void replaceScene(cocos2d::CCScene* scene);
    // Whether this screen handed a scene to the director: it then ignores
    // presses, back and navigation.
    bool isLeaving() const { return mLeaving; }
    // Adds the child screen as an overlay over this screen's objects.
    void showOverlayScreen(QVPScreen* child);
    // An overlay closes itself: music stops, the banner hides, the parent
    // hears of it and this layer leaves it.
    virtual void closeScreen();

    // Button actions.

    // The selector of generic buttons: follows the button's link after the
    // exit transition. Ignored in the exit state.
    virtual void buttonPressed(cocos2d::CCObject* sender);
    // Follows a navigation button's link; nothing in the base.
    virtual void followLink(const std::shared_ptr<QVModelObjectButton>& model);
    // The screen's buttons whose model's "Action" is the text, in scan order.
    std::vector<cocos2d::CCMenuItem*> getButtonsForAction(const std::string& action) override;
    QVPObjectButton* getButtonForAction(const std::string& action);
    std::vector<QVPObjectButton*> getButtons();
    void setTargetForAction(const std::string& action, cocos2d::CCObject* target,
                            cocos2d::SEL_MenuHandler selector) override;
    // The buttons report presses and releases to the input controller
    // current at press time.
    void setInputTargetForAction(const std::string& action, QVPObjectButton::InputHandler press,
                                 QVPObjectButton::InputHandler release);
    // Grants a powerup; the base grants coin powerups only.
    virtual void applyPowerup(const std::shared_ptr<QVModelAssetPowerup>& powerup, bool aboveCharacter);
    void powerupButtonPressed(cocos2d::CCObject* sender);
    void purchaseButtonPressed(cocos2d::CCObject* sender);
    // Platform services; nothing on this platform.
    virtual void showGameServices(cocos2d::CCObject* sender);
    void restorePurchasesPressed(cocos2d::CCObject* sender);

    // Keyboard navigation, over this screen's own buttons.

    void pressHilightButton() override;
    void hilightButton(int code) override;
    virtual void hilightDefaultButton();
    // Keys reach screens through the input controller only; the base does
    // nothing with them.
    void keyBackClicked() override {}
    void onKeyDown(int) override {}
    void onKeyUp(int) override {}

    // Ads and music.

    virtual void showAds();
    virtual bool willShowBanner() const;
    void hideBanner();
    virtual void hideAds();
    void skipNextInterstitial() { mSkipNextInterstitial = true; }
    // Hides the banner and the remove-ads purchase buttons, here and in overlays.
    virtual void removeAds();
    void stopBackgroundMusic() override;
    void playBackgroundMusic() override;

protected:
    QVPScreen();

    // An overlay of this screen closed itself: the base shows its objects
    // again and decides its ads; the world layer overrides it.
    virtual void childScreenClosed(QVPScreen* child);
    // Runs the stored action when the exit time is up, then empties it.
    void runStoredAction(float dt);
    // Whether the loader still fills the model store: until then only the
    // start screen's preloaded models are read.
    static bool isLoading();

private:
    void createObjects();
    void removeTouchControls();
    cocos2d::CCNode* createButton(const std::shared_ptr<QVModelObject>& model);
    void addObject(const std::shared_ptr<QVModel>& model, cocos2d::CCNode* node);
    void advanceTransition();
    template <class Call> void forEachObjectNode(Call call) const;
    template <class Call> void forEachButton(const std::string& action, Call call);
    void bindButtons();

    std::shared_ptr<QVModelScreen> mScreenModel;
    cocos2d::CCNode* mUiRoot;
    bool mSkipNextInterstitial = false;
    QVSoundController* mSoundController;
    // In the screen model's object order; the nodes are held by their parents.
    std::vector<ObjectEntry> mObjects;
    std::vector<cocos2d::CCNode*> mUpdateList;
    int mTransitionState = kIntro;
    float mTransitionTimer = 0;
    Action mStoredAction;
    bool mLeaving = false;
};
