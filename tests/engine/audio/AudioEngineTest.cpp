/*
 * Plays the fixture's short tone through the audio engine and checks ids, looping, pausing,
 * volume, channels and failures. A sound ends on the audio thread, but its finish callback waits
 * until the main thread delivers it, through dispatchFinishCallbacks() or the director's frame.
 * That is why some tests use sleepFor(), which lets time pass without delivery, and others
 * frameUntil(), during which completions arrive. The test class records each callback in order, so
 * a test can tell which sounds completed, when and on which thread.
 */
#include "AudioFixture.h"

#include "CCDirector.h"

#include <gmock/gmock.h>

#include <thread>
#include <vector>

using cocos2d::experimental::AudioEngine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The thread is recorded to prove that the callback ran on the main thread and not on the audio
// thread.
struct Completion {
    int id;
    std::string path;
    std::thread::id thread;
};

class AudioEngineTest : public AudioFixture {
protected:
    // Plays the sound with a finish callback that records its calls.
    int playRecorded(bool loop = false, const std::string& path = beepPath()) {
        const int id = AudioEngine::play2d(path, loop);
        // Setting the callback after the start loses nothing, however short the sound, because
        // completions are delivered only later from this same thread.
        AudioEngine::setFinishCallback(id, [this](int audioId, const std::string& path) {
            completions.push_back({audioId, path, std::this_thread::get_id()});
        });
        return id;
    }
    std::vector<int> completedIds() const {
        std::vector<int> ids;
        for (const Completion& completion : completions)
            ids.push_back(completion.id);
        return ids;
    }

    std::vector<Completion> completions;
};

} // namespace

TEST_F(AudioEngineTest, CompletionArrivesOnlyThroughTheMainThreadDelivery) {
    const int id = playRecorded();
    ASSERT_GE(id, 0);
    sleepFor(0.6); // the tone has ended on the audio thread by now
    EXPECT_THAT(completions, IsEmpty());

    AudioEngine::dispatchFinishCallbacks();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].id, id);
    EXPECT_EQ(completions[0].path, beepPath());
    EXPECT_EQ(completions[0].thread, std::this_thread::get_id());

    // A completion is delivered once; a second pass finds nothing left.
    AudioEngine::dispatchFinishCallbacks();
    EXPECT_EQ(completions.size(), 1u);
    // An unknown id reads as volume 0, which a sound playing at the default volume would not.
    EXPECT_EQ(AudioEngine::getVolume(id), 0.0f); // the instance is gone
}

TEST_F(AudioEngineTest, TheDirectorsFrameDeliversCompletions) {
    const int id = playRecorded();
    ASSERT_GE(id, 0);
    sleepFor(0.6);
    EXPECT_THAT(completions, IsEmpty());

    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // One tick is enough to deliver, with no direct call to dispatchFinishCallbacks().
    director->tick(1.0f / 60);
    EXPECT_THAT(completedIds(), ElementsAre(id));
    EXPECT_EQ(completions[0].thread, std::this_thread::get_id());
    director->purgeDirector();
}

TEST_F(AudioEngineTest, InstanceIdsIncrease) {
    const int first = AudioEngine::play2d(beepPath());
    const int second = AudioEngine::play2d(beepPath());
    AudioEngine::stopAll();
    // Ids are not reused, even when no instance is left, so an old id can never refer to a newer
    // sound.
    const int third = AudioEngine::play2d(beepPath());
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);
}

TEST_F(AudioEngineTest, StoppedInstancesNeverComplete) {
    const int playing = playRecorded();
    AudioEngine::stop(playing);

    const int ended = playRecorded();
    sleepFor(0.6); // ended on the audio thread, not yet delivered
    // The sound is over but its completion is still waiting, and stop() must discard that too.
    AudioEngine::stop(ended);

    playRecorded();
    playRecorded(true);
    AudioEngine::stopAll();

    // Leaves time for any completion that was wrongly kept to arrive.
    frameFor(0.6);
    EXPECT_THAT(completions, IsEmpty());
    EXPECT_FALSE(AudioEngine::isLoop(playing));
}

TEST_F(AudioEngineTest, LoopEndsAfterTheCurrentPassOnceTurnedOff) {
    const int id = playRecorded(true);
    EXPECT_TRUE(AudioEngine::isLoop(id));
    frameFor(0.7); // several passes of the 0.2 s tone
    EXPECT_THAT(completions, IsEmpty());

    // Turning the loop off does not cut the sound: the current pass plays out and then completes
    // like a normal one.
    AudioEngine::setLoop(id, false);
    EXPECT_FALSE(AudioEngine::isLoop(id));
    EXPECT_TRUE(frameUntil([&] { return !completions.empty(); }));
    EXPECT_THAT(completedIds(), ElementsAre(id));
}

TEST_F(AudioEngineTest, PausedInstanceCompletesOnlyAfterResume) {
    const int paused = playRecorded();
    const int pausedWithAll = playRecorded();
    AudioEngine::pause(paused);
    // One instance is now paused both by itself and with all the others, the second only with the
    // others.
    AudioEngine::pauseAll();
    frameFor(0.6);
    EXPECT_THAT(completions, IsEmpty());

    // Resuming a single instance works even after pauseAll() and leaves the other paused, so
    // exactly one completion arrives.
    AudioEngine::resume(paused);
    EXPECT_TRUE(frameUntil([&] { return completions.size() == 1; }));
    AudioEngine::resumeAll();
    EXPECT_TRUE(frameUntil([&] { return completions.size() == 2; }));
    EXPECT_THAT(completedIds(), ElementsAre(paused, pausedWithAll));
}

TEST_F(AudioEngineTest, VolumeIsKeptPerInstanceWithinZeroToOne) {
    const int id = AudioEngine::play2d(beepPath(), true, 0.5f);
    EXPECT_EQ(AudioEngine::getVolume(id), 0.5f);
    AudioEngine::setVolume(id, 0.25f);
    EXPECT_EQ(AudioEngine::getVolume(id), 0.25f);
    // Values out of range are clamped and not ignored: the volume moves from 0.25 to 1, and then
    // to 0.
    AudioEngine::setVolume(id, 3.0f);
    EXPECT_EQ(AudioEngine::getVolume(id), 1.0f);
    AudioEngine::setVolume(id, -1.0f);
    EXPECT_EQ(AudioEngine::getVolume(id), 0.0f);
    EXPECT_EQ(AudioEngine::getVolume(id + 100), 0.0f);
}

TEST_F(AudioEngineTest, UnplayableFilesGiveInvalidId) {
    // The junk file starts like an MP3 tag but holds no sound. Its length of 10 is given
    // explicitly because the text contains zero bytes, at which a plain C string would end.
    const std::string cases[] = {
        dataPath("audio/missing.mp3"),
        writeFile("empty.mp3", ""),
        writeFile("text.mp3", "this is not a sound"),
        writeFile("junk.mp3", std::string("ID3\x03\x00\x00\x00\x00\x00\x10", 10) + std::string(64, '\xff')),
        "",
    };
    for (const std::string& path : cases)
        EXPECT_EQ(AudioEngine::play2d(path), AudioEngine::INVALID_AUDIO_ID) << path;
    // The failures must not keep a good file from playing afterwards.
    EXPECT_GE(AudioEngine::play2d(beepPath()), 0);
}

TEST_F(AudioEngineTest, TruncatedFileDoesNotCrash) {
    const std::string whole = fileContent(beepPath());
    for (size_t length : {size_t(4), size_t(200), whole.size() / 2}) {
        const int id =
            AudioEngine::play2d(writeFile("cut" + std::to_string(length) + ".mp3", whole.substr(0, length)));
        // Whether a cut file still plays is left open; a valid id and the invalid one both pass.
        EXPECT_GE(id, AudioEngine::INVALID_AUDIO_ID);
    }
    // Keeps running for a while, so that playback can reach the point where the data breaks off.
    frameFor(0.3);
}

TEST_F(AudioEngineTest, SoundInTheMountedPackagePlays) {
    const int id = playRecorded(false, mountBeepInPackage());
    ASSERT_GE(id, 0);
    ASSERT_TRUE(frameUntil([&] { return !completions.empty(); }));
    EXPECT_EQ(completions[0].path, "data/sounds/beep.mp3");
}

TEST_F(AudioEngineTest, NoFreeChannelGivesInvalidIdUntilOneIsFreed) {
    std::vector<int> ids;
    // The sounds loop so that none of them ends by itself and frees its channel during the test.
    for (int i = 0; i < 32; ++i)
        ids.push_back(AudioEngine::play2d(beepPath(), true));
    for (int id : ids)
        EXPECT_GE(id, 0);
    EXPECT_EQ(AudioEngine::play2d(beepPath(), true), AudioEngine::INVALID_AUDIO_ID);
    // Stopping frees the channel at once, without a delivery pass in between.
    AudioEngine::stop(ids[5]);
    EXPECT_GE(AudioEngine::play2d(beepPath(), true), 0);
}

TEST_F(AudioEngineTest, WithoutAudioDevicePlayFailsCleanly) {
    {
        ScopedEnvironment noDriver("SDL_AUDIODRIVER", std::string("no-such-driver"));
        const int id = AudioEngine::play2d(beepPath());
        EXPECT_EQ(id, AudioEngine::INVALID_AUDIO_ID);
        // With no device and an invalid id, each of these calls has to do nothing and return.
        AudioEngine::stop(id);
        AudioEngine::pauseAll();
        AudioEngine::resumeAll();
        AudioEngine::stopAll();
        AudioEngine::dispatchFinishCallbacks();
    }
    AudioEngine::end(); // the next play tries the device again
    EXPECT_GE(AudioEngine::play2d(beepPath()), 0);
}
