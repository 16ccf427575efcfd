/*
 * Keeps one slot per mixer channel and a list of the ids that ended. A claim fills a slot; a
 * release empties it silently, while an end without loop empties it and adds the id to the list,
 * which the main thread swaps out. Public methods take the lock once and use the private helpers
 * for the rest.
 */
#include "ChannelTable.h"

namespace cocos2d {
namespace experimental {

ChannelTable::ChannelTable(int channelCount) : mSlots(channelCount) {}

int ChannelTable::claim(int id, Mix_Chunk* chunk, bool loop) {
    std::lock_guard<std::mutex> guard(mLock);
    for (size_t channel = 0; channel < mSlots.size(); ++channel) {
        // An id of -1 marks a free slot, so ids passed in must be 0 or more. The lowest free
        // channel wins.
        if (mSlots[channel].id >= 0) continue;
        mSlots[channel] = Slot{id, chunk, loop};
        return static_cast<int>(channel);
    }
    return -1;
}

bool ChannelTable::release(int channel, int id) {
    std::lock_guard<std::mutex> guard(mLock);
    if (!ownedLocked(channel, id)) return false;
    mSlots[channel] = Slot{};
    return true;
}

void ChannelTable::releaseAll() {
    std::lock_guard<std::mutex> guard(mLock);
    // Leaves the finished list alone; takeFinished empties that.
    mSlots.assign(mSlots.size(), Slot{});
}

bool ChannelTable::owns(int channel, int id) const {
    std::lock_guard<std::mutex> guard(mLock);
    return ownedLocked(channel, id);
}

void ChannelTable::setLoop(int channel, int id, bool loop) {
    std::lock_guard<std::mutex> guard(mLock);
    if (ownedLocked(channel, id)) mSlots[channel].loop = loop;
}

Mix_Chunk* ChannelTable::passEnded(int channel) {
    std::lock_guard<std::mutex> guard(mLock);
    if (!held(channel)) return nullptr;
    // A looping instance keeps its slot between passes, so no claim can take the channel before
    // the replay.
    if (mSlots[channel].loop) return mSlots[channel].chunk;
    finishLocked(channel);
    return nullptr;
}

void ChannelTable::finish(int channel) {
    std::lock_guard<std::mutex> guard(mLock);
    if (held(channel)) finishLocked(channel);
}

std::vector<int> ChannelTable::takeFinished() {
    std::lock_guard<std::mutex> guard(mLock);
    std::vector<int> finished;
    finished.swap(mFinished);
    return finished;
}

// A channel in range that an instance holds.
bool ChannelTable::held(int channel) const {
    return channel >= 0 && static_cast<size_t>(channel) < mSlots.size() && mSlots[channel].id >= 0;
}

// The helpers expect mLock to be held already. std::mutex is not recursive, so calling a public
// method such as owns from inside another would deadlock.
bool ChannelTable::ownedLocked(int channel, int id) const {
    return held(channel) && mSlots[channel].id == id;
}

void ChannelTable::finishLocked(int channel) {
    mFinished.push_back(mSlots[channel].id);
    mSlots[channel] = Slot{};
}

} // namespace experimental
} // namespace cocos2d
