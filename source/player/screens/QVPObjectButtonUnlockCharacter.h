#pragma once

#include "player/screens/QVPCharacterUnlocking.h"
#include "player/screens/QVPObjectButton.h"

#include <cstdint>
#include <memory>

namespace cocos2d {
class CCSprite;
}
class QVModelAssetCharacter;
class QVPAnimationObject;

// Unlocks or chooses one character: locked, a press asks for the unlock the
// character's purchase method names (coins, a store purchase, a rewarded
// video or a web link); unlocked, a press makes it the selected character.
// Its image shows while the character is locked, the character's icons
// while it is unlocked, its selected icon while it is the selected one.
class QVPObjectButtonUnlockCharacter : public QVPObjectButton, public QVPCharacterUnlocking {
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
    QVPAnimationObject* getIconObject() const { return mIconObject; }
    QVPAnimationObject* getLockedObject() const { return mLockedObject; }
    QVPAnimationObject* getSelectedObject() const { return mSelectedObject; }

    void setModel(std::shared_ptr<QVBaseModelObjectButton> model) override;
    void update(float dt) override;
    void activate() override;
    // Asks for the unlock of the stored character at the index.
    using QVPCharacterUnlocking::requestUnlock;

private:
    friend class QVPObjectButton;
    QVPObjectButtonUnlockCharacter() = default;

    void showOwnImage();
    void addIcons();
    QVPAnimationObject* addIcon(QVPAnimationObject* icon);
    void readDisplayState();
    void showDisplayState();
    void updateIcons(float dt);
    void showWhenSelected();

    void unlocked(int32_t) override {}
    void refusedForCoins() override;
    cocos2d::CCObject& unlockingObject() override { return *this; }

    std::shared_ptr<QVModelAssetCharacter> mCharacter;
    QVPAnimationObject* mIconObject = nullptr;
    QVPAnimationObject* mLockedObject = nullptr;
    QVPAnimationObject* mSelectedObject = nullptr;
    cocos2d::CCSprite* mImageSprite = nullptr;
    int32_t mDisplayState = 0;
    int32_t mCharacterIndex = 0;
};
