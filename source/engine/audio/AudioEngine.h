#pragma once

#include <functional>
#include <string>

namespace cocos2d {
namespace experimental {

// Playback profiles are not used on the desktop; the parameter keeps the call shape.
class AudioProfile;

// The sound-effect player: each play2d starts an instance with its own id on
// a mixer channel. The audio device opens with the first play.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    using FinishCallback = std::function<void(int audioId, const std::string& filePath)>;

    // The new instance's id (ids only ever increase), or INVALID_AUDIO_ID when
    // the file cannot be read or decoded, no channel is free or there is no
    // audio device.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f,
                      const AudioProfile* profile = nullptr);

    // Stops without calling the instance's finish callback.
    static void stop(int audioId);
    static void stopAll();
    static void pause(int audioId);
    static void pauseAll();
    static void resume(int audioId);
    static void resumeAll();

    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);
    // Turning the loop off lets the current pass play to its end.
    static void setLoop(int audioId, bool loop);
    static bool isLoop(int audioId);

    // Called on the main thread by dispatchFinishCallbacks once the instance
    // has played to its end; never for a stopped instance.
    static void setFinishCallback(int audioId, const FinishCallback& callback);

    // The director calls this once per frame: calls the finish callbacks of
    // the instances that ended since the last frame, in the order they ended.
    static void dispatchFinishCallbacks();

    // Stops every instance, frees the decoded sounds and lets the device go.
    static void end();
};

} // namespace experimental
} // namespace cocos2d
