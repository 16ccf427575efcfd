/*
 * Drives the sound controller through a fake screen with three mute buttons and checks the
 * settings switches, the look of the buttons and the sounds left alive. A test sets the switches
 * and runs the controller's init through start, presses a button by its action name, then reads
 * the results. The settings, the live sounds and the stored screen models are shared by the whole
 * process, so teardown clears them between tests.
 */
#include "QVSoundFixture.h"

#include "CCMenuItem.h"
#include "model/game/QVModelScreen.h"
#include "model/store/QVModelController.h"
#include "player/QVPAppDelegate.h"
#include "player/QVSoundController.h"

#include <gmock/gmock.h>

#include <vector>

using testing::ElementsAre;

namespace {

// A screen with one button of each mute action and, when given, its own music.
class FakeScreen : public QVSoundController::Screen {
public:
    FakeScreen() {
        for (const char* action : {"kMuteAllSound", "kMuteSoundEffects", "kMuteBackgroundMusic"}) {
            cocos2d::CCMenuItem* button = cocos2d::CCMenuItem::create();
            // The item comes back autoreleased, so the screen takes its own reference, which the
            // destructor gives back.
            button->retain();
            buttons[action] = button;
        }
    }
    ~FakeScreen() override {
        for (auto& entry : buttons)
            entry.second->release();
    }

    // An unknown action gives an empty list, so setTargetForAction does nothing for it.
    std::vector<cocos2d::CCMenuItem*> getButtonsForAction(const std::string& action) override {
        auto found = buttons.find(action);
        if (found == buttons.end()) return {};
        return {found->second};
    }
    void setTargetForAction(const std::string& action, cocos2d::CCObject* target,
                            cocos2d::SEL_MenuHandler selector) override {
        for (cocos2d::CCMenuItem* button : getButtonsForAction(action))
            button->setTarget(target, selector);
    }
    void stopBackgroundMusic() override {
        CocosDenshion::SimpleAudioEngine::sharedEngine()->stopBackgroundMusic();
    }
    // Counts the request even when no track is set, so a test can see that the screen was asked
    // although nothing started.
    void playBackgroundMusic() override {
        ++musicRequests;
        if (music) QVSound::playAndForget(music, QVSound::kInterfaceGroup, true, true);
    }

    // Whether the buttons of mute-all, effects and music look muted.
    std::vector<bool> looks() const {
        return {buttons.at("kMuteAllSound")->isSelected(), buttons.at("kMuteSoundEffects")->isSelected(),
                buttons.at("kMuteBackgroundMusic")->isSelected()};
    }
    // Runs the target and selector stored in the item, so a press has an effect once
    // setTargetForAction was called for that action.
    void press(const std::string& action) { buttons.at(action)->activate(); }

    std::map<std::string, cocos2d::CCMenuItem*> buttons;
    std::shared_ptr<QVModelSound> music;
    int musicRequests = 0;
};

class QVSoundControllerTest : public QVSoundFixture {
protected:
    // The controller goes first, while the screen it was given is still alive. Clearing the models
    // keeps a stored screen from supplying music in the next test.
    void TearDown() override {
        controller->release();
        QVModelController::shared().reset();
        QVSoundFixture::TearDown();
    }

    // Starts the controller with the switches as given.
    void start(bool effectsMuted, bool musicMuted) {
        settings().muteEffectsSound = effectsMuted;
        settings().muteBackgroundSound = musicMuted;
        // The switches have to be set before this call, because init gives the buttons their look
        // from them.
        controller->init();
    }
    std::vector<bool> switches() { return {settings().muteEffectsSound, settings().muteBackgroundSound}; }

    // A stored screen model with that id and music.
    static void storeScreen(uint32_t id, const std::shared_ptr<QVModelSound>& music, bool loop) {
        std::shared_ptr<QVModelScreen> screen = QVModelScreen::create();
        screen->setId(id);
        screen->setMusic(music);
        screen->attribute<QVAttributeBool>("Loop Music")->setValue(loop);
        // Models are appended, so the order of the storeScreen calls decides which one counts as
        // first.
        QVModelController::shared().addModel(screen, QVModelController::kAppend);
    }
    // Plays the model's track as the running music, looping as given.
    static void playMusic(uint32_t id, bool loop) {
        QVSound::playAndForget(soundModel(id), QVSound::kInterfaceGroup, loop, true);
    }
    static uint32_t currentMusicId() {
        return QVSound::currentMusic() ? QVSound::currentMusic()->getModel()->id() : 0;
    }

    FakeScreen screen;
    // Declared after the screen, so that the screen is complete when its address is passed.
    // TearDown releases the reference that new creates.
    QVSoundController* controller = new QVSoundController(&screen);
};

TEST_F(QVSoundControllerTest, TheButtonsShowTheSwitchesWhenTheControllerStarts) {
    struct Case {
        bool effectsMuted, musicMuted;
        std::vector<bool> looks;
    };
    // Mute-all looks muted when both switches are on: effects alone give {false, true, false},
    // both together give true three times.
    const Case cases[] = {
        {false, false, {false, false, false}},
        {true, false, {false, true, false}},
        {false, true, {false, false, true}},
        {true, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        // The same controller is started again for each row, so the look left by the row before
        // must be replaced.
        start(c.effectsMuted, c.musicMuted);
        EXPECT_EQ(screen.looks(), c.looks) << c.effectsMuted << c.musicMuted;
    }
}

TEST_F(QVSoundControllerTest, MuteAllMutesBothUnlessBothAreMuted) {
    struct Case {
        bool effectsMuted, musicMuted;
        std::vector<bool> after;
    };
    // One muted switch still counts as not muted: {true, false} becomes {true, true}, and {true,
    // true} is the row that goes back to {false, false}.
    const Case cases[] = {
        {false, false, {true, true}},
        {true, false, {true, true}},
        {false, true, {true, true}},
        {true, true, {false, false}},
    };
    for (const Case& c : cases) {
        start(c.effectsMuted, c.musicMuted);
        screen.press("kMuteAllSound");
        EXPECT_EQ(switches(), c.after) << c.effectsMuted << c.musicMuted;
        // Both switches agree after mute-all, so after[0] is the look expected of all three
        // buttons.
        EXPECT_EQ(screen.looks(), std::vector<bool>(3, c.after[0])) << c.effectsMuted << c.musicMuted;
    }
    // The last row left both switches off, so this press mutes both again without a new start.
    screen.press("kMuteAllSound");
    EXPECT_EQ(switches(), std::vector<bool>({true, true}));
}

TEST_F(QVSoundControllerTest, EachToggleSwitchesItsOwnSwitch) {
    start(false, false);
    screen.press("kMuteSoundEffects");
    EXPECT_EQ(switches(), std::vector<bool>({true, false}));
    screen.press("kMuteBackgroundMusic");
    EXPECT_EQ(switches(), std::vector<bool>({true, true}));
    EXPECT_EQ(screen.looks(), std::vector<bool>({true, true, true}));
    // Unmuting one switch also takes the muted look from mute-all, while the music button keeps
    // its own.
    screen.press("kMuteSoundEffects");
    EXPECT_EQ(switches(), std::vector<bool>({false, true}));
    EXPECT_EQ(screen.looks(), std::vector<bool>({false, false, true}));
}

TEST_F(QVSoundControllerTest, MutingEffectsSilencesThemAndDeletesTheFireAndForgetOnes) {
    start(false, false);
    QVSound owned(soundModel(1), QVSound::kWorldGroup);
    owned.play(true, false);
    QVSound::playAndForget(soundModel(2), QVSound::kInterfaceGroup, true);
    playMusic(3, true);

    screen.press("kMuteSoundEffects");
    // Three sounds were alive; the loop of model 2 is deleted, which leaves the owned effect, now
    // without an instance, and the music.
    ASSERT_EQ(QVSound::liveSounds().size(), 2u);
    EXPECT_EQ(QVSound::liveSounds()[0], &owned);
    EXPECT_FALSE(holdsInstance(owned.getAudioId()));
    EXPECT_TRUE(isMusicPlaying());
}

TEST_F(QVSoundControllerTest, UnmutingMusicReplaysTheTrackThatWasPlayingWithItsLoop) {
    start(false, false);
    for (bool loop : {false, true}) {
        playMusic(4, loop);
        screen.press("kMuteBackgroundMusic");
        EXPECT_FALSE(isMusicPlaying());
        EXPECT_EQ(currentMusicId(), 4u); // the sounds' record is not told

        screen.press("kMuteBackgroundMusic");
        EXPECT_TRUE(isMusicPlaying());
        // The replay takes the place of the earlier fire-and-forget sound, so one sound is alive
        // and not two.
        ASSERT_EQ(QVSound::liveSounds().size(), 1u);
        EXPECT_EQ(currentMusicId(), 4u);
        EXPECT_EQ(QVSound::currentMusic()->isLoop(), loop);
        // A remembered track comes before the screen's music, so the screen is not asked.
        EXPECT_EQ(screen.musicRequests, 0);
    }
}

TEST_F(QVSoundControllerTest, UnmutingMusicWithNothingRememberedPlaysTheScreensMusic) {
    // This stored model also has music; hearing track 5 and not 6 shows that the screen's own
    // music comes first.
    storeScreen(20, soundModel(6), false);
    screen.music = soundModel(5);
    start(false, true);
    screen.press("kMuteBackgroundMusic");
    EXPECT_EQ(screen.musicRequests, 1);
    EXPECT_EQ(currentMusicId(), 5u);
    EXPECT_TRUE(isMusicPlaying());
}

TEST_F(QVSoundControllerTest, WithoutScreenMusicTheFirstScreenModelWithMusicPlays) {
    // Screen 20 has no music and is passed over, and 21 comes before 22, so track 6 plays with the
    // loop setting of screen 21, which is off.
    storeScreen(20, nullptr, true);
    storeScreen(21, soundModel(6), false);
    storeScreen(22, soundModel(7), true);
    start(false, true);
    screen.press("kMuteBackgroundMusic");
    EXPECT_EQ(screen.musicRequests, 1);
    EXPECT_EQ(currentMusicId(), 6u);
    EXPECT_FALSE(QVSound::currentMusic()->isLoop());
    EXPECT_TRUE(isMusicPlaying());
}

TEST_F(QVSoundControllerTest, ARememberedTrackThatCannotPlayFallsBackToTheScreensMusic) {
    screen.music = soundModel(5);
    start(false, false);
    // Id 99 has no mounted file, so the engine plays nothing, and the mute and unmute below must
    // end with track 5.
    playMusic(kMissingSound, true);
    EXPECT_FALSE(isMusicPlaying());
    screen.press("kMuteBackgroundMusic");
    screen.press("kMuteBackgroundMusic");
    EXPECT_EQ(screen.musicRequests, 1);
    EXPECT_EQ(currentMusicId(), 5u);
}

TEST_F(QVSoundControllerTest, BeforeLoadingHasFinishedOnlyTheRememberedTrackReturns) {
    // The other tests create no delegate and get the fallback music. With one that has not
    // finished loading, neither the screen nor stored model 20 is used.
    QVPAppDelegate delegate;
    ASSERT_FALSE(delegate.isLoadingFinished());
    storeScreen(20, soundModel(6), true);
    screen.music = soundModel(5);
    start(false, true);
    screen.press("kMuteBackgroundMusic");
    EXPECT_FALSE(settings().muteBackgroundSound);
    EXPECT_EQ(screen.musicRequests, 0);
    EXPECT_FALSE(isMusicPlaying());

    // The music switch is off by now, so the first press mutes the running track 4 and the second
    // brings it back, even while loading.
    playMusic(4, true);
    screen.press("kMuteBackgroundMusic");
    screen.press("kMuteBackgroundMusic");
    EXPECT_EQ(currentMusicId(), 4u);
    EXPECT_TRUE(isMusicPlaying());
}

TEST_F(QVSoundControllerTest, MusicMutedWhileNothingPlaysRemembersNothing) {
    screen.music = soundModel(5);
    start(false, false);
    playMusic(4, true);
    // Track 4 is already stopped when the mute comes, so the unmute has nothing to replay and
    // turns to the screen's track 5.
    QVSound::currentMusic()->stop();
    screen.press("kMuteBackgroundMusic");
    screen.press("kMuteBackgroundMusic");
    EXPECT_EQ(currentMusicId(), 5u);
    EXPECT_THAT(QVSound::liveSounds(), ElementsAre(QVSound::currentMusic()));
}

} // namespace
