#pragma once

#include "engine/audio/AudioFixture.h"
#include "model/game/QVModelSound.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"

#include <map>
#include <memory>
#include <string>

// Sound models 1 to 9 play the test tone from the mounted "data/" folder;
// any other id names a file that is not there. Each test starts with both
// mute switches off and ends with no sound alive.
class QVSoundFixture : public AudioFixture {
protected:
    static constexpr uint32_t kMissingSound = 99;

    void SetUp() override {
        std::map<std::string, std::string> files;
        for (int id = 1; id <= 9; ++id)
            files["sounds/QVModelSound_ID" + std::to_string(id) + ".mp3"] = fileContent(beepPath());
        cocos2d::CCFileUtils::sharedFileUtils()->mount("data/", std::make_shared<MemorySource>(files));
    }

    void TearDown() override {
        QVSound::stopAll(QVSound::kAllGroups);
        EXPECT_TRUE(QVSound::liveSounds().empty());
        // Leftovers of a failed test would spoil the next one.
        while (!QVSound::liveSounds().empty())
            delete QVSound::liveSounds().back();
        QVPSettingsController::destroyInstance();
        AudioFixture::TearDown();
    }

    static std::shared_ptr<QVModelSound> soundModel(uint32_t id) {
        std::shared_ptr<QVModelSound> model = QVModelSound::create();
        model->setId(id);
        return model;
    }

    static QVPSettingsController& settings() { return *QVPSettingsController::shared(); }

    static bool isMusicPlaying() {
        return CocosDenshion::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying();
    }
    // Whether the effect player still holds the instance.
    static bool holdsInstance(int audioId) {
        return cocos2d::experimental::AudioEngine::getVolume(audioId) > 0.0f;
    }
};
