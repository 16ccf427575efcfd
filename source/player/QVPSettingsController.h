#pragma once

#include "CCObject.h"
#include "player/QVPRefillTimer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace cocos2d {
class CCScheduler;
class CCUserDefault;
} // namespace cocos2d
class QVModelAssetPowerup;
class QVPGameDataSerialization;

// The saved progress of the current game: inventory and refill timers,
// characters, window mode, sound switches and, through their stores, scores,
// checkpoints and lock states. Kept in memory, read from and written to the
// engine's key-value store. Main thread only.
class QVPSettingsController : public cocos2d::CCObject {
public:
    // Seconds since 1970-01-01 UTC.
    using Clock = std::function<int64_t()>;

    // The one controller, created on first use with its values reset and its
    // refill tick scheduled every second.
    static QVPSettingsController* shared();
    // Drops the controller; the next shared() creates a new one.
    static void destroyInstance();

    // Saving is refused until the start-up has loaded the progress.
    static bool isProgressReady();
    static void setProgressReady(bool ready);
    // The time of the refill timers; an empty clock is the system's.
    static void setClock(Clock clock);

    ~QVPSettingsController() override;

    // The refill tick: each due timer gives one unit and starts again while
    // the count stays below its maximum.
    void update(float dt) override;
    // Writes the whole progress under the game's keys and flushes the store.
    virtual void save();
    // Reads the progress from the store, over what memory holds.
    virtual void load();
    void loadForGame(const std::string& gameId);
    void saveForGame(const std::string& gameId);
    // Characters, selection, timers and inventory back to the game's defaults;
    // with deleteStoreFile the store is emptied too, and the next save
    // replaces its file.
    void reset(bool deleteStoreFile);
    // Writes a remote progress bundle into the store and loads it.
    void restoreGameProgress(const QVPGameDataSerialization& bundle);
    // The refill buttons' maximum counts as the starting inventory.
    void loadInventoryMap();

    // 0 for an empty model; a missing entry is made with 0.
    int getInventoryCount(const std::shared_ptr<QVModelAssetPowerup>& powerup);
    void setInventoryCount(const std::shared_ptr<QVModelAssetPowerup>& powerup, int count);
    // Starts a timer unless one runs or the count has reached the maximum.
    void startRefillTimer(uint32_t powerupId, double minutes, int maxCount);
    void removeRefillTimer(uint32_t powerupId);
    // Seconds until the timer gives its unit (negative once overdue); 0 without a timer.
    int getRefillTimeLeft(uint32_t powerupId) const;

    // The stored state, or else the character model's: free characters start
    // unlocked; the answer is kept. An index outside the models is locked and
    // nothing is kept.
    bool isCharacterUnlocked(int index);
    // Reaches the store with the next save.
    void unlockCharacter(unsigned index);
    // The stored lock states by character index, models or not.
    const std::map<int32_t, bool>& getCharacterUnlocks() const { return mCharacterUnlocks; }
    int getSelectedCharacter() const { return mSelectedCharacter; }
    void setSelectedCharacter(int index) { mSelectedCharacter = index; }

    bool isAdsRemoved() const { return mAdsRemoved; }
    void setAdsRemoved(bool removed) { mAdsRemoved = removed; }
    bool isFullscreen() const { return mFullscreen; }
    void setFullscreen(bool fullscreen) { mFullscreen = fullscreen; }
    // Never saved.
    bool isSlowDevice() const { return mSlowDevice; }
    void setSlowDevice(bool slow) { mSlowDevice = slow; }
    bool muteEffectsSound = false;
    bool muteBackgroundSound = false;
    // In memory only.
    std::string getLastAdNetworkOrder() const { return mLastAdNetworkOrder; }
    void setLastAdNetworkOrder(const std::string& order) { mLastAdNetworkOrder = order; }

    // How often a screen was played; kept under its own key, flushed at once.
    int getScreenPlayedCount(const std::string& screenName) const;
    void incrementScreenPlayedCount(const std::string& screenName);

    // prefix + key in the store; missing keys read as false, 0 and empty.
    static bool readBool(const std::string& prefix, const std::string& key);
    static int readInt(const std::string& prefix, const std::string& key);
    static std::string readString(const std::string& prefix, const std::string& key);
    static void writeBool(const std::string& prefix, const std::string& key, bool value);
    static void writeInt(const std::string& prefix, const std::string& key, int value);
    static void writeString(const std::string& prefix, const std::string& key, const std::string& value);

    // "gameId[<id>]_" for a game id, empty without one.
    static std::string keyPrefix(const std::string& gameId);

private:
    QVPSettingsController();

    std::unique_ptr<QVPGameDataSerialization> progressBundle() const;
    int32_t& inventoryCount(uint32_t powerupId);

    cocos2d::CCScheduler* mScheduler = nullptr;
    std::map<uint32_t, QVPRefillTimer> mRefillTimers;
    std::map<int32_t, int32_t> mInventory;
    std::map<int32_t, bool> mCharacterUnlocks;
    bool mAdsRemoved = false;
    bool mSlowDevice = false;
    bool mFullscreen = false;
    int mSelectedCharacter = 0;
    std::string mGameId;
    std::string mLastAdNetworkOrder;
};
