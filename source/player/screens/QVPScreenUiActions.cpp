// The interface screen's button actions: the world's pause and restarts,
// the window mode, the reset of the saved progress and the character unlock.
#include "player/screens/QVPScreenUi.h"

#include "CCArray.h"
#include "CCRandom.h"
#include "DebugLog.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/store/QVModelController.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPLockStateTable.h"
#include "player/QVPCoins.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/QVServices.h"
#include "player/screens/QVPObjectButton.h"
#include "player/screens/QVPObjectCharacterSelector.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPSwitchStateTable.h"
#include "player/world/QVPScreenScene.h"

#include <vector>

namespace {

// The store and the general settings are the loader's until loading has
// finished.
bool refusedWhileLoading(bool loading, const char* action) {
    // Returns the flag it was given, so a handler can log the refusal and leave in one condition.
    if (loading) {
        debugLog("[QVPScreenUi] %s refused: the game is still loading", action);
    }
    return loading;
}

// The store indices of the characters still locked whose price the coins' total pays.
std::vector<size_t> affordableCharacters() {
    const auto characters = QVModelController::shared().getModels<QVModelAssetCharacter>();
    QVPSettingsController* settings = QVPSettingsController::shared();
    const auto total = static_cast<float>(QVPScoreStore::getWorldScores("").coins.total);
    std::vector<size_t> affordable;
    for (size_t i = 0; i < characters.size(); ++i) {
        // A price equal to the total is affordable. With a total of 100 and locked characters
        // priced 50, 100 and 150 at indices 0 to 2, the result is 0 and 1. The index doubles as
        // the character's number in the settings, so the store order must stay the same between
        // this list and its use.
        if (!settings->isCharacterUnlocked(static_cast<int>(i)) && characters[i]->getPrice() <= total) {
            affordable.push_back(i);
        }
    }
    return affordable;
}

// Pays the character's price out of the coins and unlocks and selects it.
void buyCharacter(size_t index) {
    const auto characters = QVModelController::shared().getModels<QVModelAssetCharacter>();
    // The index must come from affordableCharacters, as it is not checked here. When the coins
    // cannot be spent, nothing is unlocked or selected.
    if (!QVPCoins::spendCoins(characters[index]->getPrice())) {
        return;
    }
    QVPSettingsController* settings = QVPSettingsController::shared();
    settings->unlockCharacter(static_cast<unsigned>(index));
    settings->setSelectedCharacter(static_cast<int>(index));
    // Saved once, after both changes, so the unlock and the selection are written together.
    settings->save();
}

}  // namespace

// Null when no world is current or when the world screen is not a world scene.
QVPScreenScene* QVPScreenUi::currentWorld() {
    QVPScreen* world = QVPScreenController::shared().getWorldScreen();
    return world ? world->asWorldScene() : nullptr;
}

void QVPScreenUi::afterTransition(Action action) {
    // runAfterTransition would replace the stored action, so without this check a second press
    // during the exit would override the first. A screen with no close frames runs the action at
    // once and does not enter kExit for it.
    if (getTransitionState() == kExit) {
        return;
    }
    runAfterTransition(std::move(action));
}

void QVPScreenUi::bindActions() {
    struct Binding {
        const char* action;
        cocos2d::SEL_MenuHandler handler;
    };
    static const Binding kBindings[] = {
        {"kPauseButton", menu_selector(QVPScreenUi::pausePressed)},
        {"kRestartButton", menu_selector(QVPScreenUi::restartPressed)},
        {"kRestartCheckpointButton", menu_selector(QVPScreenUi::restartCheckpointPressed)},
        {"kBackButton", menu_selector(QVPScreenUi::backPressed)},
        {"kBackToButton", menu_selector(QVPScreenUi::backToPressed)},
        {"kResetButton", menu_selector(QVPScreenUi::resetPressed)},
        {"kReviewButton", menu_selector(QVPScreenUi::reviewPressed)},
        {"kShareButton", menu_selector(QVPScreenUi::sharePressed)},
        {"kExitButton", menu_selector(QVPScreenUi::exitPressed)},
    };
    for (const Binding& binding : kBindings) {
        setTargetForAction(binding.action, this, binding.handler);
    }
}

void QVPScreenUi::bindWindowModeButtons() {
    // Either button may be missing from a screen, hence the null checks here and in
    // showWindowMode.
    mFullscreenButton = getButtonForAction("kFullscreen");
    mWindowedButton = getButtonForAction("kWindowed");
    if (mFullscreenButton) {
        mFullscreenButton->setTarget(this, menu_selector(QVPScreenUi::fullscreenPressed));
    }
    if (mWindowedButton) {
        mWindowedButton->setTarget(this, menu_selector(QVPScreenUi::windowedPressed));
    }
    showWindowMode(QVPSettingsController::shared()->isFullscreen());
}

// In full screen the kFullscreen button is hidden and the kWindowed one shown; in a window it is
// the other way round.
void QVPScreenUi::showWindowMode(bool fullscreen) {
    if (mFullscreenButton) {
        mFullscreenButton->setVisible(!fullscreen);
    }
    if (mWindowedButton) {
        mWindowedButton->setVisible(fullscreen);
    }
}

template <class Call> void QVPScreenUi::afterTransitionInWorld(Call call) {
    afterTransition([call] {
        // The world is looked up when the action runs, not when the button is pressed, because it
        // may have gone during the exit transition.
        if (QVPScreenScene* world = currentWorld()) {
            call(*world);
        }
    });
}

// The banner stays up when the world shows one itself.
void QVPScreenUi::hideBannerUnlessShownBy(const QVPScreenScene& world) {
    if (!world.willShowBanner()) {
        hideBanner();
    }
}

void QVPScreenUi::pausePressed(cocos2d::CCObject* sender) {
    afterTransitionInWorld([sender](QVPScreenScene& world) { world.pause(sender); });
}

void QVPScreenUi::restartPressed(cocos2d::CCObject*) {
    // The scores are reset before the requests are processed, so the new run does not start from
    // the old ones.
    afterTransitionInWorld([this](QVPScreenScene& world) {
        hideBannerUnlessShownBy(world);
        world.resetWorldScores();
        world.processRequests(kRequestsNewRun);
    });
}

void QVPScreenUi::restartCheckpointPressed(cocos2d::CCObject*) {
    // Unlike restartPressed, this does not call resetWorldScores. The switch states are cleared
    // before the world is touched, and the interface screen is changed last, once the world has
    // been dealt with.
    afterTransitionInWorld([this](QVPScreenScene& world) {
        QVPSwitchStateTable::clear();
        hideBannerUnlessShownBy(world);
        world.restartIntro();
        world.handleGameOver(false);
        world.showPreviousUiScreen();
    });
}

void QVPScreenUi::backPressed(cocos2d::CCObject*) {
    afterTransition([this] { goBack(); });
}

// Takes the same guarded path as backPressed, so a key press during the exit transition is dropped
// too.
void QVPScreenUi::keyBackClicked() {
    debugLog("[QVPScreenUi] keyBackClicked");
    afterTransition([this] { goBack(); });
}

void QVPScreenUi::backToPressed(cocos2d::CCObject* sender) {
    auto* button = dynamic_cast<QVPObjectButton*>(sender);
    // The model is fetched at the press and held by the action, so the button itself is not needed
    // after the transition. A sender that is not a button gives goBackTo a null model.
    std::shared_ptr<QVModelObjectButton> model =
        button ? castModelKindOf<QVModelObjectButton>(QVModel::Pointer(button->getModel())) : nullptr;
    afterTransition([this, model] { goBackTo(model); });
}

void QVPScreenUi::resetPressed(cocos2d::CCObject*) {
    if (refusedWhileLoading(isLoading(), "reset")) {
        return;
    }
    // Nothing is erased here; the erasing waits in resetConfirmed for the player's answer.
    QVServices::shared().askConfirmation(QVModelGeneralSettings::shared()->getResetText(), this,
                                         static_cast<QVServices::ConfirmationCallback>(&QVPScreenUi::resetConfirmed));
}

void QVPScreenUi::resetConfirmed(bool yes) {
    if (!yes) {
        return;
    }
    QVPScoreStore::clear();
    QVPCheckpointStore::clear();
    // The table is cleared before its listeners run, so they see the cleared lock states and not
    // the old ones.
    QVPLockStateTable::clear();
    QVPLockStateTable::runListeners();
    QVPSettingsController* settings = QVPSettingsController::shared();
    settings->reset(true);
    settings->save();
}

void QVPScreenUi::reviewPressed(cocos2d::CCObject* sender) {
    showGameServices(sender);
}

void QVPScreenUi::sharePressed(cocos2d::CCObject*) {
    debugLog("Share Button Action");
}

void QVPScreenUi::exitPressed(cocos2d::CCObject*) {
    QVServices::shared().exitGame();
}

void QVPScreenUi::fullscreenPressed(cocos2d::CCObject*) {
    switchWindowMode(true);
}

void QVPScreenUi::windowedPressed(cocos2d::CCObject*) {
    switchWindowMode(false);
}

// Acts at once, without an exit transition, and keeps three things in step: the visible button,
// the setting and the window.
void QVPScreenUi::switchWindowMode(bool fullscreen) {
    showWindowMode(fullscreen);
    QVPSettingsController::shared()->setFullscreen(fullscreen);
    QVServices::shared().setFullscreen(fullscreen);
}

void QVPScreenUi::unlockCharacterPressed(cocos2d::CCObject*) {
    // The character models and settings read below belong to the loader until it is done.
    if (refusedWhileLoading(isLoading(), "character unlock")) {
        return;
    }
    const std::vector<size_t> affordable = affordableCharacters();
    if (affordable.empty()) {
        const std::string& text = QVModelGeneralSettings::shared()->getNotEnoughCurrencyText();
        debugLog("[QVPScreenUi] %s", text.c_str());
        // With no target and no callback the question serves as a plain notice, and the answer
        // goes nowhere.
        QVServices::shared().askConfirmation(text, nullptr, nullptr);
    } else {
        // The remainder keeps the pick inside the list, which is not empty here. With indices 2, 5
        // and 7 affordable, a random value of 16 gives 16 % 3 = 1 and picks character 5.
        const size_t pick = affordable[static_cast<size_t>(cocos2d::random15()) % affordable.size()];
        if (QVPObjectCharacterSelector* selector = getCharacterSelector()) {
            // The selector shows the character and unlocks it its own way.
            selector->setCurrentIndex(static_cast<int32_t>(pick));
            selector->requestUnlock(static_cast<int32_t>(pick));
        } else {
            buyCharacter(pick);
        }
    }
    // A purchase lowers the coins and the number of locked characters, so the buttons may have to
    // disappear.
    refreshUnlockButtons();
}

// Looks only at the direct children of the interface root and returns the first selector among
// them, or null, in which case unlockCharacterPressed buys the character itself.
QVPObjectCharacterSelector* QVPScreenUi::getCharacterSelector() const {
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(getUiRoot()->getChildren(), child) {
        if (auto* selector = dynamic_cast<QVPObjectCharacterSelector*>(child)) return selector;
    }
    return nullptr;
}

// The price check is made once and applied to every button with this action, so they appear and
// vanish together.
void QVPScreenUi::refreshUnlockButtons() {
    const bool affordable = !affordableCharacters().empty();
    for (cocos2d::CCMenuItem* unlock : getButtonsForAction("kUnlockCharacter")) {
        unlock->setVisible(affordable);
    }
}
