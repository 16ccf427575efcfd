#include "player/screens/QVPScreenUi.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "DebugLog.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVNode.h"
#include "model/store/QVModelController.h"
#include "player/QVPAppDelegate.h"
#include "player/QVServices.h"
#include "player/screens/QVPScreenController.h"

namespace {

// The "Name" of the first interface node that shows the screen model.
std::string nodeNameOf(const std::shared_ptr<QVModelScreen>& screen) {
    for (const auto& node : QVModelController::shared().getModelsKindOf<QVNodeUI>()) {
        if (node->getScreen() == screen) {
            return node->name();
        }
    }
    return "Unknown";
}

}  // namespace

cocos2d::CCScene* QVPScreenUi::scene(bool withLoadingOverlay) {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    auto* layer = new QVPScreenUi();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    layer->showLoadingOverlay(withLoadingOverlay);
    scene->addChild(layer, 0, 0);
    return scene;
}

bool QVPScreenUi::init() {
    if (!loadObjects(QVPScreenController::shared().getCurrentUiScreenName(), true) || !CCLayer::init()) {
        return false;
    }
    mNodeName = nodeNameOf(screenModel());
    scheduleUpdate();
    return true;
}

void QVPScreenUi::update(float) {
    if (mLoadingOverlayShown) {
        if (QVPAppDelegate* delegate = QVPAppDelegate::shared()) {
            delegate->finishLoading();
        }
    }
}

void QVPScreenUi::onEnter() {
    CCLayer::onEnter();
    QVServices::shared().onScreenEnter(mNodeName);
}

void QVPScreenUi::onExit() {
    CCLayer::onExit();
    QVServices::shared().onScreenExit(mNodeName);
}

void QVPScreenUi::showLoadingOverlay(bool show) {
    if (show == mLoadingOverlayShown) {
        return;
    }
    mLoadingOverlayShown = show;
    if (show) {
        addLoadingImage();
    }
}

void QVPScreenUi::addLoadingImage() {
    cocos2d::CCSprite* image = cocos2d::CCSprite::create(kLoadingImage);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCEGLView* view = director->getOpenGLView();
    if (image == nullptr || view == nullptr) {
        return;
    }
    debugLog("scale X: %f Y: %f", view->getScaleX(), view->getScaleY());
    const cocos2d::CCSize window = director->getWinSize();
    const cocos2d::CCPoint offset = director->contentOffset();
    image->setPosition(window.width * 0.5f - offset.x, window.height * 0.5f - offset.y);
    const cocos2d::CCSize frame = view->getFrameSize();
    const cocos2d::CCSize size = image->getContentSize();
    if (size.width > 0 && size.height > 0 && frame.height > 0 && view->getScaleX() > 0) {
        const bool wider = size.width / size.height > frame.width / frame.height;
        const float fit = wider ? frame.width / size.width : frame.height / size.height;
        image->setScale(fit / view->getScaleX());
    }
    addChild(image);
}
