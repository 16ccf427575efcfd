#pragma once

namespace cocos2d {

// One user's hold on the audio output that the effect and music players
// share. The device opens with the first user and closes with the last; a
// user that found no device does not try again until it closes.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice() { close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True when the device is open for this user.
    bool open();
    bool isOpen() const { return mState == State::Open; }
    void close();

private:
    enum class State { Closed, Open, Failed };

    static bool openShared();
    static void closeShared();

    State mState = State::Closed;
    static int sUsers;
};

// Mixer volume (0..128) of a volume from 0 to 1; values outside are clamped.
int mixerVolume(float volume);

// A volume clamped to 0..1 (not a number counts as 0).
float clampVolume(float volume);

} // namespace cocos2d
