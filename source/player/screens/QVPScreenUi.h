#pragma once

#include "player/screens/QVPScreen.h"

#include <string>

namespace cocos2d {
class CCObject;
class CCScene;
}
class QVModelObjectButton;
class QVPScreenScene;

// An interface screen: a menu, a dialog or a world's heads-up display, for
// the screen controller's current interface entry. It binds the interface
// button actions, follows its navigation buttons' ports and, as the start
// screen, shows the loading image and finishes the load once the loader is
// done. Main thread only.
class QVPScreenUi : public QVPScreen {
public:
    // The image shown over the start screen while the game loads.
    static constexpr const char* kLoadingImage = "Default.png";

    // Request flags of a started world (see QVPScreenScene::processRequests).
    static constexpr int kRequestsKeepScores = 10;
    static constexpr int kRequestsNewRun = 14;

    // A new autoreleased scene holding the screen as its child with tag 0;
    // null when the screen cannot be made.
    static cocos2d::CCScene* scene(bool withLoadingOverlay);
    // A new autoreleased screen, as a world's overlay; null when it cannot be made.
    static QVPScreenUi* create();

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void followLink(const std::shared_ptr<QVModelObjectButton>& model) override;
    void keyBackClicked() override;
    void onKeyDown(int) override {}
    void onKeyUp(int) override {}
    // The world's overlay above this one closed: the interface shows again.
    virtual void overlayClosed();

    // Goes through the port of the current interface node: a new interface
    // screen (over the world as its overlay, when a world is current) or a
    // world, which then gets the request flags. Pause mode 0 pauses the
    // world, 1 resumes it, 2 leaves it.
    void switchScreen(const std::string& port, int destinationSectionId, int requestFlags, int pauseMode,
                      int scoreMode);
    // The same after the exit transition; ignored in the exit state.
    void switchScreenAfterTransition(const std::string& port, int destinationSectionId, int requestFlags,
                                     int pauseMode, int scoreMode);
    // Turns the buttons and the input controller on or off.
    void setButtonsEnabled(bool enabled);
    bool areButtonsEnabled() const { return mButtonsEnabled; }
    // The restart button's action: a new run of the world under this screen.
    // The world's back key presses it while the run is over.
    void restartPressed(cocos2d::CCObject* sender);

    // Shows the loading image, centred on the window and scaled to fit the
    // frame, and a text of a default label model; turning it off removes
    // nothing.
    void showLoadingOverlay(bool show);
    bool isLoadingOverlayShown() const { return mLoadingOverlayShown; }
    // The "Name" of the interface node of this screen, or "Unknown".
    const std::string& nodeName() const { return mNodeName; }

private:
    QVPScreenUi() = default;

    void bindActions();
    void bindInputButtons();
    void bindWindowModeButtons();
    void addLoadingImage();
    // Runs the action after the exit transition; nothing in the exit state.
    void afterTransition(Action action);
    // The same with the current world layer; nothing without one.
    template <class Call> void afterTransitionInWorld(Call call);
    void hideBannerUnlessShownBy(const QVPScreenScene& world);
    static QVPScreenScene* currentWorld();

    // Button handlers.
    void pausePressed(cocos2d::CCObject* sender);
    void restartCheckpointPressed(cocos2d::CCObject* sender);
    void backPressed(cocos2d::CCObject* sender);
    void backToPressed(cocos2d::CCObject* sender);
    void resetPressed(cocos2d::CCObject* sender);
    void reviewPressed(cocos2d::CCObject* sender);
    void sharePressed(cocos2d::CCObject* sender);
    void exitPressed(cocos2d::CCObject* sender);
    void fullscreenPressed(cocos2d::CCObject* sender);
    void windowedPressed(cocos2d::CCObject* sender);
    void unlockCharacterPressed(cocos2d::CCObject* sender);
    void resetConfirmed(bool yes);

    void goBack();
    void goBackTo(const std::shared_ptr<QVModelObjectButton>& model);
    void switchWindowMode(bool fullscreen);
    // The button that switches to the other mode is the one visible.
    void showWindowMode(bool fullscreen);
    // Visible exactly when a character is affordable.
    void refreshUnlockButtons();

    bool mLoadingOverlayShown = false;
    QVPObjectButton* mGameServicesButton = nullptr;
    QVPObjectButton* mWindowedButton = nullptr;
    QVPObjectButton* mFullscreenButton = nullptr;
    bool mButtonsEnabled = true;
    std::string mNodeName;
};
