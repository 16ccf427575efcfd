#pragma once

#include "player/screens/QVPObjectButton.h"

#include <cstdint>
#include <memory>

namespace cocos2d {
class CCSprite;
}
class QVModelAssetCharacter;

// Unlocks or chooses one character: locked, a press asks for the unlock the
// character's purchase method names (coins, a store purchase, a rewarded
// video or a web link); unlocked, a press makes it the selected character.
// Its image shows while the character is locked.
class QVPObjectButtonUnlockCharacter : public QVPObjectButton {
public:
    static constexpr int32_t kUnlocked = 1;
    static constexpr int32_t kLocked = 2;
    static constexpr int32_t kChosen = 3;

    static QVPObjectButtonUnlockCharacter* create(cocos2d::CCNode* normal, cocos2d::CCNode* selected,
                                                  cocos2d::CCNode* disabled) {
        return createKind<QVPObjectButtonUnlockCharacter>(normal, selected, disabled);
    }

    int32_t getDisplayState() const { return mDisplayState; }
    int32_t getCharacterIndex() const { return mCharacterIndex; }
    bool hasCharacter() const { return mCharacter != nullptr; }

    void setModel(std::shared_ptr<QVBaseModelObjectButton> model) override;
    void update(float dt) override;
    void activate() override;
    // Asks for the unlock of the stored character at the index.
    void requestUnlock(int32_t index);

private:
    friend class QVPObjectButton;
    QVPObjectButtonUnlockCharacter() = default;

    void showDisplayState();
    void countDownWebLink();

    std::shared_ptr<QVModelAssetCharacter> mCharacter;
    cocos2d::CCSprite* mImageSprite = nullptr;
    int32_t mDisplayState = 0;
    int32_t mCharacterIndex = 0;
    bool mWebLinkPending = false;
    int32_t mWebLinkCountdown = 0;
    // The character a pending web-link unlock was asked for.
    int32_t mWebLinkIndex = 0;
};
