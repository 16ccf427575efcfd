/*
 * Ties one button to one stored character and mirrors its state in the settings. The setModel
 * method finds the character, builds the image and icons and works out its index; update then
 * reads the state again each frame and switches which picture shows. A press either starts an
 * unlock through the shared unlocking base or selects the character. The index links these parts,
 * since the settings, the unlock request and the screen's selector are all addressed by it.
 */
#include "player/screens/QVPObjectButtonUnlockCharacter.h"

#include "CCSprite.h"
#include "DebugLog.h"
#include "model/QVIdText.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectButtonCharacterUnlock.h"
#include "model/store/QVModelController.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPCharacterIcons.h"
#include "player/screens/QVPObjectCharacterSelector.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPWorldUtilities.h"

#include <algorithm>
#include <vector>

using namespace cocos2d;

namespace {

const CCSize kPlainSize(100, 100);

// The stored character the text names by its decimal id; empty for any
// other text or model.
std::shared_ptr<QVModelAssetCharacter> characterNamed(const std::string& text) {
    // Parsed into 64 bits so that the range test sees the full number: 4294967296 is refused here,
    // whereas a plain cast to 32 bits would turn it into 0.
    const auto id = qvIdFromText<int64_t>(text);
    if (id <= 0 || id > UINT32_MAX) return nullptr;
    return QVModelController::shared().getModel<QVModelAssetCharacter>(static_cast<uint32_t>(id));
}

void showIf(CCNode* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

void QVPObjectButtonUnlockCharacter::setModel(std::shared_ptr<QVBaseModelObjectButton> model) {
    QVPObjectButton::setModel(std::move(model));
    const auto unlock = castModelKindOf<QVModelObjectButtonCharacterUnlock>(getModel());
    if (!unlock) return;
    mCharacter = characterNamed(unlock->getCharacter());
    if (!mCharacter) {
        debugLog("[QVPObjectButtonUnlockCharacter] no character %s", unlock->getCharacter().c_str());
        return;
    }
    // Has to run before addIcons, which centres the icons on the normal image and adds a locked
    // icon only when there is no image sprite.
    showOwnImage();
    addIcons();
    const auto characters = storedCharacters();
    const auto found = std::find(characters.begin(), characters.end(), mCharacter);
    // The position in the stored list is the number the settings use for unlocking and selecting;
    // a character not found in it takes 0.
    mCharacterIndex = found == characters.end() ? 0 : static_cast<int32_t>(found - characters.begin());
    readDisplayState();
    showDisplayState();
}

// The model's image is the button's only image; without one, a plain area.
void QVPObjectButtonUnlockCharacter::showOwnImage() {
    const std::shared_ptr<QVModelSpriteContainer> image = getModel()->getSpriteContainer();
    mImageSprite = image ? image->getSprite(1.0f, true) : nullptr;
    if (mImageSprite) {
        setNormalImage(mImageSprite);
        // Gives up the reference that came with the sprite. The button holds it as its normal
        // image from here on, and mImageSprite is just a plain pointer to it.
        mImageSprite->release();
    } else {
        setNormalImage(createSolidColorSprite(kPlainSize, ccc4(0, 0, 0, 255)));
    }
}

// The locked icon stands in for a missing image. Icons of an earlier model go.
void QVPObjectButtonUnlockCharacter::addIcons() {
    for (QVPAnimationObject* icon : {mIconObject, mLockedObject, mSelectedObject})
        if (icon) icon->removeFromParent();
    // Cleared by hand because, with an image present, nothing below assigns it and it would keep
    // pointing at the removed icon. The other two are assigned again in any case.
    mLockedObject = nullptr;
    const QVPCharacterIcons icons = QVPCharacterIcons::of(*mCharacter);
    mIconObject = addIcon(qvIconObject(icons.regular));
    if (!mImageSprite) mLockedObject = addIcon(qvIconObject(icons.locked));
    mSelectedObject = addIcon(qvIconObject(icons.selected));
}

// Hidden, at the centre of the normal image.
QVPAnimationObject* QVPObjectButtonUnlockCharacter::addIcon(QVPAnimationObject* icon) {
    // A missing icon stays null, which showIf and updateIcons skip.
    if (!icon) return nullptr;
    const CCSize& size = getNormalImage()->getContentSize();
    icon->setVisible(false);
    icon->setPosition(CCPoint(size.width * 0.5f, size.height * 0.5f));
    addChild(icon);
    return icon;
}

// Locked is tested first, so a locked character never counts as chosen, even when the settings
// have its index selected.
void QVPObjectButtonUnlockCharacter::readDisplayState() {
    QVPSettingsController& settings = *QVPSettingsController::shared();
    if (!settings.isCharacterUnlocked(mCharacterIndex)) {
        mDisplayState = kLocked;
    } else {
        mDisplayState = settings.getSelectedCharacter() == mCharacterIndex ? kChosen : kUnlocked;
    }
}

// Locked, the own image (or the locked icon); unlocked, the regular icon;
// chosen, the selected icon, or the regular one without it.
void QVPObjectButtonUnlockCharacter::showDisplayState() {
    const bool locked = mDisplayState == kLocked;
    showIf(mImageSprite, locked);
    showIf(mLockedObject, locked);
    showIf(mSelectedObject, mDisplayState == kChosen);
    // A chosen character without a selected icon falls back to the regular one; with both icons
    // present, just the selected one shows.
    showIf(mIconObject, mDisplayState == kUnlocked || (mDisplayState == kChosen && !mSelectedObject));
}

void QVPObjectButtonUnlockCharacter::update(float dt) {
    QVPObjectButton::update(dt);
    if (!mCharacter) return;
    // Read each frame, so an unlock that finishes later, or a choice made through another button,
    // appears here without a message.
    readDisplayState();
    showDisplayState();
    countDownWebLink();
    updateIcons(dt);
    showWhenSelected();
}

// The icons get the model's current opacity as a factor, so they fade along with the button.
// Hidden ones are updated too.
void QVPObjectButtonUnlockCharacter::updateIcons(float dt) {
    const float opacity = getModel()->getOpacity(getElapsedTime(), getTransitionState());
    for (QVPAnimationObject* icon : {mIconObject, mLockedObject, mSelectedObject}) {
        if (!icon) continue;
        icon->setOpacityFactor(opacity);
        icon->update(dt);
    }
}

// A locked button with an image shows only while the screen's selector
// shows its character; an unlocked one hides.
void QVPObjectButtonUnlockCharacter::showWhenSelected() {
    const auto unlock = castModelKindOf<QVModelObjectButtonCharacterUnlock>(getModel());
    if (!unlock->isShowWhenSelected() || !mImageSprite) return;
    const auto* screen = dynamic_cast<QVPScreenUi*>(getScreen());
    const QVPObjectCharacterSelector* selector = screen ? screen->getCharacterSelector() : nullptr;
    // Without a selector on the screen the button stays hidden. With one, a locked character at
    // index 2 shows while the selector stands at 2.
    setVisible(mDisplayState == kLocked && selector && selector->getCurrentIndex() == mCharacterIndex);
}

// A locked press only sends the request; the state changes when update finds the character
// unlocked. Choosing takes effect at once, so the icon switches without waiting for the next
// frame. The base action follows in each case, also for a character already chosen.
void QVPObjectButtonUnlockCharacter::activate() {
    if (mCharacter && mDisplayState == kLocked) {
        requestUnlock(mCharacterIndex);
    } else if (mCharacter && mDisplayState == kUnlocked) {
        QVPSettingsController::shared()->setSelectedCharacter(mCharacterIndex);
        mDisplayState = kChosen;
        showDisplayState();
    }
    QVPObjectButton::activate();
}

void QVPObjectButtonUnlockCharacter::refusedForCoins() {
    debugLog("not enough coins to unlock");
}
