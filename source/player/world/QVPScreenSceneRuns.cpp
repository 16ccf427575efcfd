// Run control of the world scene: reset, requests, pause, game over and the
// interface overlay.
#include "player/world/QVPScreenScene.h"

#include "DebugLog.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelComponentScore.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPInputController.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"
#include "player/screens/QVPScreenUi.h"
#include "player/screens/QVPSwitchStateTable.h"
#include "player/world/QVPGameplaySettings.h"

#include <algorithm>
#include <limits>

namespace {

// The sound group of the world's objects.
constexpr int kWorldSoundGroup = 1;

void saveProgress() {
    if (QVPSettingsController* settings = QVPSettingsController::shared()) {
        settings->save();
    }
}

void clearCheckpoint() {
    if (QVPCheckpoint* checkpoint = QVPCheckpointStore::getCurrentCheckpoint()) {
        *checkpoint = QVPCheckpoint();
    }
}

// Takes the world's run out of the game's totals: both back to their
// snapshots, the world's current values out of the game's, the world's run
// and snapshot cleared.
void takeBackRunScores() {
    QVPWorldScores& game = QVPScoreStore::getWorldScores("");
    QVPWorldScores& world = QVPScoreStore::getCurrentWorldScores();
    game.restoreSnapshot();
    world.restoreSnapshot();
    game.distance.current = std::max(0.0f, game.distance.current - world.distance.current);
    game.points.current = std::max(0, game.points.current - world.points.current);
    game.coins.current = std::max(0, game.coins.current - world.coins.current);
    world = QVPWorldScores();
    world.takeSnapshot();
    game.takeSnapshot();
}

}  // namespace

void QVPScreenScene::processRequests(int32_t flags) {
    if (flags == 0) {
        return;
    }
    if (getModel()) {
        if (flags & kRequestNewAttempt) {
            clearCheckpoint();
        }
        if (flags & kRequestTakeBackScores) {
            takeBackRunScores();
        }
    }
    if (QVPScreenController::shared().getWorldScreen() == this) {
        QVPSwitchStateTable::clear();
        mGameOver = false;
        resetWorld();
        if ((flags & kRequestWorldUiScreen) && QVPScreenController::shared().loadWorldUiScreen()) {
            mShownUiScreens.clear();
            if (mPaused) {
                resumeWorld();
            }
            refreshUiLayer();
        }
    }
    saveProgress();
}

void QVPScreenScene::postRequest(int32_t flags) {
    mPendingRequest = flags;
}

void QVPScreenScene::handleGameOver(bool over) {
    if (mGameOver && over) {
        return;
    }
    mGameOver = over;
    if (over) {
        saveProgress();
        QVPSwitchStateTable::clear();
        return;
    }
    resetWorld();
}

void QVPScreenScene::restartButtonPressed(cocos2d::CCObject*) {
    QVPSwitchStateTable::clear();
    clearCheckpoint();
    QVPWorldScores& world = QVPScoreStore::getCurrentWorldScores();
    world = QVPWorldScores();
    world.takeSnapshot();
    QVPScoreStore::getWorldScores("").restoreSnapshot();
    handleGameOver(false);
}

void QVPScreenScene::pause(cocos2d::CCObject*) {
    if (mPaused || mGameOver) {
        return;
    }
    if (QVPScreenController::shared().openUiScreen("Pause", false)) {
        applyPause(true);
        refreshUiLayer();
    }
}

void QVPScreenScene::applyPause(bool paused) {
    if (paused == mPaused) {
        return;
    }
    mPaused = mRequestedPause = paused;
    if (paused) {
        QVSound::pauseAll(kWorldSoundGroup);
    } else {
        resumeWorld();
    }
}

// Unpauses: the world's animations and sounds go on.
void QVPScreenScene::resumeWorld() {
    mPaused = mRequestedPause = false;
    QVSound::resumeAll(kWorldSoundGroup);
}

void QVPScreenScene::overlayClosed() {
    if (mPaused) {
        resumeWorld();
    }
}

void QVPScreenScene::removeUiLayer() {
    if (mUiLayer) {
        mUiLayer->removeFromParent();
        mUiLayer = nullptr;
    }
}

void QVPScreenScene::refreshUiLayer() {
    removeUiLayer();
    attachUiScreen();
    const std::string name = QVPScreenController::shared().getCurrentUiScreenName();
    if (mPaused) {
        if (mShownUiScreens.count(name) > 0) {
            resumeWorld();
        }
    } else {
        mShownUiScreens.insert(name);
    }
    if (mUiLayer) {
        mUiLayer->update(0);
    }
}

void QVPScreenScene::showPreviousUiScreen() {
    if (QVPScreenController::shared().previousUiScreen()) {
        refreshUiLayer();
    }
}

void QVPScreenScene::resetWorldScores() {
    const auto model = getModel();
    const auto score = model ? model->childOfType<QVModelComponentScore>() : nullptr;
    if (score) {
        QVPScoreStore::resetWorldScores(score->isResetDistance(), score->isResetPoints(), score->isResetCoins(), false);
    }
}

void QVPScreenScene::resetWorld() {
    mInputController->removeAllCharacters();
    mSpeedDecay = 0;
    mScoredDistance = std::numeric_limits<float>::lowest();
    mGameOverCountdown = selectedCharacterGameOverDelay();
    flash(0);
    shake(0);
    mInputController->removeAllMotors();
    mInputController->removeAllActionObjects();
    decrementSectionCooldowns();
    QVSound::stopAll(kWorldSoundGroup);
    mPaused = mGameOver = false;
    mLookAheadDistance = kStartLookAhead;
    mQueuedEndDistance = 0;
    QVPScoreStore::getCurrentWorldScores().restoreSnapshot();
    QVPScoreStore::getWorldScores("").restoreSnapshot();
    mGameplaySettings->setGameSpeedCurrent(mGameplaySettings->getGameSpeedMin());
    mMagnetActive = false;
    saveProgress();
}
