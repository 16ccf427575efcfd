#pragma once

#include "AudioDevice.h"
#include "SoundFile.h"

#include <memory>
#include <string>

struct _Mix_Music;

namespace CocosDenshion {

// The background-music player: one track at a time, streamed from its file.
// The audio device opens with the first track played.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* sharedEngine();
    // Stops and frees the track and lets the audio device go.
    static void end();

    // Starts the file from its beginning; the loaded track is reused when the
    // path is the same. A file that cannot be read leaves no music playing.
    void playBackgroundMusic(const std::string& filePath, bool loop = false);
    // releaseData false keeps the track loaded for the next play of its path.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while a track plays: false when paused, stopped or played out.
    bool isBackgroundMusicPlaying();

    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

private:
    SimpleAudioEngine() = default;
    ~SimpleAudioEngine() { shutDown(); }
    bool loadTrack(const std::string& filePath);
    void releaseTrack();
    void shutDown();

    cocos2d::AudioDevice mDevice;
    std::unique_ptr<cocos2d::SoundFile> mTrackFile; // the bytes the track streams from
    _Mix_Music* mTrack = nullptr;
    std::string mTrackPath;
    float mVolume = 1.0f;
};

} // namespace CocosDenshion
