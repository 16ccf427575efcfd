#pragma once

#include "CCFileUtils.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "engine/MemorySource.h"
#include "engine/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

// Audio tests run on SDL's dummy output, which plays in real time without a
// sound card. Each test starts with closed players.
class AudioFixture : public testing::Test {
protected:
    void TearDown() override {
        cocos2d::experimental::AudioEngine::end();
        CocosDenshion::SimpleAudioEngine::end();
        cocos2d::CCFileUtils::purgeFileUtils();
    }

    // A 0.2 s tone.
    static std::string beepPath() { return dataPath("audio/beep.mp3"); }
    static std::string dataPath(const std::string& name) {
        const char* root = std::getenv("QV_TEST_DATA");
        return std::string(root ? root : "tests/data") + "/" + name;
    }

    // Runs the main thread's per-frame audio work until the condition holds;
    // false when it still does not after the timeout.
    template <typename Condition> static bool frameUntil(Condition condition, double seconds = 3.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            cocos2d::experimental::AudioEngine::dispatchFinishCallbacks();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Runs frames for a while; for checking that something does not happen.
    static void frameFor(double seconds) {
        frameUntil([] { return false; }, seconds);
    }

    // A file of that name and content in the test's temporary folder.
    static std::string writeFile(const std::string& name, const std::string& content) {
        const std::string path = testing::TempDir() + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    static std::string fileContent(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The beep as "data/sounds/beep.mp3" of a game package mounted at "data/".
    static std::string mountBeepInPackage() {
        cocos2d::CCFileUtils::sharedFileUtils()->mount(
            "data/", std::make_shared<MemorySource>(
                         std::map<std::string, std::string>{{"sounds/beep.mp3", fileContent(beepPath())}}));
        return "data/sounds/beep.mp3";
    }

    static void sleepFor(double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    ScopedEnvironment dummyOutput{"SDL_AUDIODRIVER", std::string("dummy")};
};
