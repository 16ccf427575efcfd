/*
 * Exercises background music from start to stop: pausing, keeping or dropping the loaded track,
 * files in a package, volume, and a device that will not open. Each test acts on the shared engine
 * and reads the outcome back from it. The fixture closes the music and the effects player after
 * each test, so the engine is fetched again for the next one.
 */
#include "AudioFixture.h"

#include <cstdio>

using CocosDenshion::SimpleAudioEngine;

namespace {

class SimpleAudioEngineTest : public AudioFixture {
protected:
    // The base class is constructed first, so SDL_AUDIODRIVER already names the dummy output when
    // the engine is fetched.
    SimpleAudioEngine* music = SimpleAudioEngine::sharedEngine();
};

} // namespace

TEST_F(SimpleAudioEngineTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
    // The loop matters, as the 0.2 s tone could otherwise end by itself between two checks.
    music->playBackgroundMusic(beepPath(), true);
    EXPECT_TRUE(music->isBackgroundMusicPlaying());
    music->pauseBackgroundMusic();
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
    music->resumeBackgroundMusic();
    EXPECT_TRUE(music->isBackgroundMusicPlaying());
    music->stopBackgroundMusic(true);
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
    // Resuming continues paused music only; it must not bring back a stopped track.
    music->resumeBackgroundMusic();
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, StopWithoutReleaseKeepsTheTrackLoaded) {
    const std::string path = writeFile("music-copy.mp3", fileContent(beepPath())); // to be deleted
    music->playBackgroundMusic(path, true);
    music->stopBackgroundMusic(false);
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
    // With the file deleted, the next play can succeed only from what the engine kept.
    std::remove(path.c_str());

    music->playBackgroundMusic(path, true); // plays the kept track
    EXPECT_TRUE(music->isBackgroundMusicPlaying());

    music->stopBackgroundMusic(true);
    music->playBackgroundMusic(path, true); // the file is gone now
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, TrackInTheMountedPackagePlays) {
    music->playBackgroundMusic(mountBeepInPackage(), true);
    EXPECT_TRUE(music->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, TrackWithoutLoopStopsAtItsEnd) {
    music->playBackgroundMusic(beepPath(), false);
    // frameUntil gives up after 3 s by default, which leaves ample time for the 0.2 s tone.
    EXPECT_TRUE(frameUntil([&] { return !music->isBackgroundMusicPlaying(); }));
}

TEST_F(SimpleAudioEngineTest, NewTrackReplacesTheOldOneAndABadOneLeavesSilence) {
    const std::string text = writeFile("music-text.mp3", "not music");
    music->playBackgroundMusic(beepPath(), true);
    // The file cannot be decoded, yet the looping track before it must still end.
    music->playBackgroundMusic(text, true);
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
    music->playBackgroundMusic(beepPath(), true);
    EXPECT_TRUE(music->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, VolumeIsKeptWithinZeroToOne) {
    EXPECT_EQ(music->getBackgroundMusicVolume(), 1.0f);
    music->setBackgroundMusicVolume(0.25f); // before the device opens
    music->playBackgroundMusic(beepPath(), true);
    EXPECT_EQ(music->getBackgroundMusicVolume(), 0.25f);
    // A value above the range is cut to 1, not refused, so the earlier 0.25 does not stay.
    music->setBackgroundMusicVolume(7.0f);
    EXPECT_EQ(music->getBackgroundMusicVolume(), 1.0f);
}

TEST_F(SimpleAudioEngineTest, WithoutAudioDeviceNothingPlays) {
    // Replaces the fixture's dummy driver, so no device opens; the calls below must then do
    // nothing.
    ScopedEnvironment noDriver("SDL_AUDIODRIVER", std::string("no-such-driver"));
    music->playBackgroundMusic(beepPath(), true);
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
    music->pauseBackgroundMusic();
    music->resumeBackgroundMusic();
    music->stopBackgroundMusic(true);
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, MusicAndEffectsShareTheDevice) {
    music->playBackgroundMusic(beepPath(), true);
    const int effect = cocos2d::experimental::AudioEngine::play2d(beepPath(), true);
    EXPECT_GE(effect, 0);
    cocos2d::experimental::AudioEngine::end(); // the music keeps the device
    EXPECT_TRUE(music->isBackgroundMusicPlaying());
    EXPECT_GE(cocos2d::experimental::AudioEngine::play2d(beepPath()), 0);
}
