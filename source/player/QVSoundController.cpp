/*
 * Keeps three sets of mute buttons in step with the two mute switches of the saved progress. A
 * button press runs a toggle, which goes through the mute and unmute methods; these change the
 * switch first, then the look of the buttons, and last the sound itself. Muting effects ends the
 * running ones, while muting music remembers its model so that unmuting can play it again. The
 * buttons are connected by init, not by the constructor.
 */
#include "player/QVSoundController.h"

#include "CCMenuItem.h"
#include "DebugLog.h"
#include "audio/SimpleAudioEngine.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelSound.h"
#include "model/store/QVModelController.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"

namespace {

QVPSettingsController& settings() {
    return *QVPSettingsController::shared();
}

// Asks the player itself: after muteMusic, QVSound::currentMusic may still name a sound whose
// track is silent.
bool isMusicPlaying() {
    return CocosDenshion::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying();
}

// The model store may be walked once loading has finished; without a
// delegate no load runs at all.
bool isLoadingFinished() {
    const QVPAppDelegate* delegate = QVPAppDelegate::shared();
    return !delegate || delegate->isLoadingFinished();
}

} // namespace

QVSoundController::QVSoundController(Screen* screen) : mScreen(screen) {}

QVSoundController::~QVSoundController() {
    for (Buttons* buttons : {&mAllButtons, &mEffectsButtons, &mMusicButtons})
        releaseButtons(*buttons);
}

void QVSoundController::init() {
    collectButtons(mAllButtons, "kMuteAllSound", menu_selector(QVSoundController::toggleAll));
    collectButtons(mEffectsButtons, "kMuteSoundEffects", menu_selector(QVSoundController::toggleEffects));
    collectButtons(mMusicButtons, "kMuteBackgroundMusic", menu_selector(QVSoundController::toggleMusic));
    refreshAllButtons();
    showMuted(mEffectsButtons, settings().muteEffectsSound);
    showMuted(mMusicButtons, settings().muteBackgroundSound);
}

// The buttons are retained while listed; a second init lists them afresh.
void QVSoundController::collectButtons(Buttons& buttons, const std::string& action,
                                       cocos2d::SEL_MenuHandler toggle) {
    releaseButtons(buttons);
    buttons = mScreen->getButtonsForAction(action);
    for (cocos2d::CCMenuItem* button : buttons)
        button->retain();
    mScreen->setTargetForAction(action, this, toggle);
}

void QVSoundController::releaseButtons(Buttons& buttons) {
    for (cocos2d::CCMenuItem* button : buttons)
        button->release();
    // Emptied after the release, so a later call does not release the same buttons twice.
    buttons.clear();
}

void QVSoundController::showMuted(const Buttons& buttons, bool muted) {
    for (cocos2d::CCMenuItem* button : buttons) {
        // Muted is drawn as the menu item's selected look, not muted as its unselected one.
        if (muted) {
            button->selected();
        } else {
            button->unselected();
        }
    }
}

void QVSoundController::refreshAllButtons() {
    showMuted(mAllButtons, settings().muteEffectsSound && settings().muteBackgroundSound);
}

void QVSoundController::toggleAll(cocos2d::CCObject*) {
    if (settings().muteEffectsSound && settings().muteBackgroundSound) {
        unmuteEffects();
        unmuteMusic();
    } else {
        // With effects muted and music on, muteEffects returns at once and muteMusic sets the
        // second switch, so one press ends with both muted.
        muteEffects();
        muteMusic();
    }
}

void QVSoundController::toggleEffects(cocos2d::CCObject*) {
    if (settings().muteEffectsSound) {
        unmuteEffects();
    } else {
        muteEffects();
    }
}

void QVSoundController::toggleMusic(cocos2d::CCObject*) {
    if (settings().muteBackgroundSound) {
        unmuteMusic();
    } else {
        muteMusic();
    }
}

void QVSoundController::muteEffects() {
    if (settings().muteEffectsSound) return;
    settings().muteEffectsSound = true;
    showMuted(mEffectsButtons, true);
    refreshAllButtons();
    // Deleting sounds here runs their finish callbacks; as the switch is already set, an effect
    // they try to start is refused.
    QVSound::silenceEffects();
}

void QVSoundController::unmuteEffects() {
    if (!settings().muteEffectsSound) return;
    settings().muteEffectsSound = false;
    showMuted(mEffectsButtons, false);
    refreshAllButtons();
}

void QVSoundController::muteMusic() {
    if (settings().muteBackgroundSound) return;
    if (const QVSound* music = QVSound::currentMusic()) {
        // The model is kept rather than the QVSound, which may delete itself before the music is
        // unmuted.
        mRememberedMusic = music->getModel();
        mRememberedLoop = music->isLoop();
    }
    settings().muteBackgroundSound = true;
    showMuted(mMusicButtons, true);
    refreshAllButtons();
    mScreen->stopBackgroundMusic();
}

void QVSoundController::unmuteMusic() {
    if (!settings().muteBackgroundSound) return;
    // Cleared before the replay, because QVSound::play refuses music while this switch is set.
    settings().muteBackgroundSound = false;
    showMuted(mMusicButtons, false);
    refreshAllButtons();
    if (mRememberedMusic)
        QVSound::playAndForget(mRememberedMusic, QVSound::kInterfaceGroup, mRememberedLoop, true);
    // The player is silent here when no music was remembered or its track did not start.
    if (!isMusicPlaying()) playFallbackMusic();
    // Forgotten after use, so a later mute with no current music does not bring back an old track.
    mRememberedMusic.reset();
    mRememberedLoop = false;
}

// The screen's own music, else the first screen model's music. Both read the
// model store, so they wait until loading has finished.
void QVSoundController::playFallbackMusic() {
    if (!isLoadingFinished()) {
        debugLog("[QVSoundController] loading has not finished: no screen music to play");
        return;
    }
    mScreen->playBackgroundMusic();
    // playBackgroundMusic returns no result, so the player tells whether the screen had music to
    // start.
    if (isMusicPlaying()) return;
    for (const std::shared_ptr<QVModelScreen>& screen :
         QVModelController::shared().getModels<QVModelScreen>()) {
        // Screens without music are passed over; the search ends at the first that has some.
        if (std::shared_ptr<QVModelSound> music = screen->getMusic()) {
            QVSound::playAndForget(music, QVSound::kInterfaceGroup, screen->isLoopMusic(), true);
            return;
        }
    }
}
