#pragma once

#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCUserDefault.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "engine/ScopedEnvironment.h"
#include "model/QVAttributeString.h"
#include "model/game/MediaModelTest.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelObjectButton.h"
#include "player/QVPInputController.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"
#include "player/screens/QVPObjectButton.h"
#include "player/screens/QVPObjectManipulator.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "support/ScreenGraph.h"

#include <filesystem>
#include <memory>
#include <string>

// The start node in the store, interface nodes made by screen key, and a
// running director ticked at 1/60 s with the autorelease drain after each
// frame. The saved progress is ready and saves under the media folder.
class QVPScreenUiFixture : public MediaModelTest {
protected:
    void SetUp() override {
        MediaModelTest::SetUp();
        cocos2d::CCUserDefault::setGameName("Interface Screen Test");
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        QVPScreenController::shared().reset();
        QVPSettingsController::setProgressReady(true);
        start->addChild(startScreen, true);
        controller.addModel(start, QVModelController::kAppend);
    }
    void TearDown() override {
        QVPScreenController::shared().reset();
        QVSound::stopAll(QVSound::kAllGroups);
        cocos2d::experimental::AudioEngine::end();
        CocosDenshion::SimpleAudioEngine::end();
        QVPInputController::destroyInstance();
        QVPObjectAccelerometer::destroyInstance();
        QVPSettingsController::destroyInstance();
        QVPSettingsController::setProgressReady(false);
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        MediaModelTest::TearDown();
    }

    void frame() const {
        director()->tick(1.0f / 60);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }

    // A button of the screen model, named after the port it follows.
    static std::shared_ptr<QVModelObjectButton> button(const std::shared_ptr<QVModelScreen>& screen,
                                                       const std::string& action, const std::string& name = "") {
        const auto made = QVModelObjectButton::create();
        made->attribute<QVAttributeStringList>("Action")->setValue(action, true);
        if (!name.empty()) {
            made->setName(name);
        }
        screen->addChild(made, true);
        return made;
    }

    // The interface screen the director shows, after a frame.
    QVPScreenUi* shown() const {
        cocos2d::CCScene* running = director()->getRunningScene();
        return running ? dynamic_cast<QVPScreenUi*>(running->getChildByTag(0)) : nullptr;
    }
    std::string shownKey() const {
        const QVPScreenUi* screen = shown();
        return screen ? screen->screenModel()->getKey() : "";
    }

    // Shows the screen controller's current scene.
    QVPScreenUi* showCurrent() {
        director()->replaceScene(QVPScreenController::shared().getCurrentScene());
        frame();
        return shown();
    }

    // Shows the interface screen of that node, reached from the start node.
    QVPScreenUi* open(const std::shared_ptr<QVModel>& node) {
        ScreenGraph::link(*start, "Open " + ScreenGraph::id(node), *node);
        QVPScreenController::shared().openUiScreen("Open " + ScreenGraph::id(node), false);
        return showCurrent();
    }

    // The screen's first button with that action, pressed as a click does.
    static void press(QVPScreenUi* screen, const std::string& action) {
        QVPObjectButton* pressed = buttonOf(screen, action);
        ASSERT_NE(pressed, nullptr) << action;
        pressed->activate();
    }
    static QVPObjectButton* buttonOf(QVPScreenUi* screen, const std::string& action) {
        return screen ? dynamic_cast<QVPObjectButton*>(screen->getButtonForAction(action)) : nullptr;
    }

    static bool saveExists() { return std::filesystem::exists(cocos2d::CCUserDefault::getXMLFilePath()); }

    ScopedEnvironment dataHome{"XDG_DATA_HOME", folder.path().string()};
    std::shared_ptr<QVNodeUIStart> start = QVNodeUIStart::createNamed("Start Node");
    std::shared_ptr<QVModelScreen> startScreen = findOrCreateScreen(QVPScreenController::kStartScreenKey);
};
