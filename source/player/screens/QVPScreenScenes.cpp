/*
 * Moves between screens, either by replacing the whole scene or by adding a screen as a child
 * overlay and later removing it. The interface and banner are hidden on the way out, and
 * childScreenClosed brings them back.
 */
#include "player/screens/QVPScreen.h"

#include "CCDirector.h"
#include "CCScene.h"

using namespace cocos2d;

QVPScreen* QVPScreen::getCurrentScreen() {
    return dynamic_cast<QVPScreen*>(QVPInputScreen::getCurrentScreen());
}

QVPScreen* QVPScreen::getTopScreen() {
    return dynamic_cast<QVPScreen*>(QVPInputScreen::getTopScreen());
}

QVPScreenScene* QVPScreen::getParentScene() const {
    auto* parent = dynamic_cast<QVPScreen*>(getParent());
    return parent ? parent->asWorldScene() : nullptr;
}

void QVPScreen::replaceScene(CCScene* scene) {
    if (!scene) return;
    unscheduleAllSelectors();
    hideUiObjects();
    // The next screen is looked up by tag 0, the tag QVPScreenUi::scene gives its layer.
    auto* next = dynamic_cast<QVPScreen*>(scene->getChildByTag(0));
    if (next && !next->willShowBanner()) hideBanner();
    // From here on runAfterTransition ignores new actions.
    mLeaving = true;
    CCDirector::sharedDirector()->replaceScene(scene);
}

void QVPScreen::showOverlayScreen(QVPScreen* child) {
    if (!child) return;
    if (!child->willShowBanner()) hideBanner();
    setUiVisible(false);
    addChild(child);
}

void QVPScreen::closeScreen() {
    stopBackgroundMusic();
    hideBanner();
    // The parent has to be told first, because after removal getParent() no longer leads to it.
    if (auto* parent = dynamic_cast<QVPScreen*>(getParent())) parent->childScreenClosed(this);
    removeFromParent();
}

void QVPScreen::childScreenClosed(QVPScreen*) {
    setUiVisible(true);
    showAds();
}
