#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelObjectImage.h"

#include <cstdint>
#include <memory>
#include <string>

// An image with a pressed look, an action, sounds and a keyboard key, from
// which the interface runtime builds one menu item. It also counts how often
// the runtime was about to show it, for buttons shown only every few times.
class QVBaseModelObjectButton : public QVModelObjectImage {
public:
    explicit QVBaseModelObjectButton(const std::string& name) : QVModelObjectImage(name) {}
    // The copy starts uncounted and unpressed.
    QVBaseModelObjectButton(const QVBaseModelObjectButton& source) : QVModelObjectImage(source) {}

    const std::string& getAction() const { return mAction->value(); }
    std::shared_ptr<QVModelSpriteContainer> getImageSelected() const { return mImageSelected->value(); }
    std::shared_ptr<QVModelSound> getClickSound() const { return mClickSound->value(); }
    std::shared_ptr<QVModelSound> getReleaseSound() const { return mReleaseSound->value(); }
    bool isBlockTouch() const { return mBlockTouch->value(); }
    bool isActiveEffects() const { return mActiveEffects->value(); }
    int getKeyboardKey() const { return mKeyboardKey->value(); }
    float getInterval() const { return mInterval->value(); }
    float getHealthChange() const { return mHealthChange->value(); }
    float getCoinChange() const { return mCoinChange->value(); }
    // "Touch Emulation" with the state's curve at that time is at least 0.5.
    bool isTouchEmulated(float time, int state) const { return mTouchEmulation->animatedValue(time, state) >= 0.5f; }
    // The interface screen to go back to: "Back To" when "Back To World" is
    // set or when an interface node's screen has that key; else empty.
    std::string resolveBackTo() const;
    // The world to go back to: "Back To World" when set; else "Back To" when
    // a world node's screen has that key; else empty.
    std::string resolveBackToWorld() const;

    void resetInterval();
    void countAppearance();
    // Unpressed, and no interval or a creation that the interval shows.
    bool isIntervalDue() const;
    void markPressed() { mPressed = true; }

protected:
    // Retitles the inherited "Action", or binds the copy's attribute again
    // under the new title.
    void retitleAction(const std::string& title, bool silent);
    void setActionSilently(const std::string& action) { mAction->setValue(action, true); }
    // Retitles the two images silently, or binds the copy's again.
    void retitleImages(const std::string& image, const std::string& imageSelected);

private:
    QVAttributeSlot<QVAttributeSprite> mImageSelected{this, "Image Selected"};
    QVAttributeSlot<QVAttributeStringList> mAction{this, "Action"};
    QVAttributeSlot<QVAttributeFloat> mInterval{this, "Interval"};
    QVAttributeSlot<QVAttributeStringList> mBackTo{this, "Back To"};
    QVAttributeSlot<QVAttributeStringList> mBackToWorld{this, "Back To World"};
    QVAttributeSlot<QVAttributeSound> mClickSound{this, "Click Sound"};
    QVAttributeSlot<QVAttributeSound> mReleaseSound{this, "Release Sound"};
    QVAttributeSlot<QVAttributeBool> mBlockTouch{this, "Block Touch", qvDefault(true)};
    QVAttributeSlot<QVAttributeKey> mKeyboardKey{this, "Keyboard Key"};
    QVAttributeSlot<QVAttributeFloat> mTouchEmulation{this, "Touch Emulation", qvRange(-1.0f, 1.0f)};
    QVAttributeSlot<QVAttributeBool> mActiveEffects{this, "Active Effects"};
    QVAttributeSlot<QVAttributeFloat> mHealthChange{this, "Health Change"};
    QVAttributeSlot<QVAttributeFloat> mCoinChange{this, "Coin Change"};

    int32_t mAppearanceCounter = 0;
    bool mPressed = false;
};

class QVModelObjectButton : public QVModelClass<QVModelObjectButton, QVBaseModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButton";
    static constexpr const char* kDefaultName = "Navigation Button";

    using QVModelClass::QVModelClass;
};
