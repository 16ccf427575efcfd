/*
 * Builds an interface screen and keeps it in step with the game services, the input controller and
 * the loading state. The static makers run init, which loads the objects and then binds handlers
 * to the buttons found among them, so binding depends on loading having succeeded. After that
 * update runs each frame, while onEnter and onExit report the node name that init stored. The
 * enabled flag is shared by the buttons and the input controller and is changed for both together.
 */
#include "player/screens/QVPScreenUi.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "DebugLog.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/store/QVModelController.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPInputController.h"
#include "player/QVServices.h"
#include "player/screens/QVPObjectButton.h"
#include "player/screens/QVPObjectManipulator.h"
#include "player/screens/QVPObjectText.h"
#include "player/screens/QVPScreenController.h"

namespace {

// The "Name" of the first interface node that shows the screen model.
std::string nodeNameOf(const std::shared_ptr<QVModelScreen>& screen) {
    // Nodes are matched by identity of the screen model, and the first match wins when several
    // nodes share one screen.
    for (const auto& node : QVModelController::shared().getModelsKindOf<QVNodeUI>()) {
        if (node->getScreen() == screen) {
            return node->name();
        }
    }
    return "Unknown";
}

}  // namespace

cocos2d::CCScene* QVPScreenUi::scene(bool withLoadingOverlay) {
    QVPScreenUi* layer = create();
    if (!layer) {
        return nullptr;
    }
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    layer->showLoadingOverlay(withLoadingOverlay);
    // The tag matters: QVPScreen::replaceScene finds the incoming screen as the child with tag 0
    // to decide about the banner.
    scene->addChild(layer, 0, 0);
    return scene;
}

QVPScreenUi* QVPScreenUi::create() {
    auto* layer = new QVPScreenUi();
    if (!layer->init()) {
        // Drops the only reference, the one from new, so the half-built screen is destroyed.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool QVPScreenUi::init() {
    // A tilt model of the screen before this one no longer steers.
    QVPObjectAccelerometer::shared()->setModel(nullptr);
    // The objects are loaded before the base init, and a failed load skips the base init
    // altogether.
    if (!loadObjects(QVPScreenController::shared().getCurrentUiScreenName(), true) || !QVPScreen::init()) {
        return false;
    }
    // Read here: the start screen is made before the loader fills the store.
    mNodeName = nodeNameOf(screenModel());
    scheduleUpdate();
    bindActions();
    bindInputButtons();
    bindWindowModeButtons();
    // Null when the screen has no such button; update checks for that on every frame.
    mGameServicesButton = getButtonForAction("kGameServices");
    if (screenModel()->getKey() != QVPScreenController::kStartScreenKey) {
        playBackgroundMusic();
    }
    if (getButtonForAction("kUnlockCharacter")) {
        setTargetForAction("kUnlockCharacter", this, menu_selector(QVPScreenUi::unlockCharacterPressed));
        refreshUnlockButtons();
    }
    if (QVServices::shared().highlightsDefaultButton()) {
        hilightDefaultButton();
    }
    // The controller is shared between screens, so it may still be off from an earlier one.
    // mButtonsEnabled starts as true, which turns it on again for a new screen.
    QVPInputController::shared()->setEnabled(mButtonsEnabled);
    return true;
}

void QVPScreenUi::bindInputButtons() {
    for (cocos2d::CCMenuItem* item : getButtonsForAction("kInputControllerActionButton")) {
        // The cast is unchecked: the items bound to this action have to be QVPObjectButton
        // objects.
        auto* button = static_cast<QVPObjectButton*>(item);
        debugLog("---------- register button with ID: %d", static_cast<int>(button->getModel()->id()));
        button->bindToInputController(&QVPInputController::actionButtonPressed,
                                      &QVPInputController::actionButtonReleased);
    }
    struct ControlButton {
        const char* action;
        QVPObjectButton::InputHandler press;
        QVPObjectButton::InputHandler release;
    };
    // Each row pairs a press with its release. A control added with the wrong release handler
    // would leave the pressed input without its matching end.
    static const ControlButton kControlButtons[] = {
        {"kCharacterJumpButton", &QVPInputController::jumpButtonPressed, &QVPInputController::jumpButtonReleased},
        {"kCharacterShootButton", &QVPInputController::shootButtonPressed, &QVPInputController::shootButtonReleased},
        {"kMotorSpinCWButton", &QVPInputController::motorCWButtonPressed, &QVPInputController::motorCWButtonReleased},
        {"kMotorSpinCCWButton", &QVPInputController::motorCCWButtonPressed,
         &QVPInputController::motorCCWButtonReleased},
        {"kCharacterRotateLeftButton", &QVPInputController::rotateLeftButtonPressed,
         &QVPInputController::rotateLeftButtonReleased},
        {"kCharacterRotateRightButton", &QVPInputController::rotateRightButtonPressed,
         &QVPInputController::rotateRightButtonReleased},
        {"kCharacterMoveRightButton", &QVPInputController::moveRightButtonPressed,
         &QVPInputController::moveRightButtonReleased},
        {"kCharacterMoveLeftButton", &QVPInputController::moveLeftButtonPressed,
         &QVPInputController::moveLeftButtonReleased},
        {"kCharacterMoveUpButton", &QVPInputController::moveUpButtonPressed, &QVPInputController::moveUpButtonReleased},
        {"kCharacterMoveDownButton", &QVPInputController::moveDownButtonPressed,
         &QVPInputController::moveDownButtonReleased},
    };
    for (const ControlButton& control : kControlButtons) {
        setInputTargetForAction(control.action, control.press, control.release);
    }
}

void QVPScreenUi::update(float dt) {
    QVPScreen::update(dt);
    if (mGameServicesButton) {
        mGameServicesButton->setVisible(QVServices::shared().isGameServicesEnabled());
    }
    // Asked again on every frame while the overlay flag is set, since the loader finishes at a
    // time this screen does not know.
    if (mLoadingOverlayShown) {
        if (QVPAppDelegate* delegate = QVPAppDelegate::shared()) {
            delegate->finishLoading();
        }
    }
}

void QVPScreenUi::onEnter() {
    QVPScreen::onEnter();
    // A world's teardown took the controller out of the keypad dispatcher:
    // this brings one back, so a menu after a world answers keys.
    QVPInputController::shared();
    QVServices::shared().onScreenEnter(mNodeName);
}

void QVPScreenUi::onExit() {
    CCLayer::onExit();
    QVServices::shared().onScreenExit(mNodeName);
}

// The flag is stored as well as applied, so areButtonsEnabled answers without asking the buttons.
void QVPScreenUi::setButtonsEnabled(bool enabled) {
    mButtonsEnabled = enabled;
    QVPInputController::shared()->setEnabled(enabled);
    for (QVPObjectButton* button : getButtons()) {
        button->setEnabled(enabled);
    }
}

// closeScreen stops the music before it tells the parent, so the music has to be started again
// here.
void QVPScreenUi::overlayClosed() {
    setUiVisible(true);
    restartIntro();
    playBackgroundMusic();
}

void QVPScreenUi::showLoadingOverlay(bool show) {
    // Asking for the state already set does nothing, which keeps a repeated call from adding a
    // second image and text.
    if (show == mLoadingOverlayShown) {
        return;
    }
    mLoadingOverlayShown = show;
    if (show) {
        addLoadingImage();
        addChild(QVPObjectText::create(QVModelObjectLabel::create()));
    }
}

void QVPScreenUi::addLoadingImage() {
    cocos2d::CCSprite* image = cocos2d::CCSprite::create(kLoadingImage);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCEGLView* view = director->getOpenGLView();
    // Without an image or a view the overlay simply has no picture; showLoadingOverlay still adds
    // its text.
    if (image == nullptr || view == nullptr) {
        return;
    }
    debugLog("scale X: %f Y: %f", view->getScaleX(), view->getScaleY());
    const cocos2d::CCSize window = director->getWinSize();
    const cocos2d::CCPoint offset = director->contentOffset();
    image->setPosition(window.width * 0.5f - offset.x, window.height * 0.5f - offset.y);
    const cocos2d::CCSize frame = view->getFrameSize();
    const cocos2d::CCSize size = image->getContentSize();
    // These checks keep the divisions below from dividing by zero. When one fails, the image is
    // added at its natural scale.
    if (size.width > 0 && size.height > 0 && frame.height > 0 && view->getScaleX() > 0) {
        // The side that fills the frame first sets the scale, so the whole image stays visible. A
        // 1000x500 image in an 800x600 frame has ratio 2 against 1.33, so the width decides and
        // fit is 0.8, giving 800x400 frame pixels.
        const bool wider = size.width / size.height > frame.width / frame.height;
        const float fit = wider ? frame.width / size.width : frame.height / size.height;
        // The view scales everything it draws, so its factor is divided out: a fit of 0.8 under a
        // view scale of 2 becomes a node scale of 0.4.
        image->setScale(fit / view->getScaleX());
    }
    addChild(image);
}
