#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QVBaseModelSound;
namespace CocosDenshion {
class SimpleAudioEngine;
}

// One sound model played either as a short effect on the engine's effect
// player or as the single background-music track. Every sound alive is in
// liveSounds, so the sounds of a group can be paused, resumed or stopped
// together. The saved progress's mute switches are honoured when a sound
// starts. Main thread only.
class QVSound {
public:
    enum State { kStopped = 0, kPlaying = 1, kPaused = 2 };
    // Sound groups: interface sounds and world objects' sounds. Group
    // operations given kAllGroups act on every group.
    static constexpr int kAllGroups = 0;
    static constexpr int kInterfaceGroup = 0;
    static constexpr int kWorldGroup = 1;

    QVSound(std::shared_ptr<QVBaseModelSound> model, int group);
    ~QVSound();
    QVSound(const QVSound&) = delete;
    QVSound& operator=(const QVSound&) = delete;

    // A fire-and-forget sound: made with autoDelete and played at once. It
    // deletes itself when it stops, when its effect finishes, or when play
    // returns without starting it, so the caller keeps no pointer.
    static void playAndForget(std::shared_ptr<QVBaseModelSound> model, int group, bool loop = false,
                              bool music = false);

    // Starts the model's file; does nothing while the matching mute switch is
    // set. An object plays at most one effect instance at a time. With
    // autoDelete set, the object may be gone when this returns.
    void play(bool loop, bool music);
    // With autoDelete set, the object is gone when this returns.
    void stop();
    // A looping effect plays its current pass to the end, then stops.
    void endLoop();
    void setVolume(float volume);
    float getVolume() const;
    bool isLoop() const;
    // The effect player's completion of an instance; only the object's own
    // instance counts.
    void onFinished(int audioId, const std::string& filePath);
    // Replaces the call made whenever the sound ends or goes: its effect
    // finishes, it is stopped, or it is deleted (also when a start refused
    // under mute deletes it). Null for none.
    void setFinishCallback(std::function<void()> callback) { mFinishCallback = std::move(callback); }

    const std::shared_ptr<QVBaseModelSound>& getModel() const { return mModel; }
    int getGroup() const { return mGroup; }
    int getAudioId() const { return mAudioId; }
    State getState() const { return mState; }
    bool isAutoDelete() const { return mAutoDelete; }
    void setAutoDelete(bool autoDelete) { mAutoDelete = autoDelete; }

    static void pauseAll(int group);
    static void resumeAll(int group);
    // Auto-deleting sounds of the group delete themselves.
    static void stopAll(int group);

    // Stops every instance of the effect player at once. Auto-deleting sounds
    // that held an instance are deleted; the others keep their state until
    // they are stopped or played again.
    static void silenceEffects();

    // Every existing sound, in creation order.
    static const std::vector<QVSound*>& liveSounds();
    // The sound whose track the music player plays, or null.
    static QVSound* currentMusic();

private:
    bool isMuted(bool music) const;
    void startMusic(bool loop);
    void startEffect(bool loop);
    void listenForFinish();
    void deleteIfStoppedAutoDelete();
    // Deletes an auto-deleting sound, whose destructor tells the finish
    // callback; tells it directly otherwise.
    void ended(bool autoDelete);
    void tellFinished();
    template <typename Action> static void forEachInGroup(int group, Action action);
    // Pauses or resumes the group's sounds in the first state, on the given
    // effect-player and music-player operations.
    static void switchPause(int group, State from, State to, void (*effect)(int),
                            void (CocosDenshion::SimpleAudioEngine::*music)());

    std::shared_ptr<QVBaseModelSound> mModel;
    int mGroup;
    int mAudioId = -1;
    State mState = kStopped;
    bool mAutoDelete = false;
    bool mLoop = false;
    std::function<void()> mFinishCallback;
};
