#pragma once

#include "CCPoolManager.h"
#include "CCScene.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"
#include "model/game/MediaModelTest.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelObjectButton.h"
#include "player/QVAdController.h"
#include "player/QVPInputController.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"
#include "player/screens/QVPScreenController.h"
#include "support/screens/TestScreen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

// Screens headless: a fresh model store, a running director ticked at
// 1/60 s with the autorelease drain after each frame, the saved progress in
// a temporary folder and the dummy audio output. Screen models and buttons
// are built in code.
class ScreenHarness : public MediaModelTest {
protected:
    void SetUp() override {
        MediaModelTest::SetUp();
        QVPScreenController::shared().reset();
    }

    void TearDown() override {
        QVPScreenController::shared().reset();
        QVSound::stopAll(QVSound::kAllGroups);
        QVPInputController::destroyInstance();
        QVAdController::destroyInstance();
        QVPSettingsController::destroyInstance();
        cocos2d::experimental::AudioEngine::end();
        CocosDenshion::SimpleAudioEngine::end();
        MediaModelTest::TearDown();
    }

    // One frame of the main loop.
    void frame() const {
        director()->tick(1.0f / 60);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
    void frames(int count) const {
        for (int i = 0; i < count; ++i) frame();
    }

    // The stored screen model of that key, made when missing.
    static std::shared_ptr<QVModelScreen> screenModel(const std::string& key) { return findOrCreateScreen(key); }

    // A button model on the screen model: an invisible 100 x 100 button at
    // the position, with the action and depth.
    static std::shared_ptr<QVModelObjectButton> addButton(QVModelScreen& screen, const std::string& action,
                                                          const cocos2d::CCPoint& position = cocos2d::CCPoint(0, 0),
                                                          int depth = 0) {
        const auto model = QVModelObjectButton::create();
        model->setStickToEdge(false);
        model->setPosition(position);
        model->setZDepth(depth);
        model->attribute<QVAttributeStringList>("Action")->setValue(action);
        screen.addChild(model);
        return model;
    }

    // A screen on the key's model, shown as the running scene's child with tag 0.
    TestScreen* show(const std::string& key) {
        TestScreen* screen = TestScreen::create(key);
        if (screen) scene->addChild(screen, 0, 0);
        return screen;
    }

    // A new autoreleased scene holding a new screen of the key at tag 0.
    static cocos2d::CCScene* sceneOf(const std::string& key) {
        cocos2d::CCScene* made = cocos2d::CCScene::create();
        made->addChild(TestScreen::create(key), 0, 0);
        return made;
    }

    // A sound model of that id whose file is the test tone.
    std::shared_ptr<QVModelSound> sound(uint32_t id) {
        const char* root = std::getenv("QV_TEST_DATA");
        std::ifstream in(std::string(root ? root : "tests/data") + "/audio/beep.mp3", std::ios::binary);
        folder.write("data/sounds/QVModelSound_ID" + std::to_string(id) + ".mp3",
                     std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        const auto model = QVModelSound::create();
        model->setId(id);
        return model;
    }

    // What the action wrote to the debug log.
    static std::string logOf(const std::function<void()>& action) {
        testing::internal::CaptureStderr();
        action();
        return testing::internal::GetCapturedStderr();
    }

    TemporaryFolder saves;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", saves.path().string()};
    ScopedEnvironment dummyOutput{"SDL_AUDIODRIVER", std::string("dummy")};
};
