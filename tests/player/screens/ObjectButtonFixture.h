#pragma once

#include "CCPoolManager.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "engine/ScopedEnvironment.h"
#include "model/game/MediaModelTest.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectButton.h"
#include "player/QVPInputController.h"
#include "player/QVPInputScreen.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"
#include "player/screens/QVPScreen.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// A screen that takes keys and does nothing with them.
class KeyedScreen : public QVPScreen {
public:
    static KeyedScreen* create() {
        auto* screen = new KeyedScreen();
        screen->autorelease();
        return screen;
    }
    void keyBackClicked() override {}
    void onKeyDown(int) override {}
    void onKeyUp(int) override {}
    void pressHilightButton() override {}
    void hilightButton(int) override {}
};

// The object a button runs its selector on; it keeps every sender.
class ButtonTarget : public cocos2d::CCObject {
public:
    void pressed(cocos2d::CCObject* sender) {
        senders.push_back(sender);
        if (onPress) onPress();
    }

    std::vector<cocos2d::CCObject*> senders;
    std::function<void()> onPress;
};

// A running scene with a keyed screen, two image frames in the sprite-frame
// cache and sound models 1 and 2 playing the test tone on the dummy audio
// output. Frames are ticked at 1/60 s, each followed by the autorelease drain.
class ObjectButtonFixture : public MediaModelTest {
protected:
    void SetUp() override {
        MediaModelTest::SetUp();
        loadAtlas(frames);
        for (uint32_t id : {1u, 2u})
            folder.write("data/sounds/QVModelSound_ID" + std::to_string(id) + ".mp3", beep());
        screen = KeyedScreen::create();
        scene->addChild(screen);
    }

    void TearDown() override {
        // The button's sounds are all fire-and-forget: stopping deletes them.
        QVSound::stopAll(QVSound::kAllGroups);
        EXPECT_TRUE(QVSound::liveSounds().empty());
        QVPSettingsController::destroyInstance();
        cocos2d::experimental::AudioEngine::end();
        CocosDenshion::SimpleAudioEngine::end();
        QVPInputController::destroyInstance();
        MediaModelTest::TearDown();
    }

    void frame() const {
        director()->tick(1.0f / 60);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }

    // A container showing one of the two frames.
    std::shared_ptr<QVModelSpriteContainer> container(int frame) const {
        const auto made = QVModelSpriteContainer::create();
        made->addChild(frames[frame]);
        return made;
    }

    // A button model showing frame 0, placed where its position says.
    std::shared_ptr<QVModelObjectButton> buttonModel(int key = 0) const {
        const auto model = QVModelObjectButton::create();
        model->setImage(container(0));
        model->setStickToEdge(false);
        model->attribute<QVAttributeKey>("Keyboard Key")->setValue(key);
        return model;
    }

    static std::shared_ptr<QVModelSound> sound(uint32_t id) {
        const auto model = QVModelSound::create();
        model->setId(id);
        return model;
    }

    static std::string beep() {
        const char* root = std::getenv("QV_TEST_DATA");
        std::ifstream in(std::string(root ? root : "tests/data") + "/audio/beep.mp3", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    const std::vector<std::shared_ptr<QVModelSprite>> frames = sprites(2);
    KeyedScreen* screen = nullptr;
    ButtonTarget target;
    ScopedEnvironment dummyOutput{"SDL_AUDIODRIVER", std::string("dummy")};
};
