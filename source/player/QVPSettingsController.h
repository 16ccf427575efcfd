#pragma once

#include "CCObject.h"

#include <map>
#include <string>

class QVPGameDataSerialization;

// The saved progress of the current game, kept in memory and written to the
// engine's key-value store by save.
class QVPSettingsController : public cocos2d::CCObject {
public:
    // The one controller, created on first use with its values reset.
    static QVPSettingsController* shared();
    // Drops the controller; the next shared() creates a new one.
    static void destroyInstance();

    // Saving is refused until the start-up has loaded the progress.
    static bool isProgressReady();
    static void setProgressReady(bool ready);

    // Writes the progress under the game's keys and flushes the store.
    virtual void save();
    // Reads the progress from the store.
    virtual void load();
    void restoreGameProgress(const QVPGameDataSerialization& bundle);

    bool isAdsRemoved() const { return mAdsRemoved; }
    bool isFullscreen() const { return mFullscreen; }
    void setFullscreen(bool fullscreen) { mFullscreen = fullscreen; }
    bool isSlowDevice() const { return mSlowDevice; }
    void setSlowDevice(bool slow) { mSlowDevice = slow; }
    bool muteEffectsSound = false;
    bool muteBackgroundSound = false;

    int getSelectedCharacter() const { return mSelectedCharacter; }
    // Reaches the store with the next save.
    void unlockCharacter(unsigned index);

private:
    QVPSettingsController();
    void reset();
    std::string keyPrefix() const;

    std::map<int, bool> mCharacterUnlocks;
    bool mAdsRemoved = false;
    bool mFullscreen = false;
    bool mSlowDevice = false;
    int mSelectedCharacter = 0;
    std::string mGameId;
};
