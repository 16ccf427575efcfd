#include "player/screens/QVPObjectButtonUnlockCharacter.h"

#include "CCSprite.h"
#include "DebugLog.h"
#include "model/QVIdText.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectButtonCharacterUnlock.h"
#include "model/store/QVModelController.h"
#include "player/QVAdController.h"
#include "player/QVPCoins.h"
#include "player/QVPSettingsController.h"
#include "player/QVPurchaseStore.h"
#include "player/QVServices.h"
#include "player/world/QVPWorldUtilities.h"

#include <algorithm>
#include <vector>

using namespace cocos2d;

namespace {

// A web-link unlock waits this many updates, giving the browser the time to open.
constexpr int32_t kWebLinkUpdates = 10;
const CCSize kPlainSize(100, 100);

std::vector<std::shared_ptr<QVModelAssetCharacter>> storedCharacters() {
    return QVModelController::shared().getModels<QVModelAssetCharacter>();
}

// The stored character the text names by its decimal id; empty for any
// other text or model.
std::shared_ptr<QVModelAssetCharacter> characterNamed(const std::string& text) {
    const auto id = qvIdFromText<int64_t>(text);
    if (id <= 0 || id > UINT32_MAX) return nullptr;
    return QVModelController::shared().getModel<QVModelAssetCharacter>(static_cast<uint32_t>(id));
}

void unlockAndSelect(int32_t index) {
    QVPSettingsController& settings = *QVPSettingsController::shared();
    settings.unlockCharacter(static_cast<unsigned>(index));
    settings.setSelectedCharacter(index);
    settings.save();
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
    const std::shared_ptr<QVModelSpriteContainer> image = unlock->getSpriteContainer();
    mImageSprite = image ? image->getSprite(1.0f, true) : nullptr;
    if (mImageSprite) {
        setNormalImage(mImageSprite);
        mImageSprite->release();
    } else {
        setNormalImage(createSolidColorSprite(kPlainSize, ccc4(0, 0, 0, 255)));
    }
    const auto characters = storedCharacters();
    const auto found = std::find(characters.begin(), characters.end(), mCharacter);
    mCharacterIndex = found == characters.end() ? 0 : static_cast<int32_t>(found - characters.begin());
    showDisplayState();
}

// The character's icons come with the animation objects; until then only
// the locked image shows.
void QVPObjectButtonUnlockCharacter::showDisplayState() {
    QVPSettingsController& settings = *QVPSettingsController::shared();
    if (!settings.isCharacterUnlocked(mCharacterIndex)) {
        mDisplayState = kLocked;
    } else {
        mDisplayState = settings.getSelectedCharacter() == mCharacterIndex ? kChosen : kUnlocked;
    }
    if (mImageSprite) mImageSprite->setVisible(mDisplayState == kLocked);
}

void QVPObjectButtonUnlockCharacter::update(float dt) {
    QVPObjectButton::update(dt);
    if (!mCharacter) return;
    showDisplayState();
    if (mWebLinkPending) countDownWebLink();
}

void QVPObjectButtonUnlockCharacter::countDownWebLink() {
    if (--mWebLinkCountdown > 0) return;
    mWebLinkPending = false;
    unlockAndSelect(mWebLinkIndex);
}

void QVPObjectButtonUnlockCharacter::activate() {
    if (mCharacter && mDisplayState == kLocked) {
        requestUnlock(mCharacterIndex);
    } else if (mCharacter && mDisplayState == kUnlocked) {
        QVPSettingsController::shared()->setSelectedCharacter(mCharacterIndex);
        mDisplayState = kChosen;
        if (mImageSprite) mImageSprite->setVisible(false);
    }
    QVPObjectButton::activate();
}

void QVPObjectButtonUnlockCharacter::requestUnlock(int32_t index) {
    const auto characters = storedCharacters();
    if (index < 0 || static_cast<size_t>(index) >= characters.size()) return;
    const QVModelAssetCharacter& character = *characters[static_cast<size_t>(index)];
    const std::string& method = character.getPurchaseMethod();
    if (method == "kInGameCurrency") {
        if (QVPCoins::spendCoins(character.getPrice())) {
            unlockAndSelect(index);
        } else {
            debugLog("not enough coins to unlock");
            QVPCoins::tellNotEnoughCoins();
        }
    } else if (method == "kInAppPurchase") {
        if (character.getStoreIdentifier().empty()) return;
        QVPurchaseStore::shared().purchase(character.getStoreIdentifier(), false);
    } else if (method == "kRewardedVideos") {
        // The completion holds the button until it is called or dropped.
        retain();
        const std::shared_ptr<QVPObjectButtonUnlockCharacter> kept(
            this, [](QVPObjectButtonUnlockCharacter* button) { button->release(); });
        QVAdController::shared()->showRewardedVideo([kept, index](bool, int earned) {
            if (earned) unlockAndSelect(index);
        });
    } else if (method == "kWebLink") {
        if (!character.getWebLink().empty()) QVServices::shared().openUrl(character.getWebLink().c_str());
        mWebLinkPending = true;
        mWebLinkCountdown = kWebLinkUpdates;
        mWebLinkIndex = index;
    }
}
