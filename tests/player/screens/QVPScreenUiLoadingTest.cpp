/*
 * Runs the app delegate with a loader thread filling the model store while the main thread keeps
 * drawing the start screen and sending it keys and clicks. launch() writes and opens a small game,
 * adds the buttons, installs a slowed load step and starts the delegate; the test then alternates
 * frame() and useStartScreen() until loading is reported finished. The fixture's flags shared by
 * the two threads are atomic. Actions that would need the store are expected to be refused in the
 * log, and the menu and the music to follow once the load is done.
 */
#include "player/QVPAppDelegate.h"

#include "CCDirector.h"
#include "CCKeypadDispatcher.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCUserDefault.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "engine/ScopedEnvironment.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeUInt.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelObjectButton.h"
#include "player/QVPInputController.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"
#include "player/screens/QVPObjectButton.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace std::chrono_literals;

// The start screen as the player shows it while its loader thread fills the
// store step by step, with the player's keys, clicks, navigation and mute
// switches used on it every frame. The tests run under ThreadSanitizer too.
class QVPScreenUiLoadingTest : public PackageTest {
protected:
    // Ends the loop if the loader never finishes: with 100 µs of sleep a frame the limit is
    // reached after at least 2 s, and the test then fails instead of hanging.
    static constexpr int kFrameLimit = 20000;
    // The start screen's buttons, in the order the player uses them.
    static constexpr const char* kActions[] = {"kMuteBackgroundMusic", "kMuteAllSound", "kBackButton",
                                               "kResetButton", "kUnlockCharacter", "Open Menu"};

    // The member initialisers have run before this body, so XDG_DATA_HOME already points into the
    // test's folder when the user defaults are purged to be opened anew.
    QVPScreenUiLoadingTest() {
        cocos2d::CCUserDefault::setGameName("Loading Screen Test");
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        QVPSettingsController::setProgressReady(false);
        QVPScreenController::shared().reset();
        cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1136, 640);
    }
    // The load step uses this fixture's members, so the loader must have ended before the body is
    // left; a loader still waiting is let go by its stopping flag. Sounds are stopped before the
    // engines end, and the pool is emptied last, after the calls above it have given up their
    // objects.
    ~QVPScreenUiLoadingTest() override {
        delegate->applicationMainLoopEnded();
        QVSound::stopAll(QVSound::kAllGroups);
        cocos2d::experimental::AudioEngine::end();
        CocosDenshion::SimpleAudioEngine::end();
        cocos2d::CCDirector::sharedDirector()->purgeDirector();
        delegate->applicationDirectorPurged();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        QVPSettingsController::setProgressReady(false);
        cocos2d::CCPoolManager::sharedPoolManager()->finalize();
    }

    // A start node whose "Load" leads to the menu, and a character the
    // coins would pay for.
    void writeGame() {
        QVTestGamePackage package("5");
        auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue("5", true);
        settings->attribute<QVAttributeUInt>("Last ID")->setValue(100, true);
        const auto startScreen = QVModelScreen::create();
        startScreen->setKey(QVPScreenController::kStartScreenKey, true);
        const auto menuScreen = QVModelScreen::create();
        menuScreen->setKey("Menu", true);
        const auto music = QVModelSound::create();
        startScreen->setMusic(music);
        folder.write("data/sounds/QVModelSound_ID" + std::to_string(music->id()) + ".mp3", beep());
        const auto character = QVModelAssetCharacter::create();
        character->attribute<QVAttributeStringList>("Purchase Method")->setValue("kInGameCurrency", true);
        const auto start = QVNodeUIStart::create();
        const auto menu = QVNodeUI::createNamed("Main Menu");
        start->addChild(startScreen, true);
        menu->addChild(menuScreen, true);
        start->attribute("Load")->connect(menu->attribute("Load"), true);
        package.addPacks("QVModelGeneralSettings.0", {settings})
            .addPacks("QVModelScreen.0", {startScreen, menuScreen})
            .addPacks("QVModelSound.0", {music})
            .addPacks("QVModelAssetCharacter.0", {character})
            .addPacks("QVNodeUIStart.0", {start})
            .addPacks("QVNodeUI.0", {menu});
        // Empties the store so that the screens seen later come out of the archive and not from
        // the objects made here.
        controller.reset();
        writeArchive(zipOf(package));
    }

    // Opens the package as the process entry does, gives the preloaded start
    // screen its buttons, one above the other, and starts the delegate with
    // a loader that waits at its first step until released and then takes a
    // pause at every step.
    void launch() {
        writeGame();
        ASSERT_EQ(open(), QVModelController::kLoaded) << controller.getLastError();
        // Done before the delegate starts the loader, while this thread still has the store to
        // itself.
        const auto startScreen = findOrCreateScreen(QVPScreenController::kStartScreenKey);
        float y = 100;
        for (const char* action : kActions) {
            const auto button = QVModelObjectButton::create();
            button->attribute<QVAttributeStringList>("Action")->setValue(action, true);
            button->setName(action);
            // y grows before it is used: the six buttons stand at 200, 300 and so on to 700.
            button->setPosition(cocos2d::CCPoint(300, y += 100));
            startScreen->addChild(button, true);
        }
        delegate->setLoadStep([this](const std::atomic<bool>& stopping) {
            // Runs on the loader thread. fetch_add returns the count before the call, so only the
            // first step gets 0 and waits; stopping ends the wait too, or a test that quits early
            // could not shut down.
            if (steps.fetch_add(1) == 0) {
                while (!stopping.load() && !released.load()) {
                    std::this_thread::sleep_for(100us);
                }
            }
            std::this_thread::sleep_for(1ms);
            return delegate->loadStep();
        });
        ASSERT_TRUE(delegate->applicationDidFinishLaunching());
    }

    static std::string beep() {
        const char* root = std::getenv("QV_TEST_DATA");
        // Without QV_TEST_DATA the path is relative to the working directory. A file that cannot
        // be opened gives an empty string, not an error.
        std::ifstream in(std::string(root ? root : "tests/data") + "/audio/beep.mp3", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool isMusicPlaying() {
        return CocosDenshion::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying();
    }

    static QVPScreenUi* shown() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<QVPScreenUi*>(scene->getChildByTag(0)) : nullptr;
    }

    void frame() {
        cocos2d::CCDirector::sharedDirector()->tick(1.0f / 60);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }

    // One of the player's inputs, by the frame's number: a keypad key down
    // and up, or a click on one of the start screen's buttons.
    void useStartScreen(int frameNumber) {
        static constexpr int kKeys[] = {19, 20, 21, 22, 23, 4};
        cocos2d::CCKeypadDispatcher* keypad = cocos2d::CCDirector::sharedDirector()->getKeypadDispatcher();
        // Both lists have six entries, so a frame's key and button come in fixed pairs: frame 7
        // sends 20 and clicks kMuteAllSound.
        const int key = kKeys[frameNumber % std::size(kKeys)];
        keypad->dispatchKeyDown(key);
        keypad->dispatchKeyUp(key);
        QVPScreenUi* screen = shown();
        if (!screen || screen->screenModel()->getKey() != QVPScreenController::kStartScreenKey) {
            return;
        }
        const char* action = kActions[frameNumber % std::size(kActions)];
        if (auto* button = dynamic_cast<QVPObjectButton*>(screen->getButtonForAction(action))) {
            button->activate();
        }
    }

    std::unique_ptr<QVPAppDelegate> delegate = std::make_unique<QVPAppDelegate>();
    ScopedEnvironment dataHome{"XDG_DATA_HOME", folder.path().string()};
    // SDL's dummy driver lets audio run on a machine without sound hardware.
    ScopedEnvironment dummyOutput{"SDL_AUDIODRIVER", std::string("dummy")};
    std::atomic<int> steps{0};
    std::atomic<bool> released{false};
};

TEST_F(QVPScreenUiLoadingTest, TheStartScreenAnswersThePlayerDuringTheLoadWithoutTouchingTheStore) {
    launch();
    testing::internal::CaptureStderr();
    bool musicDuringLoad = false;
    int framesWhileLoading = 0;
    int frames = 0;
    for (; frames < kFrameLimit; ++frames) {
        // Frames 0 to 59 meet a loader held at its first step; from 60 on it works beside the
        // player.
        released.store(frames >= 60);
        frame();
        if (delegate->isLoadingFinished()) {
            break;
        }
        useStartScreen(frames);
        musicDuringLoad = musicDuringLoad || isMusicPlaying();
        // Counts only frames in which the loader was free to run and had not finished.
        framesWhileLoading += released.load() ? 1 : 0;
        std::this_thread::sleep_for(100us);
    }
    // Ends the capture before an assertion can leave the test with stderr still redirected.
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(delegate->isLoadingFinished());
    frame();

    EXPECT_GT(framesWhileLoading, 10) << "the player acted while the loader ran";
    EXPECT_EQ(shown()->screenModel()->getKey(), "Menu");
    EXPECT_FALSE(musicDuringLoad);
    // Mute is clicked on frames 0, 6, 12 and so on, and how many fall within the load varies, so
    // the music is compared with the setting as it was left.
    EXPECT_EQ(isMusicPlaying(), !QVPSettingsController::shared()->muteBackgroundSound)
        << "the start screen's loaded music plays once loading has finished";
    EXPECT_THAT(log, HasSubstr("refused: the game is still loading"));
    EXPECT_THAT(log, HasSubstr("[QVPScreenUi] reset refused: the game is still loading"));
    EXPECT_THAT(log, HasSubstr("[QVPScreenUi] character unlock refused: the game is still loading"));
    // This message would mean that the unlock had got as far as the price, and so into the store.
    EXPECT_THAT(log, Not(HasSubstr("Sorry, you don't have enough currency!")));
}

}  // namespace
