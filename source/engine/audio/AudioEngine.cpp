/*
 * Plays sound effects, each as an instance that pairs an id with a mixer channel. A play opens the
 * device, decodes the file or reuses its chunk, claims a channel in the table and only then starts
 * the mixer. When a pass ends, the mixer's callback either replays the chunk or has the table note
 * the id as finished; the main thread collects those ids later and runs the callbacks. The
 * instance map, the decoded sounds and the id counter have no lock and belong to the main thread,
 * while the channel table locks itself.
 */
#include "AudioEngine.h"

#include "AudioDevice.h"
#include "ChannelTable.h"
#include "DebugLog.h"
#include "SoundFile.h"

#include <SDL_mixer.h>

#include <map>

namespace cocos2d {
namespace experimental {

namespace {

// Sizes the table and the mixer's channel set alike, so a table index is also a mixer channel
// number.
constexpr int channelCount = 32;

// Main-thread record of a started effect. It outlives the sound: after the end it stays until the
// callbacks are dispatched, and by then its channel may belong to another instance. Check
// ownership by id before touching the channel.
struct Instance {
    int channel;
    std::string path;
    float volume;
    bool loop;
    AudioEngine::FinishCallback onFinish;
};

// Everything the effect player holds. The channel table is the only part the
// audio thread touches.
struct EffectPlayer {
    AudioDevice device;
    ChannelTable channels{channelCount};
    std::map<int, Instance> instances;
    std::map<std::string, Mix_Chunk*> sounds; // decoded files by path
    // Not reset by shutDown, so an id kept from before cannot match a later instance.
    int nextId = 0;

    ~EffectPlayer() { shutDown(); }
    bool openDevice();
    Mix_Chunk* sound(const std::string& path);
    Instance* find(int id);
    Instance* findPlaying(int id);
    void shutDown();
};

EffectPlayer& player() {
    static EffectPlayer effects;
    return effects;
}

// Audio thread, or inside a mixer call that halts a channel. A looping instance
// starts its next pass at once, so the loop has no gap.
void SDLCALL channelEnded(int channel) {
    ChannelTable& channels = player().channels;
    Mix_Chunk* again = channels.passEnded(channel);
    // passEnded has let go of the table's lock before the mixer is called. If the replay fails,
    // the instance is finished here; otherwise its channel would stay taken with nothing playing.
    if (again && Mix_PlayChannel(channel, again, 0) < 0) channels.finish(channel);
}

// The channel setup runs each time this player gains its hold, even if the music player already
// has the device open, because shutDown removes the callback.
bool EffectPlayer::openDevice() {
    if (device.isOpen()) return true;
    if (!device.open()) return false;
    Mix_AllocateChannels(channelCount);
    Mix_ChannelFinished(channelEnded);
    return true;
}

// Chunks stay cached until shutDown, so the pointers held by the channel table remain valid while
// sounds play. Failures are not cached: the next play of that path reads the file again.
Mix_Chunk* EffectPlayer::sound(const std::string& path) {
    auto known = sounds.find(path);
    if (known != sounds.end()) return known->second;
    const SoundFile file(path);
    if (file.empty()) {
        debugLog("[AudioEngine] - cannot read %s", path.c_str());
        return nullptr;
    }
    // The stream is closed here: the mixer leaks it for some damaged files.
    SDL_RWops* stream = file.openStream();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    if (!chunk) {
        debugLog("[AudioEngine] - cannot play %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    return sounds[path] = chunk;
}

Instance* EffectPlayer::find(int id) {
    auto it = instances.find(id);
    return it == instances.end() ? nullptr : &it->second;
}

// The instance while it still holds its channel (it has not ended).
Instance* EffectPlayer::findPlaying(int id) {
    Instance* instance = find(id);
    return instance && channels.owns(instance->channel, id) ? instance : nullptr;
}

// The order matters. The callback goes first, so that halting cannot restart a loop or report an
// end; the channels are halted before their chunks are freed. Ends not yet dispatched are dropped
// with their callbacks. A second call, as from the destructor after end(), finds nothing left to
// free.
void EffectPlayer::shutDown() {
    if (device.isOpen()) {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
    }
    channels.releaseAll();
    channels.takeFinished();
    instances.clear();
    for (auto& entry : sounds)
        Mix_FreeChunk(entry.second);
    sounds.clear();
    device.close();
}

} // namespace

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume, const AudioProfile*) {
    EffectPlayer& effects = player();
    if (!effects.openDevice()) return INVALID_AUDIO_ID;
    Mix_Chunk* chunk = effects.sound(filePath);
    if (!chunk) return INVALID_AUDIO_ID;
    const int id = effects.nextId;
    // Claimed before playing, because the audio thread may report the end of a very short sound
    // before Mix_PlayChannel returns. The id is used up only on success; after a failure the next
    // play gets the same one.
    const int channel = effects.channels.claim(id, chunk, loop);
    if (channel < 0) {
        debugLog("[AudioEngine] - no free channel for %s", filePath.c_str());
        return INVALID_AUDIO_ID;
    }
    Mix_Volume(channel, mixerVolume(volume));
    // Plays one pass even for a loop. channelEnded starts the further passes, which lets setLoop
    // change its mind while the sound plays.
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        debugLog("[AudioEngine] - cannot play %s: %s", filePath.c_str(), Mix_GetError());
        effects.channels.release(channel, id);
        return INVALID_AUDIO_ID;
    }
    effects.instances[id] = Instance{channel, filePath, clampVolume(volume), loop, {}};
    ++effects.nextId;
    return id;
}

// For an instance that has ended but was not yet dispatched, erasing the record cancels its
// callback. The release then returns false, so a channel that now plays another sound is not
// halted.
void AudioEngine::stop(int audioId) {
    EffectPlayer& effects = player();
    Instance* instance = effects.find(audioId);
    if (!instance) return;
    const int channel = instance->channel;
    effects.instances.erase(audioId);
    // Released first: the halt then reports an end that nobody owns.
    if (effects.channels.release(channel, audioId)) Mix_HaltChannel(channel);
}

void AudioEngine::stopAll() {
    EffectPlayer& effects = player();
    effects.instances.clear();
    // Released before the halt, or channelEnded would start looping sounds again. Ids already
    // noted as finished stay in the table and are skipped at dispatch, since their records are
    // gone.
    effects.channels.releaseAll();
    if (effects.device.isOpen()) Mix_HaltChannel(-1);
}

void AudioEngine::pause(int audioId) {
    // An ended instance no longer owns its channel, and pausing by channel number alone could
    // silence the sound that took it over.
    if (Instance* instance = player().findPlaying(audioId)) Mix_Pause(instance->channel);
}

void AudioEngine::pauseAll() {
    if (player().device.isOpen()) Mix_Pause(-1);
}

void AudioEngine::resume(int audioId) {
    if (Instance* instance = player().findPlaying(audioId)) Mix_Resume(instance->channel);
}

void AudioEngine::resumeAll() {
    if (player().device.isOpen()) Mix_Resume(-1);
}

void AudioEngine::setVolume(int audioId, float volume) {
    EffectPlayer& effects = player();
    Instance* instance = effects.find(audioId);
    if (!instance) return;
    instance->volume = clampVolume(volume);
    if (effects.channels.owns(instance->channel, audioId)) Mix_Volume(instance->channel, mixerVolume(volume));
}

float AudioEngine::getVolume(int audioId) {
    const Instance* instance = player().find(audioId);
    return instance ? instance->volume : 0.0f;
}

void AudioEngine::setLoop(int audioId, bool loop) {
    EffectPlayer& effects = player();
    Instance* instance = effects.find(audioId);
    if (!instance) return;
    instance->loop = loop;
    // The flag is kept twice: the record answers isLoop on the main thread, the table's copy is
    // what the audio thread reads at the end of a pass.
    effects.channels.setLoop(instance->channel, audioId, loop);
}

bool AudioEngine::isLoop(int audioId) {
    const Instance* instance = player().find(audioId);
    return instance && instance->loop;
}

void AudioEngine::setFinishCallback(int audioId, const FinishCallback& callback) {
    if (Instance* instance = player().find(audioId)) instance->onFinish = callback;
}

void AudioEngine::dispatchFinishCallbacks() {
    EffectPlayer& effects = player();
    // Takes the whole list at once, so an end reported while the callbacks run waits for the next
    // call.
    for (int id : effects.channels.takeFinished()) {
        auto it = effects.instances.find(id);
        if (it == effects.instances.end()) continue; // stopped after it ended
        // Moved out and erased before the call, so the callback may itself play, stop or end
        // effects without invalidating anything used here. Inside it the id is already unknown:
        // getVolume gives 0.
        const Instance finished = std::move(it->second);
        effects.instances.erase(it);
        if (finished.onFinish) finished.onFinish(id, finished.path);
    }
}

void AudioEngine::end() {
    player().shutDown();
}

} // namespace experimental
} // namespace cocos2d
