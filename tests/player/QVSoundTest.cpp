/*
 * Exercises sounds as effects and as the single background track, through groups, mute switches,
 * self-deletion and the finish callback. A sound on the stack belongs to its test and stays in the
 * static list of live sounds until its scope ends, while one started by playAndForget deletes
 * itself when it ends or is stopped. The tests read that list, the current music and the sound
 * states after each step. The end of an effect is delivered by the director's frame, so a test
 * that waits for one has to run frames.
 */
#include "QVSoundFixture.h"

#include "CCDirector.h"

#include <gmock/gmock.h>

#include <functional>

using cocos2d::experimental::AudioEngine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using QVSoundTest = QVSoundFixture;

TEST_F(QVSoundTest, AnObjectPlaysOneEffectInstanceAtATime) {
    QVSound sound(soundModel(1), QVSound::kInterfaceGroup);
    sound.play(false, false);
    const int first = sound.getAudioId();
    sound.play(false, false);
    const int second = sound.getAudioId();

    ASSERT_GE(first, 0);
    // A larger id shows that the second play took a new instance; the first one must be gone, or
    // both would be heard together.
    EXPECT_GT(second, first);
    EXPECT_FALSE(holdsInstance(first));
    EXPECT_TRUE(holdsInstance(second));
    EXPECT_EQ(sound.getState(), QVSound::kPlaying);
    EXPECT_THAT(QVSound::liveSounds(), ElementsAre(&sound));
}

TEST_F(QVSoundTest, ASecondMusicStopsTheFirstAndDeletesItWhenItIsFireAndForget) {
    QVSound::playAndForget(soundModel(1), QVSound::kInterfaceGroup, true, true);
    ASSERT_EQ(QVSound::liveSounds().size(), 1u);
    EXPECT_EQ(QVSound::currentMusic(), QVSound::liveSounds()[0]);
    EXPECT_TRUE(QVSound::currentMusic()->isLoop());
    EXPECT_TRUE(isMusicPlaying());

    QVSound second(soundModel(2), QVSound::kInterfaceGroup);
    second.play(false, true);
    EXPECT_EQ(QVSound::currentMusic(), &second);
    // Starting the second track stopped the looping first one, which deleted itself. A pointer to
    // it kept from above would dangle here.
    EXPECT_THAT(QVSound::liveSounds(), ElementsAre(&second));
    // Music runs on the engine's background track and takes no effect instance, so the id stays at
    // -1.
    EXPECT_EQ(second.getAudioId(), -1);
    EXPECT_FALSE(second.isLoop());

    second.stop();
    EXPECT_EQ(QVSound::currentMusic(), nullptr);
    EXPECT_FALSE(isMusicPlaying());
}

TEST_F(QVSoundTest, AMutedSoundDoesNotStartAndAMutedFireAndForgetSoundIsGoneAtOnce) {
    QVSound music(soundModel(1), QVSound::kInterfaceGroup);
    music.play(true, true);
    // Turning the switch on here leaves the running music current. It refuses the new start below,
    // so the other sound does not take its place.
    settings().muteBackgroundSound = true;
    QVSound other(soundModel(2), QVSound::kInterfaceGroup);
    other.play(true, true);
    EXPECT_EQ(QVSound::currentMusic(), &music);
    EXPECT_EQ(other.getState(), QVSound::kStopped);

    settings().muteEffectsSound = true;
    other.play(false, false);
    EXPECT_EQ(other.getAudioId(), -1);
    EXPECT_EQ(other.getState(), QVSound::kStopped);

    // The first call is refused by the music switch and the second by the effects switch. Neither
    // leaves an object behind or displaces the current music.
    QVSound::playAndForget(soundModel(3), QVSound::kInterfaceGroup, false, true);
    QVSound::playAndForget(soundModel(3), QVSound::kInterfaceGroup, false, false);
    EXPECT_THAT(QVSound::liveSounds(), ElementsAre(&music, &other));
    EXPECT_EQ(QVSound::currentMusic(), &music);
}

TEST_F(QVSoundTest, AThousandMutedClicksLeaveNoSoundAlive) {
    settings().muteEffectsSound = true;
    // A refused start gets no completion that could delete the sound later, so it has to be
    // deleted at once, or 1000 clicks would leave 1000 objects.
    for (int click = 0; click < 1000; ++click)
        QVSound::playAndForget(soundModel(1), QVSound::kInterfaceGroup);
    EXPECT_THAT(QVSound::liveSounds(), IsEmpty());
}

TEST_F(QVSoundTest, AnEffectThePlayerCannotStartLeavesTheObjectStopped) {
    QVSound missing(soundModel(kMissingSound), QVSound::kWorldGroup);
    missing.play(false, false);
    EXPECT_EQ(missing.getAudioId(), -1);
    EXPECT_EQ(missing.getState(), QVSound::kStopped);

    QVSound::playAndForget(soundModel(kMissingSound), QVSound::kWorldGroup);
    // A null model is accepted like a missing file: nothing plays and nothing stays alive. The
    // sound still listed is the one this test owns.
    QVSound::playAndForget(nullptr, QVSound::kWorldGroup);
    EXPECT_THAT(QVSound::liveSounds(), ElementsAre(&missing));
}

TEST_F(QVSoundTest, TheDirectorsFrameDeliversTheCompletionThatDeletesAFireAndForgetSound) {
    QVSound::playAndForget(soundModel(1), QVSound::kInterfaceGroup);
    ASSERT_EQ(QVSound::liveSounds().size(), 1u);
    // Sleeping runs no frames, so the sound stays listed although its tone is over; the tick below
    // delivers the completion and with it the deletion.
    sleepFor(0.6); // the tone has ended on the audio thread
    EXPECT_EQ(QVSound::liveSounds().size(), 1u);

    cocos2d::CCDirector::sharedDirector()->tick(1.0f / 60);
    EXPECT_THAT(QVSound::liveSounds(), IsEmpty());
}

TEST_F(QVSoundTest, AnOwnedEffectIsStoppedWhenItFinishes) {
    QVSound sound(soundModel(1), QVSound::kWorldGroup);
    sound.play(false, false);
    const int id = sound.getAudioId();
    // A completion that carries another instance's id must be ignored, otherwise a late one from
    // an earlier play could stop the current instance.
    sound.onFinished(id + 1, "");
    EXPECT_EQ(sound.getState(), QVSound::kPlaying);

    EXPECT_TRUE(frameUntil([&] { return sound.getState() == QVSound::kStopped; }));
    EXPECT_EQ(sound.getAudioId(), -1);
}

TEST_F(QVSoundTest, AnEndedLoopStopsAfterItsPassAndAFireAndForgetOneIsDeleted) {
    QVSound owned(soundModel(1), QVSound::kWorldGroup);
    owned.play(true, false);
    QVSound::playAndForget(soundModel(2), QVSound::kWorldGroup, true);
    ASSERT_EQ(QVSound::liveSounds().size(), 2u);
    // The list keeps the order of creation, so index 1 is the fire-and-forget loop. The pointer
    // dangles once that sound finishes, so it is not used after endLoop.
    QVSound* forgotten = QVSound::liveSounds()[1];
    EXPECT_TRUE(owned.isLoop());
    frameFor(0.5); // a looping effect does not stop by itself
    EXPECT_EQ(owned.getState(), QVSound::kPlaying);

    // Ending the loop does not cut the sound off: it plays its current pass to the end and then
    // finishes like an effect that never looped.
    owned.endLoop();
    forgotten->endLoop();
    EXPECT_FALSE(owned.isLoop());
    // A size of 1 means the fire-and-forget sound is gone; the owned one stays listed even after
    // it has stopped.
    EXPECT_TRUE(frameUntil([&] { return QVSound::liveSounds().size() == 1; }));
    EXPECT_TRUE(frameUntil([&] { return owned.getState() == QVSound::kStopped; }));
}

TEST_F(QVSoundTest, GroupOperationsTakeOneGroupOrAll) {
    QVSound interfaceMusic(soundModel(1), QVSound::kInterfaceGroup);
    QVSound interfaceEffect(soundModel(2), QVSound::kInterfaceGroup);
    QVSound worldEffect(soundModel(3), QVSound::kWorldGroup);
    // All three loop, so none can end by itself while the states are compared.
    interfaceMusic.play(true, true);
    interfaceEffect.play(true, false);
    worldEffect.play(true, false);
    const auto states = [&] {
        return std::vector<int>{interfaceMusic.getState(), interfaceEffect.getState(),
                                worldEffect.getState()};
    };

    QVSound::pauseAll(QVSound::kWorldGroup);
    EXPECT_THAT(states(), ElementsAre(QVSound::kPlaying, QVSound::kPlaying, QVSound::kPaused));
    EXPECT_TRUE(isMusicPlaying());
    // The world effect is already paused here and must simply stay so when all groups are paused.
    QVSound::pauseAll(QVSound::kAllGroups);
    EXPECT_THAT(states(), ElementsAre(QVSound::kPaused, QVSound::kPaused, QVSound::kPaused));
    EXPECT_FALSE(isMusicPlaying());
    QVSound::resumeAll(QVSound::kWorldGroup);
    EXPECT_THAT(states(), ElementsAre(QVSound::kPaused, QVSound::kPaused, QVSound::kPlaying));
    QVSound::stopAll(QVSound::kWorldGroup);
    // Resuming all groups wakes the two paused interface sounds but does not revive the world
    // effect stopped just before.
    QVSound::resumeAll(QVSound::kAllGroups);
    EXPECT_THAT(states(), ElementsAre(QVSound::kPlaying, QVSound::kPlaying, QVSound::kStopped));
    EXPECT_TRUE(isMusicPlaying());
}

TEST_F(QVSoundTest, StoppingAGroupDeletesItsFireAndForgetSounds) {
    QVSound kept(soundModel(1), QVSound::kWorldGroup);
    kept.play(true, false);
    // The two groups alternate in the list, so stopping one of them deletes entries from between
    // others that must stay.
    for (int i = 0; i < 10; ++i) {
        QVSound::playAndForget(soundModel(2), QVSound::kWorldGroup, true);
        QVSound::playAndForget(soundModel(3), QVSound::kInterfaceGroup, true);
    }
    QVSound::playAndForget(soundModel(4), QVSound::kWorldGroup, true, true);
    // One owned sound, ten pairs of loops and one music track make 1 + 20 + 1 = 22.
    ASSERT_EQ(QVSound::liveSounds().size(), 22u);

    QVSound::stopAll(QVSound::kWorldGroup);
    // The ten world loops and the world music are deleted, which leaves the ten interface loops
    // and the owned sound, stopped but still listed: 22 - 11 = 11.
    ASSERT_EQ(QVSound::liveSounds().size(), 11u);
    EXPECT_EQ(QVSound::liveSounds()[0], &kept);
    EXPECT_EQ(kept.getState(), QVSound::kStopped);
    EXPECT_EQ(QVSound::currentMusic(), nullptr);
    EXPECT_FALSE(isMusicPlaying());
}

TEST_F(QVSoundTest, SilencingEffectsDeletesFireAndForgetEffectsAndLeavesTheRestAsTheyWere) {
    QVSound owned(soundModel(1), QVSound::kWorldGroup);
    owned.play(true, false);
    const int ownedInstance = owned.getAudioId();
    QVSound::playAndForget(soundModel(2), QVSound::kWorldGroup, true);
    QVSound::playAndForget(soundModel(3), QVSound::kInterfaceGroup);
    QVSound::playAndForget(soundModel(4), QVSound::kInterfaceGroup, true, true);
    ASSERT_EQ(QVSound::liveSounds().size(), 4u);
    // The music was created fourth, so it is at index 3. The pointer stays good because silencing
    // the effects spares the music.
    QVSound* music = QVSound::liveSounds()[3];

    QVSound::silenceEffects();
    EXPECT_THAT(QVSound::liveSounds(), ElementsAre(&owned, music));
    EXPECT_FALSE(holdsInstance(ownedInstance));
    // Silencing takes the instance away without changing the state, so kPlaying does not prove
    // here that the sound can be heard.
    EXPECT_EQ(owned.getState(), QVSound::kPlaying);
    EXPECT_TRUE(isMusicPlaying());

    owned.play(false, false); // played again, it takes a new instance
    EXPECT_TRUE(holdsInstance(owned.getAudioId()));
}

TEST_F(QVSoundTest, VolumeAndLoopFollowTheEffectInstanceOrTheMusic) {
    QVSound effect(soundModel(1), QVSound::kWorldGroup);
    // Without an instance there is nothing to take the volume, so the value is lost and the getter
    // gives 0.
    effect.setVolume(0.5f);
    EXPECT_EQ(effect.getVolume(), 0.0f);
    EXPECT_FALSE(effect.isLoop());
    effect.play(true, false);
    effect.setVolume(0.5f);
    // 0.5 and 0.25 have exact float values, so they can be compared for equality.
    EXPECT_EQ(effect.getVolume(), 0.5f);
    EXPECT_TRUE(effect.isLoop());

    QVSound music(soundModel(2), QVSound::kInterfaceGroup);
    music.play(true, true);
    music.setVolume(0.25f);
    EXPECT_EQ(music.getVolume(), 0.25f);
    EXPECT_TRUE(music.isLoop());
    music.stop();
    // Once stopped, the sound is no longer the current music, so volume and loop read as 0 and
    // false.
    EXPECT_EQ(music.getVolume(), 0.0f);
    EXPECT_FALSE(music.isLoop());
}

TEST_F(QVSoundTest, DeletingTheCurrentMusicStopsTheTrack) {
    {
        // The inner scope makes the destructor run before the checks. It must stop the track and
        // clear the current music, which would otherwise point to a dead object.
        QVSound music(soundModel(1), QVSound::kInterfaceGroup);
        music.play(true, true);
        EXPECT_TRUE(isMusicPlaying());
    }
    EXPECT_EQ(QVSound::currentMusic(), nullptr);
    EXPECT_FALSE(isMusicPlaying());
}

TEST_F(QVSoundTest, AnEffectPlayedOnTheCurrentMusicObjectStopsTheTrack) {
    QVSound sound(soundModel(1), QVSound::kInterfaceGroup);
    sound.play(true, true);
    // One object is either the music or an effect: it gives up the track before it goes on with an
    // effect instance.
    sound.play(false, false);
    EXPECT_EQ(QVSound::currentMusic(), nullptr);
    EXPECT_FALSE(isMusicPlaying());
    EXPECT_TRUE(holdsInstance(sound.getAudioId()));
}

} // namespace

namespace {

TEST_F(QVSoundTest, TheFinishCallbackHearsOnceOfEveryWayASelfDeletingSoundEndsOrGoes) {
    // How the effect ends or goes; a muted start needs no call.
    struct Ending {
        const char* what;
        bool muted;
        std::function<void(QVSound*)> end;
    };
    // Each function returns with the sound already deleted, so its pointer must not be used
    // afterwards. The last row has none, because play itself deletes the sound under mute.
    const Ending endings[] = {
        {"its effect finishes", false, [](QVSound*) { EXPECT_TRUE(frameUntil([] { return QVSound::liveSounds().empty(); })); }},
        {"it is stopped", false, [](QVSound* sound) { sound->stop(); }},
        {"its group is stopped", false, [](QVSound*) { QVSound::stopAll(QVSound::kWorldGroup); }},
        {"effects are silenced", false, [](QVSound*) { QVSound::silenceEffects(); }},
        {"it is deleted", false, [](QVSound* sound) { delete sound; }},
        {"a start refused under mute deletes it", true, nullptr},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        settings().muteEffectsSound = ending.muted;
        // The callback holds a reference to this counter, so the counter has to outlive the sound.
        int told = 0;
        auto* sound = new QVSound(soundModel(1), QVSound::kWorldGroup);
        sound->setAutoDelete(true);
        // The callback must be set before play, since a muted start deletes the sound before play
        // returns. That is why the sound is built by hand here and not by playAndForget.
        sound->setFinishCallback([&told] { ++told; });
        sound->play(false, false);
        if (!ending.muted) {
            EXPECT_EQ(told, 0) << "still playing";
            ending.end(sound);
        }
        // A stop that leads to deletion passes two points where the callback could be called, yet
        // it must count once and not twice.
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(QVSound::liveSounds().empty());
    }
}

TEST_F(QVSoundTest, AReplacedOrClearedFinishCallbackIsNotCalled) {
    int first = 0;
    int second = 0;
    {
        QVSound sound(soundModel(1), QVSound::kWorldGroup);
        sound.setFinishCallback([&first] { ++first; });
        // The sound holds one callback, so this call replaces the first one, which must stay at 0.
        sound.setFinishCallback([&second] { ++second; });
        sound.play(false, false);
        sound.stop();
        EXPECT_EQ(second, 1) << "an owned sound tells its stop";
        // Cleared before the destructor runs at the end of the scope, so the count of the second
        // callback has to stay at 1.
        sound.setFinishCallback(nullptr);
    }
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

} // namespace
