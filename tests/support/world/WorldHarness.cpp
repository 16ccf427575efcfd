#include "support/world/WorldHarness.h"

#include "CCDirector.h"
#include "CCPoolManager.h"
#include "CCRandom.h"
#include "CCScene.h"
#include "model/store/QVModelController.h"
#include "player/screens/QVPScreenController.h"
#include "player/world/QVPScreenScene.h"
#include "support/ScreenGraph.h"

namespace {

cocos2d::CCDirector* director() {
    return cocos2d::CCDirector::sharedDirector();
}

template <class Node, class Screen> std::shared_ptr<Node> storedNode(const std::string& key) {
    const auto node = Node::create();
    const auto screen = Screen::create();
    screen->setKey(key, true);
    node->addChild(screen, true);
    QVModelController::shared().addModel(screen, QVModelController::kAppend);
    QVModelController::shared().addModel(node, QVModelController::kAppend);
    return node;
}

}  // namespace

WorldHarness::WorldHarness(bool withHud)
    : mStartNode(storedNode<QVNodeUIStart, QVModelScreen>(QVPScreenController::kStartScreenKey)),
      mWorldNode(storedNode<QVNodeScene, QVModelScreenScene>(kWorldKey)),
      mWorldModel(castModel<QVModelScreenScene>(mWorldNode->getScreen())) {
    mView.setFrameSize(1136, 640);
    mView.setDesignResolutionSize(1136, 640, cocos2d::kResolutionNoBorder);
    director()->setOpenGLView(&mView);
    ScreenGraph::link(*mStartNode, "Play", *mWorldNode);
    if (withHud) {
        mHudNode = storedNode<QVNodeUI, QVModelScreen>(kHudKey);
        ScreenGraph::link(*mWorldNode, "UI", *mHudNode);
    }
    QVPScreenController::shared().reset();
    QVPScreenController::shared().setWorldScenes(QVPScreenScene::worldScenes());
}

WorldHarness::~WorldHarness() {
    QVPScreenController::shared().reset();
    QVPScreenController::shared().setWorldScenes({});
    director()->purgeDirector();
    cocos2d::CCPoolManager::sharedPoolManager()->finalize();
}

std::shared_ptr<QVNodeUI> WorldHarness::addUiScreen(const std::string& key, const std::string& portFromHud) {
    const auto node = storedNode<QVNodeUI, QVModelScreen>(key);
    ScreenGraph::link(*mHudNode, portFromHud, *node);
    return node;
}

std::shared_ptr<QVModelLevelSection> WorldHarness::addSection(const std::string& name, float width) {
    const auto section = QVModelLevelSection::createNamed(name);
    section->attribute<QVAttributeFloat>("Width")->setValue(width, true);
    mWorldModel->addChild(section, true);
    QVModelController::shared().addModel(section, QVModelController::kAppend);
    return section;
}

bool WorldHarness::enter(unsigned seed) {
    cocos2d::seedRandom15(seed);
    QVPScreenController& screens = QVPScreenController::shared();
    screens.resetToScene(kWorldKey);
    mScene = screens.getCurrentScene();
    if (!world()) {
        return false;
    }
    if (director()->getRunningScene()) {
        director()->replaceScene(mScene);
    } else {
        director()->runWithScene(mScene);
    }
    tick(1, 0);
    return true;
}

void WorldHarness::tick(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        director()->tick(dt);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
}

QVPScreenScene* WorldHarness::world() const {
    return mScene ? dynamic_cast<QVPScreenScene*>(mScene->getChildByTag(0)) : nullptr;
}
