#pragma once

#include "CCObject.h"

#include <map>
#include <string>

// The saved progress of the current game, kept in memory and written to the
// engine's key-value store by save.
class QVPSettingsController : public cocos2d::CCObject {
public:
    // The one controller, created on first use with its values reset.
    static QVPSettingsController* shared();

    // Writes the progress under the game's keys and flushes the store.
    virtual void save();

    bool isAdsRemoved() const { return mAdsRemoved; }
    int getSelectedCharacter() const { return mSelectedCharacter; }
    // Reaches the store with the next save.
    void unlockCharacter(unsigned index);

private:
    QVPSettingsController();
    void reset();
    std::string keyPrefix() const;

    std::map<int, bool> mCharacterUnlocks;
    bool mAdsRemoved = false;
    int mSelectedCharacter = 0;
    std::string mGameId;
};
