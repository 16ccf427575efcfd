#pragma once

#include "CCNode.h"
#include "CCTouchDelegate.h"
#include "player/screens/QVPCharacterUnlocking.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cocos2d {
class CCLabelBMFont;
class CCMenu;
class CCMenuItem;
class CCMenuItemSprite;
}  // namespace cocos2d
class QVModelAnimation;
class QVModelAssetCharacter;
class QVModelObjectCharacterSelector;
class QVPAnimationObject;
class QVSound;

// The row of the game's characters, one every "Spread" units, that the
// player scrolls by touch: a drag moves it, a flick coasts with friction and
// the row then snaps to the character in the centre, which becomes the
// selected character once it is unlocked. The centred character shows its
// name and, when sold for coins, its price; the unlock button unlocks it and
// a pulsing suggestion proposes a locked character the coins already pay
// for. The screen takes it off the touch dispatcher.
class QVPObjectCharacterSelector : public cocos2d::CCNode,
                                   public cocos2d::CCTouchDelegate,
                                   public QVPCharacterUnlocking {
public:
    // The autoreleased selector of the model, registered with the director's
    // touch dispatcher as a targeted delegate of priority 0 that lets
    // touches pass on; null without a model.
    static QVPObjectCharacterSelector* create(const std::shared_ptr<QVModelObjectCharacterSelector>& model);
    ~QVPObjectCharacterSelector() override;

    void update(float dt) override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Centres the character at the index and shows it.
    void setCurrentIndex(int32_t index);
    // Shows the character's name and price; an unlocked one becomes the
    // selected character.
    void showCharacter(int32_t index);
    // Shows each character's regular, selected or locked icon.
    void refreshIcons();
    // Asks for the unlock of the character at the index, as its purchase
    // method says; web-link and rewarded unlocks unlock that character when
    // they come, wherever the row has gone meanwhile.
    void requestUnlock(int32_t index);
    // Proposes, and pulses, a random locked character the coins pay for.
    void updateSuggestion(float dt);
    // A store purchase of that product identifier completed.
    void onPurchaseComplete(cocos2d::CCObject* productId);

    // The screen's transition state, and its restart of the model's curves.
    void setTransitionState(int32_t state);

    int32_t getCurrentIndex() const { return mCurrentIndex; }
    int32_t getSuggestionIndex() const { return mSuggestionIndex; }
    float getScrollX() const { return mScrollX; }
    float getTargetX() const { return mTargetX; }
    float getVelocity() const { return mVelocity; }
    size_t getEntryCount() const { return mEntries.size(); }
    cocos2d::CCLabelBMFont* getPriceLabel() const { return mPriceLabel; }
    cocos2d::CCLabelBMFont* getNameLabel() const { return mNameLabel; }
    cocos2d::CCMenuItem* getUnlockItem() const { return mUnlockItem; }
    QVPAnimationObject* getUnlockObject() const { return mUnlockObject; }
    cocos2d::CCMenuItemSprite* getSuggestionItem() const { return mSuggestionItem; }

    // The regular, selected and locked icons of one character; any may be null.
    struct Entry {
        QVPAnimationObject* regular = nullptr;
        QVPAnimationObject* selected = nullptr;
        QVPAnimationObject* locked = nullptr;
    };
    const Entry& getEntry(size_t index) const { return mEntries[index]; }

private:
    QVPObjectCharacterSelector();

    void initWithModel(std::shared_ptr<QVModelObjectCharacterSelector> model);
    void addLabels();
    void addEntries();
    QVPAnimationObject* addIcon(QVPAnimationObject* icon);
    void addSuggestionButton();
    void addUnlockButton();
    void addAnimatedUnlockButton(const std::shared_ptr<QVModelAnimation>& animation);
    cocos2d::CCMenu* addMenu(const cocos2d::CCPoint& position);
    void showLabels(int32_t index);
    std::shared_ptr<QVModelAssetCharacter> characterAt(int32_t index) const;
    bool isUnlocked(int32_t index) const;
    bool isSoldForCoins(int32_t index) const;

    void followSavedSelection();
    void coast(bool fast);
    void placeEntries(float dt, bool fast);
    void showUnlockControls();
    void pickSuggestion();
    void unlockPressed(cocos2d::CCObject* sender);
    void suggestionPressed(cocos2d::CCObject* sender);
    static void play(const std::unique_ptr<QVSound>& sound);

    void unlocked(int32_t index) override;
    void refusedForCoins() override;
    cocos2d::CCObject& unlockingObject() override { return *this; }

    // The stored characters when the selector was made, one entry each.
    std::vector<std::shared_ptr<QVModelAssetCharacter>> mCharacters;
    std::vector<Entry> mEntries;
    std::shared_ptr<QVModelObjectCharacterSelector> mModel;
    float mScrollX = 0;
    float mTargetX = 0;
    int32_t mCurrentIndex = 0;
    int32_t mSelectedCharacter = 0;
    // -1 none yet, a new one may be picked; -2 the suggestion was used.
    int32_t mSuggestionIndex = -1;
    bool mDragging = false;
    cocos2d::CCLabelBMFont* mPriceLabel = nullptr;
    cocos2d::CCLabelBMFont* mNameLabel = nullptr;
    cocos2d::CCMenuItem* mUnlockItem = nullptr;
    QVPAnimationObject* mUnlockObject = nullptr;
    cocos2d::CCMenuItemSprite* mSuggestionItem = nullptr;
    float mSuggestionPhase = 0;
    float mVelocity = 0;
    cocos2d::CCPoint mSuggestionScale;
    float mElapsedTime = 0;
    int32_t mTransitionState = 0;
    std::unique_ptr<QVSound> mUnlockYesSound;
    std::unique_ptr<QVSound> mUnlockNoSound;
};
