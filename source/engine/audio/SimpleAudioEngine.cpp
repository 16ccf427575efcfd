/*
 * Plays background music through one mixer track that streams from bytes held in memory. Playing
 * takes a hold on the device, loads the track unless the same path is still loaded, sets the
 * volume and starts it. The track and its bytes are replaced together, and the device is let go
 * only after the track is freed.
 */
#include "SimpleAudioEngine.h"

#include "DebugLog.h"

#include <SDL_mixer.h>

namespace CocosDenshion {

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    static SimpleAudioEngine engine;
    return &engine;
}

void SimpleAudioEngine::end() {
    sharedEngine()->shutDown();
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
    if (!mDevice.open() || !loadTrack(filePath)) return;
    Mix_VolumeMusic(cocos2d::mixerVolume(mVolume));
    // -1 repeats the track until it is halted.
    if (Mix_PlayMusic(mTrack, loop ? -1 : 0) != 0)
        debugLog("[SimpleAudioEngine] - cannot play %s: %s", filePath.c_str(), Mix_GetError());
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!mDevice.isOpen()) return;
    Mix_HaltMusic();
    if (releaseData) releaseTrack();
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (mDevice.isOpen()) Mix_PauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (mDevice.isOpen()) Mix_ResumeMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    // Mix_PlayingMusic still answers yes for paused music, hence the second test.
    return mDevice.isOpen() && Mix_PlayingMusic() && !Mix_PausedMusic();
}

float SimpleAudioEngine::getBackgroundMusicVolume() {
    return mVolume;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // Kept even while the device is closed; the next play applies it.
    mVolume = cocos2d::clampVolume(volume);
    if (mDevice.isOpen()) Mix_VolumeMusic(cocos2d::mixerVolume(mVolume));
}

// The track of the path, kept from an earlier play when it is the same file.
bool SimpleAudioEngine::loadTrack(const std::string& filePath) {
    if (mTrack && mTrackPath == filePath) return true;
    releaseTrack();
    auto file = std::make_unique<cocos2d::SoundFile>(filePath);
    if (file->empty()) {
        debugLog("[SimpleAudioEngine] - cannot read %s", filePath.c_str());
        return false;
    }
    // The 1 hands the stream to the mixer, which closes it with the music. The bytes beneath
    // remain ours, so the file object is kept in mTrackFile as long as the track.
    mTrack = Mix_LoadMUS_RW(file->openStream(), 1);
    if (!mTrack) {
        debugLog("[SimpleAudioEngine] - cannot play %s: %s", filePath.c_str(), Mix_GetError());
        return false;
    }
    mTrackFile = std::move(file);
    mTrackPath = filePath;
    return true;
}

void SimpleAudioEngine::releaseTrack() {
    if (!mTrack) return;
    Mix_HaltMusic();
    // The music must be freed before mTrackFile, because it reads from those bytes until then.
    Mix_FreeMusic(mTrack);
    mTrack = nullptr;
    mTrackFile.reset();
    mTrackPath.clear();
}

void SimpleAudioEngine::shutDown() {
    releaseTrack();
    mDevice.close();
}

} // namespace CocosDenshion
