#pragma once

#include <mutex>
#include <vector>

struct Mix_Chunk;

namespace cocos2d {
namespace experimental {

// Which effect instance plays on each mixer channel. The main thread claims
// and releases channels; the audio thread reports the end of each pass. Every
// operation holds the table's own lock and none calls into the mixer, so the
// mixer's lock is never taken while the table's is held.
class ChannelTable {
public:
    explicit ChannelTable(int channelCount);

    // A free channel for the instance, or -1 when every channel is taken.
    int claim(int id, Mix_Chunk* chunk, bool loop);
    // Frees the instance's channel without reporting an end; false when the
    // instance no longer holds it.
    bool release(int channel, int id);
    void releaseAll();

    bool owns(int channel, int id) const;
    void setLoop(int channel, int id, bool loop);

    // Audio thread: a pass over the channel's sound has ended. Answers the
    // sound to play again for a looping instance; otherwise the instance is
    // finished and null is answered.
    Mix_Chunk* passEnded(int channel);
    // Frees the channel and reports its instance as finished.
    void finish(int channel);

    // The instances finished since the last call, in the order they ended.
    std::vector<int> takeFinished();

private:
    struct Slot {
        int id = -1;
        Mix_Chunk* chunk = nullptr;
        bool loop = false;
    };

    bool held(int channel) const;
    bool ownedLocked(int channel, int id) const;
    void finishLocked(int channel);

    mutable std::mutex mLock;
    std::vector<Slot> mSlots;
    std::vector<int> mFinished;
};

} // namespace experimental
} // namespace cocos2d
