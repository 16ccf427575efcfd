/*
 * Plays sounds through two players, AudioEngine for effects and SimpleAudioEngine for the single
 * music track, and keeps a state for each object. The constructor lists an object in sounds and
 * the destructor takes it out, which lets group operations find it. An id in mAudioId selects the
 * effect player, while -1 on a sound that is not stopped means the music track. Both stop and an
 * effect's completion finish in ended, which may delete the object, so nothing may touch the
 * object after that call.
 */
#include "player/QVSound.h"

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "model/game/QVModelSound.h"
#include "player/QVPSettingsController.h"

#include <algorithm>

using cocos2d::experimental::AudioEngine;
using CocosDenshion::SimpleAudioEngine;

namespace {
std::vector<QVSound*> sounds;
// Set by startMusic and cleared by stop, which the destructor also calls, so it does not outlive
// its sound.
QVSound* playingMusic = nullptr;

bool isLive(const QVSound* sound) {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

// Drops the instance's completion first, so that nothing reaches its owner.
void stopInstance(int audioId) {
    AudioEngine::setFinishCallback(audioId, nullptr);
    AudioEngine::stop(audioId);
}
} // namespace

QVSound::QVSound(std::shared_ptr<QVBaseModelSound> model, int group)
    : mModel(std::move(model)), mGroup(group) {
    sounds.push_back(this);
}

QVSound::~QVSound() {
    // Cleared so that stop does not delete the object a second time. A playing sound reports its
    // end through stop; for an already stopped one stop returns at once and the report is made
    // here, so deletion tells the callback once.
    mAutoDelete = false;
    const bool wasStopped = mState == kStopped;
    stop();
    if (wasStopped) tellFinished();
    sounds.erase(std::find(sounds.begin(), sounds.end(), this));
}

void QVSound::playAndForget(std::shared_ptr<QVBaseModelSound> model, int group, bool loop, bool music) {
    QVSound* sound = new QVSound(std::move(model), group);
    sound->mAutoDelete = true;
    sound->play(loop, music);
}

void QVSound::play(bool loop, bool music) {
    if (!mModel || isMuted(music)) {
        deleteIfStoppedAutoDelete();
        return;
    }
    // Stopping inside play must not delete the object.
    const bool autoDelete = mAutoDelete;
    mAutoDelete = false;
    int olderInstance = -1;
    // Replaced music goes through stop, which tells the finish callback. A replaced effect is
    // stopped only after the new one was started, and through stopInstance, so the callback is not
    // told.
    if (playingMusic == this) {
        stop();
    } else if (mState != kStopped) {
        olderInstance = mAudioId;
    }
    if (music) {
        startMusic(loop);
    } else {
        startEffect(loop);
    }
    if (olderInstance != -1) stopInstance(olderInstance);
    mAutoDelete = autoDelete;
    deleteIfStoppedAutoDelete();
}

bool QVSound::isMuted(bool music) const {
    const QVPSettingsController* settings = QVPSettingsController::shared();
    return music ? settings->muteBackgroundSound : settings->muteEffectsSound;
}

void QVSound::startMusic(bool loop) {
    // The old music must stop before the new file starts: both use the one track, and a later stop
    // would silence the new music.
    if (playingMusic && playingMusic != this) playingMusic->stop();
    SimpleAudioEngine::sharedEngine()->playBackgroundMusic(mModel->soundPath(), loop);
    mAudioId = -1;
    mState = kPlaying;
    playingMusic = this;
    mLoop = loop;
}

// An effect the player cannot start leaves the object stopped: no completion
// would ever come for it.
void QVSound::startEffect(bool loop) {
    mAudioId = AudioEngine::play2d(mModel->soundPath(), loop, 1.0f, nullptr);
    mState = mAudioId == AudioEngine::INVALID_AUDIO_ID ? kStopped : kPlaying;
    if (mState == kPlaying && !loop) listenForFinish();
}

void QVSound::listenForFinish() {
    AudioEngine::setFinishCallback(
        mAudioId, [this](int audioId, const std::string& path) { onFinished(audioId, path); });
}

void QVSound::deleteIfStoppedAutoDelete() {
    if (mAutoDelete && mState == kStopped) delete this;
}

void QVSound::stop() {
    if (mState == kStopped) return;
    const bool autoDelete = mAutoDelete;
    mAutoDelete = false;
    if (mAudioId != -1) {
        stopInstance(mAudioId);
    } else if (playingMusic == this) {
        SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(true);
        playingMusic = nullptr;
        mLoop = false;
    }
    mAudioId = -1;
    // The state is settled before ended: a destructor run from there sees kStopped and tells the
    // callback once.
    mState = kStopped;
    ended(autoDelete);
}

void QVSound::ended(bool autoDelete) {
    if (autoDelete)
        delete this;
    else
        tellFinished();
}

// A copy runs: the callback may replace itself.
void QVSound::tellFinished() {
    if (!mFinishCallback) return;
    const std::function<void()> callback = mFinishCallback;
    callback();
}

void QVSound::endLoop() {
    if (mAudioId == -1 || !AudioEngine::isLoop(mAudioId)) return;
    // startEffect gives a looping effect no listener, so one is set before the loop is cleared;
    // without it the sound would stay kPlaying after its last pass.
    listenForFinish();
    AudioEngine::setLoop(mAudioId, false);
}

void QVSound::setVolume(float volume) {
    if (mState == kStopped) return;
    if (mAudioId != -1) {
        AudioEngine::setVolume(mAudioId, volume);
    } else if (playingMusic == this) {
        SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(volume);
    }
}

float QVSound::getVolume() const {
    if (mState == kStopped) return 0.0f;
    if (mAudioId != -1) return AudioEngine::getVolume(mAudioId);
    if (playingMusic == this) return SimpleAudioEngine::sharedEngine()->getBackgroundMusicVolume();
    return 0.0f;
}

bool QVSound::isLoop() const {
    return mAudioId != -1 ? AudioEngine::isLoop(mAudioId) : mLoop;
}

void QVSound::onFinished(int audioId, const std::string&) {
    // After a replay has moved the sound from instance 7 to 9, a late completion of 7 changes
    // nothing.
    if (audioId == -1 || audioId != mAudioId) return;
    mAudioId = -1;
    mState = kStopped;
    ended(mAutoDelete);
}

// Walks a copy: an action may delete sounds, and those are skipped.
template <typename Action> void QVSound::forEachInGroup(int group, Action action) {
    const std::vector<QVSound*> snapshot = sounds;
    for (QVSound* sound : snapshot) {
        // isLive is tested first, so a deleted sound's mGroup is not read. Group 0 takes every
        // live sound, group 1 only those made with 1.
        if (isLive(sound) && (group == kAllGroups || sound->mGroup == group)) action(sound);
    }
}

void QVSound::switchPause(int group, State from, State to, void (*effect)(int),
                          void (SimpleAudioEngine::*music)()) {
    forEachInGroup(group, [=](QVSound* sound) {
        // Stopped sounds match neither direction, so resuming cannot mark them as playing.
        if (sound->mState != from) return;
        if (sound->mAudioId != -1) {
            effect(sound->mAudioId);
        } else if (playingMusic == sound) {
            (SimpleAudioEngine::sharedEngine()->*music)();
        }
        sound->mState = to;
    });
}

void QVSound::pauseAll(int group) {
    switchPause(group, kPlaying, kPaused, &AudioEngine::pause, &SimpleAudioEngine::pauseBackgroundMusic);
}

void QVSound::resumeAll(int group) {
    switchPause(group, kPaused, kPlaying, &AudioEngine::resume, &SimpleAudioEngine::resumeBackgroundMusic);
}

void QVSound::stopAll(int group) {
    forEachInGroup(group, [](QVSound* sound) { sound->stop(); });
}

void QVSound::silenceEffects() {
    AudioEngine::stopAll();
    forEachInGroup(kAllGroups, [](QVSound* sound) {
        // Music has -1 here and is passed over. The delete runs the destructor, so the finish
        // callback is still told.
        if (sound->mAudioId != -1 && sound->mAutoDelete) delete sound;
    });
}

const std::vector<QVSound*>& QVSound::liveSounds() {
    return sounds;
}

QVSound* QVSound::currentMusic() {
    return playingMusic;
}
