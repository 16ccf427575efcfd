// Run control of the world scene: reset, requests, pause, game over and the
// interface overlay.
#include "player/world/QVPScreenScene.h"
#include "player/world/QVPWorldUtilities.h"

#include "CCArray.h"
#include "DebugLog.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreenScene.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelComponentScore.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectButtonPowerup.h"
#include "model/store/QVModelController.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPInputController.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"
#include "player/objects/QVPObjectAssetPowerup.h"
#include "player/screens/QVPObjectButton.h"
#include "player/screens/QVPObjectButtonPurchase.h"
#include "player/screens/QVPScreenUi.h"
#include "player/screens/QVPSwitchStateTable.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPObjectAsset.h"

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

// Every powerup button that refills at the start of a run brings its
// powerup's inventory up to its maximum, ending the powerup's refill timer.
void refillPowerupsAtStart() {
    QVPSettingsController* settings = QVPSettingsController::shared();
    QVModelController& store = QVModelController::shared();
    for (const auto& button : store.getModels<QVModelObjectButtonPowerup>()) {
        if (!button->isRefillAtStart() || !screenContainingModel(button)) {
            continue;
        }
        const auto powerup = castModel<QVModelAssetPowerup>(store.getModel(uint32_t(button->getPowerupSelectionId())));
        if (powerup && button->getMaxRefill() > float(settings->getInventoryCount(powerup))) {
            settings->setInventoryCount(powerup, qvSaturate<int>(button->getMaxRefill()));
            settings->removeRefillTimer(powerup->id());
        }
    }
}

void clearCheckpoint() {
    if (QVPCheckpoint* checkpoint = QVPCheckpointStore::getCurrentCheckpoint()) {
        *checkpoint = QVPCheckpoint();
    }
}

void refillLives(QVModelComponentHealth* health) {
    if (health) {
        health->setCurrentLives(health->getLives());
    }
}

// A counter at 0 gets its lives back, so that a new attempt has them all.
void refillSpentLives(QVModelComponentHealth* health) {
    if (health && health->getCurrentLives() == 0) {
        refillLives(health);
    }
}

// A new attempt: per-game purchases can be bought again and the checkpoint is gone.
void startNewAttempt() {
    QVPObjectButtonPurchase::resetPerGamePurchases();
    clearCheckpoint();
}

// The run's values and their snapshots are 0; best and total stay.
void clearRun(QVPWorldScores& scores) {
    scores.distance.current = 0;
    scores.points.current = 0;
    scores.coins.current = 0;
    scores.takeSnapshot();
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
    clearRun(world);
    game.takeSnapshot();
}

// The port of the pause screen: named like the pressing button's model.
std::string pausePortName(cocos2d::CCObject* sender) {
    const auto* button = dynamic_cast<QVPObjectButton*>(sender);
    const auto model = button ? button->getModel() : nullptr;
    return model && !model->name().empty() ? model->name() : "Pause";
}

}  // namespace

void QVPScreenScene::processRequests(int32_t flags) {
    if (flags == 0) {
        return;
    }
    QVModelComponentHealth* health = mLivesHealth.get();
    if (getModel()) {
        if (flags & kRequestNewAttempt) {
            startNewAttempt();
            refillLives(health);
        }
        if (flags & kRequestTakeBackScores) {
            takeBackRunScores();
        }
    }
    refillSpentLives(health);
    if (getCurrentScreen() == this) {
        QVPSwitchStateTable::clear();
        mGameOver = false;
        resetWorld();
        showAds();
        if ((flags & kRequestWorldUiScreen) && QVPScreenController::shared().loadWorldUiScreen()) {
            mShownUiScreens.clear();
            if (mPaused) {
                resumeWorld();
            }
            refreshUiLayer();
        }
    }
    setUiVisible(true);
    saveProgress();
}

void QVPScreenScene::postRequest(int32_t flags) {
    if (!mUiLayer) {
        mPendingRequest = flags;
        return;
    }
    mUiLayer->runAfterTransition([this, flags] { mPendingRequest = flags; });
}

void QVPScreenScene::handleGameOver(bool over) {
    if (mGameOver && over) {
        return;
    }
    if (over && useLife()) {
        return;
    }
    mGameOver = over;
    if (!over) {
        resetWorld();
        showAds();
        return;
    }
    setActionsPaused(mWorldLayer, true);
    endPowerupsIn(mWorldLayer);
    saveProgress();
    QVPSwitchStateTable::clear();
    if (mUiLayer) {
        mUiLayer->setButtonsEnabled(false);
    }
}

// Takes one life; while some are left, the run starts again at its
// checkpoint once the overlay has gone out. False when the run is over.
bool QVPScreenScene::useLife() {
    QVModelComponentHealth* health = mLivesHealth.get();
    if (!health) {
        return false;
    }
    const int lives = health->getCurrentLives();
    if (lives <= 0) {
        health->setCurrentLives(0);
        return false;
    }
    health->setCurrentLives(lives - 1);
    if (lives - 1 == 0) {
        return false;
    }
    postRequest(kRequestWorldUiScreen);
    return true;
}

// A new attempt from the start with the scores of its start.
void QVPScreenScene::restartButtonPressed(cocos2d::CCObject*) {
    startNewAttempt();
    QVPSwitchStateTable::clear();
    clearRun(QVPScoreStore::getCurrentWorldScores());
    QVPScoreStore::getWorldScores("").restoreSnapshot();
    refillSpentLives(mLivesHealth.get());
    handleGameOver(false);
}

void QVPScreenScene::endPowerupsIn(cocos2d::CCNode* node) {
    cocos2d::CCArray* powerups = cocos2d::CCArray::create();
    // Collected before any ends, since an ending powerup lets go of its children.
    collectBelow(node, powerups,
                 [](cocos2d::CCNode* child) { return dynamic_cast<QVPObjectAssetPowerup*>(child) != nullptr; });
    cocos2d::CCObject* element = nullptr;
    CCARRAY_FOREACH(powerups, element) {
        static_cast<QVPObjectAssetPowerup*>(element)->setState(QVPObject::kStateDying);
    }
}

void QVPScreenScene::pause(cocos2d::CCObject* sender) {
    if (mPaused || mGameOver) {
        return;
    }
    if (QVPScreenController::shared().openUiScreen(pausePortName(sender), false)) {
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
        setActionsPaused(mWorldLayer, true);
        QVSound::pauseAll(kWorldSoundGroup);
    } else {
        resumeWorld();
    }
}

// Unpauses: the world's animations and sounds go on.
void QVPScreenScene::resumeWorld() {
    mPaused = mRequestedPause = false;
    showAds();
    setActionsPaused(mWorldLayer, false);
    QVSound::resumeAll(kWorldSoundGroup);
}

void QVPScreenScene::overlayClosed() {
    if (mPaused) {
        resumeWorld();
    }
    setUiVisible(true);
    restartIntro();
    playBackgroundMusic();
}

void QVPScreenScene::childScreenClosed(QVPScreen* child) {
    if (child == mUiLayer) {
        mUiLayer = nullptr;
    }
    overlayClosed();
}

void QVPScreenScene::setActionsPaused(cocos2d::CCNode* node, bool paused) {
    if (!node) {
        return;
    }
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        setActionsPaused(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), paused);
    }
    if (auto* animation = dynamic_cast<QVPAnimationObject*>(node)) {
        paused ? animation->pause() : animation->resume();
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
    mWorldLayer->resetFrame();
    mWorldLayer->setPosition(cocos2d::CCPointZero);
    mWorldLayer->setSmoothing(1);
    mSpeedDecay = 0;
    mScoredDistance = std::numeric_limits<float>::lowest();
    mGameOverCountdown = selectedCharacterGameOverDelay();
    flash(0);
    shake(0);
    removeWorldObjects();
    mInputController->removeAllMotors();
    mInputController->removeAllActionObjects();
    decrementSectionCooldowns();
    QVSound::stopAll(kWorldSoundGroup);
    mPaused = mGameOver = false;
    mLookAheadDistance = kStartLookAhead;
    mQueuedEndDistance = 0;
    // A half-built section of the last run would be finished at its old place.
    mCreationQueue.clear();
    clearCloneQueue();
    mLivesHealth = nullptr;
    const int destination = queueStartSections();
    noteLivesCharacter();
    restoreCheckpoint();
    QVPScoreStore::getCurrentWorldScores().restoreSnapshot();
    QVPScoreStore::getWorldScores("").restoreSnapshot();
    mGameplaySettings->setGameSpeedCurrent(mGameplaySettings->getGameSpeedMin());
    mMagnetActive = false;
    refillPowerupsAtStart();
    fillAhead();
    runCreationQueue("updaing object creation queue");
    createInitSectionObjects(destination);
    noteLivesCharacter();
    if (const auto model = getModel()) {
        mWorldLayer->setSmoothing(model->getCameraSmooth());
    }
    // A run that ended with the overlay's buttons off takes input again.
    if (mUiLayer) {
        mUiLayer->setButtonsEnabled(true);
    }
    saveProgress();
}

// The lives of a run are those of its first character's asset, also after
// that character has gone.
void QVPScreenScene::noteLivesCharacter() {
    if (mLivesHealth) {
        return;
    }
    if (const auto asset = mInputController->getFirstCharacterAsset()) {
        mLivesHealth = asset->childOfType<QVModelComponentHealth>();
    }
}

// Every object of the last run goes, background layers aside.
void QVPScreenScene::removeWorldObjects() {
    cocos2d::CCObject* element = nullptr;
    CCARRAY_FOREACH(mWorldLayer->getChildren(), element) {
        auto* child = static_cast<cocos2d::CCNode*>(element);
        auto* object = dynamic_cast<QVPObject*>(child);
        if (object && object->getTypeFlags() == QVPObject::kTypeBackground) {
            object->restart();
            continue;
        }
        if (object) {
            object->setState(QVPObject::kStateDestroyed);
        }
        if (child->getParent()) {
            child->removeFromParentAndCleanup(true);
        }
    }
}

// The destination's sections, else the first section, built completely;
// answers the start section to take init sections from.
int QVPScreenScene::queueStartSections() {
    const int destination = QVPScreenController::shared().getDestinationSectionId();
    bool queued = false;
    if (destination != 0) {
        for (const auto& section : mLevelSections) {
            if (int(section->id()) == destination) {
                mQueuedEndDistance += addLevelSection(section, mQueuedEndDistance);
                queued = true;
            }
        }
        if (queued) {
            runCreationQueue("[destinetion] updaing object creation queue");
        }
    }
    if (!queued) {
        addFirstLevelSection();
    }
    return destination != 0 ? destination : QVPScreenController::shared().getDestinationSectionId();
}

// Steps the world until the queued sections reach the look-ahead distance.
void QVPScreenScene::fillAhead() {
    for (int pass = 0;; ++pass) {
        if (pass == kMaxFillPasses) {
            debugLog("[QVPScreenScene] filling ahead stopped after %d passes", kMaxFillPasses);
            return;
        }
        const float before = mQueuedEndDistance;
        update(0);
        if (!(mLookAheadDistance > mQueuedEndDistance && mQueuedEndDistance != before)) {
            return;
        }
    }
}
