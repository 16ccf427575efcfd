#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace cocos2d {
class CCObject;
}
class QVModelAssetCharacter;

// How the character-unlock button and the character selector unlock a stored
// character by its "Purchase Method": paid in coins, bought in the store,
// earned by a rewarded video, or given ten updates after its web link was
// opened. An unlocked character becomes the selected one and the progress is
// saved at once.
class QVPCharacterUnlocking {
public:
    // The stored character models; a character's index is its position here.
    static std::vector<std::shared_ptr<QVModelAssetCharacter>> storedCharacters();

protected:
    QVPCharacterUnlocking() = default;
    virtual ~QVPCharacterUnlocking() = default;
    QVPCharacterUnlocking(const QVPCharacterUnlocking&) = delete;
    QVPCharacterUnlocking& operator=(const QVPCharacterUnlocking&) = delete;

    // Asks for the unlock of the character at the index; an index outside
    // the stored characters asks for nothing.
    void requestUnlock(int32_t index);
    // One update of a pending web-link unlock, which unlocks the character
    // it was asked for when its time has come.
    void countDownWebLink();
    // Unlocks and selects the character, saves, then tells unlocked.
    void unlockAndSelect(int32_t index);

    // The character at the index was unlocked and selected.
    virtual void unlocked(int32_t index) = 0;
    // The coins do not reach the character's price; nothing was spent.
    virtual void refusedForCoins() = 0;
    // The engine object a rewarded video's answer keeps alive until it comes.
    virtual cocos2d::CCObject& unlockingObject() = 0;

private:
    void unlockAfterRewardedVideo(int32_t index);
    void openWebLink(const QVModelAssetCharacter& character, int32_t index);

    bool mWebLinkPending = false;
    int32_t mWebLinkCountdown = 0;
    // The character a pending web-link unlock was asked for.
    int32_t mWebLinkIndex = 0;
};
