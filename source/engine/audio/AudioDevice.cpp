/*
 * Counts the users of the one SDL audio output and opens or closes it as the count leaves or
 * reaches zero. Each object remembers its own state, so repeated opens or closes by one user
 * change the count once. The count is a plain int without a lock, so users are expected to open
 * and close on one thread.
 */
#include "AudioDevice.h"

#include "DebugLog.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace cocos2d {

int AudioDevice::sUsers = 0;

bool AudioDevice::open() {
    if (mState != State::Closed) return mState == State::Open;
    // With a user already counted the device is running and openShared is skipped. Two users take
    // the count 0, 1, 2, and only the second close brings it back to 0.
    const bool opened = sUsers > 0 || openShared();
    mState = opened ? State::Open : State::Failed;
    if (opened) ++sUsers;
    return opened;
}

void AudioDevice::close() {
    // A failed user was never counted, so only an open one lowers the count.
    if (mState == State::Open && --sUsers == 0) closeShared();
    mState = State::Closed;
}

bool AudioDevice::openShared() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        debugLog("[AudioDevice] - no audio: %s", SDL_GetError());
        return false;
    }
    // Mix_Init returns the decoders it has ready. A missing MP3 decoder is only logged, since
    // other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        debugLog("[AudioDevice] - no MP3 decoder: %s", Mix_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        debugLog("[AudioDevice] - no audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The mixer marks a paused channel with the time of the pause, so a pause
    // at time 0 would not hold.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    return true;
}

void AudioDevice::closeShared() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

float clampVolume(float volume) {
    // A comparison with NaN is false, so NaN takes the 0 branch.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

int mixerVolume(float volume) {
    // Rounds to the nearest step: 0.3 gives 38.4 and so 38.
    return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}

} // namespace cocos2d
