// The world scene's frame: requests and pause, the fixed physics step, the
// flash and shake, and the countdown to game over.
#include "player/world/QVPScreenScene.h"

#include "CCArray.h"
#include "CCSprite.h"
#include "DebugLog.h"
#include "model/game/QVModelScreen.h"
#include "player/QVPInputController.h"
#include "player/QVPScoreStore.h"
#include "player/QVServices.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPPhysics.h"
#include "player/world/QVPWorldUtilities.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Stands for "not set yet" in mScoredDistance and mSectionEnterDistance.
constexpr float kLowestFloat = std::numeric_limits<float>::lowest();
// Velocity and position iterations of the step.
constexpr int kIterations = 6;
// The largest smoothed frame excess: the float nearest 1/14 s.
constexpr float kMaxFrameExcess = 0.0714285746f;

// The low 8 bits of the level's integer part; 0 for a level no integer holds.
unsigned char flashOpacity(float level) {
    // Also catches NaN, for which every comparison is false. Converting such a value or one too
    // large for the integer type would be undefined.
    if (!(std::fabs(level) < 1e18f)) {
        return 0;
    }
    // 127.5 gives 127 and 255 stays 255, but 256 wraps round to 0.
    return static_cast<unsigned char>(static_cast<long long>(level) & 0xff);
}

}  // namespace

// Jumps, requests and pause changes are settled first, so they take effect in the same frame. A
// paused or finished game stops there; otherwise camera, physics, effects and object creation
// follow in that order.
void QVPScreenScene::update(float dt) {
    QVPScreen::update(dt);
    runPendingJump();
    if (mPendingRequest != 0) {
        const int32_t request = mPendingRequest;
        // Cleared before the call, so that a request raised during processing is kept for the next
        // frame.
        mPendingRequest = 0;
        processRequests(request);
    }
    if (mRequestedPause != mPaused) {
        applyPause(mRequestedPause);
    }
    if (mGameOver) {
        fadeObjectSounds(dt);
    }
    if (mPaused || mGameOver) {
        return;
    }
    // The camera moves before the physics step, since updateWorld reads its move delta to queue
    // sections and scroll the backgrounds.
    mWorldLayer->setTarget(mInputController->getCharactersCenter());
    mWorldLayer->setTargetBounds(mInputController->getCharactersBounds());
    mWorldLayer->update(kFixedStep);
    stepPhysics(dt);
    updateFlash(dt);
    updateShake(dt);
    updateCloneQueue();
    // One batch per frame, after the physics step: Box2D allows no bodies to be created while its
    // world is stepping.
    updateCreationQueue();
    // Tested again because the calls since the first test may have paused the game.
    if (!mPaused) {
        updateDeathCountdown(dt);
    }
}

// One physics step and one world update per frame whatever the frame time:
// a slow frame slows the game instead of taking catch-up steps.
void QVPScreenScene::stepPhysics(float dt) {
    // A frame's excess enters at 5 percent: one frame 0.1 s too long adds 0.005. Only a lasting
    // slowdown brings the value near the cap.
    mSmoothedFrameExcess = 0.95f * mSmoothedFrameExcess + 0.05f * std::max(0.0f, dt - kFixedStep);
    if (double(mSmoothedFrameExcess) > 1.0 / 14.0) {
        mSmoothedFrameExcess = kMaxFrameExcess;
    }
    float accumulator = mSmoothedFrameExcess + kFixedStep;
    int steps = 0;
    while (accumulator >= kFixedStep) {
        // The time scale applies to the physics alone; updateWorld gets the plain fixed step.
        stepWorld(*mWorld, mGameplaySettings->getSimulationTimeScale() * kFixedStep, kIterations, kIterations);
        accumulator -= kFixedStep;
        updateWorld(kFixedStep);
        ++steps;
        // The step count ends the loop after its first pass, and the rest of the accumulator is
        // dropped with it.
        if (accumulator < kFixedStep / 2 || steps >= 1) {
            break;
        }
    }
}

void QVPScreenScene::updateWorld(float dt) {
    // Retained: an object's update may free one collected before it.
    cocos2d::CCArray* destroyed = cocos2d::CCArray::create();
    updateChildren(dt, destroyed);
    updateGameSpeed();
    updateScoredDistance();
    const cocos2d::CCPoint moved = mWorldLayer->getMoveDelta();
    queueSectionsAhead(moved);
    scrollBackgrounds(moved, dt);
    if (mFollower) {
        mFollower->setPosition(mWorldLayer->getPosition());
    }
    if (mMagnetActive) pullPowerups();
    // Comes last, so destroyed objects remain children of the layer during the calls above.
    removeDestroyed(destroyed);
}

// Children may add or remove children of the world layer while they update:
// the count is read again for each index.
void QVPScreenScene::updateChildren(float dt, cocos2d::CCArray* destroyed) {
    cocos2d::CCArray* children = mWorldLayer->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
        child->update(dt);
        if (auto* object = dynamic_cast<QVPObject*>(child)) {
            // Culling follows the child's own update, so it judges this step's position, and an
            // object it marks is collected at once.
            cullObject(object);
            if (object->getState() == QVPObject::kStateDestroyed) {
                destroyed->addObject(object);
            }
        }
    }
}

void QVPScreenScene::updateGameSpeed() {
    QVPGameplaySettings& settings = *mGameplaySettings;
    // Set by updateDeathCountdown. The speed then falls to 0 regardless of the minimum: from 5, a
    // decay of 0.1 takes about 50 steps.
    if (mSpeedDecay > 0) {
        settings.setGameSpeedCurrent(std::max(0.0f, settings.getGameSpeedCurrent() - mSpeedDecay));
        return;
    }
    float speed = settings.getGameSpeedCurrent() + settings.getGameSpeedIncrease();
    speed = std::max(speed, settings.getGameSpeedMin());
    // The maximum is applied last and wins if the two limits conflict.
    speed = std::min(speed, settings.getGameSpeedMax());
    settings.setGameSpeedCurrent(speed);
}

void QVPScreenScene::updateScoredDistance() {
    if (!mInputController->isAnyCharacterAlive()) {
        return;
    }
    const cocos2d::CCPoint direction = mGameplaySettings->getGameplayDirection();
    const float d = direction.dot(mInputController->getCharactersCenter());
    // The first reading only sets the baseline and scores nothing.
    if (mScoredDistance == kLowestFloat) {
        mScoredDistance = d;
    } else {
        const float gain = mGameplaySettings->getScoreMultiplier() * (d - mScoredDistance);
        // Moving back gives a negative gain and leaves the mark alone, so ground covered twice is
        // not scored twice. With multiplier 2, going from 100 to 103 adds 6.
        if (gain >= 0) {
            QVPScoreStore::getCurrentWorldScores().distance.add(gain);
            QVPScoreStore::getWorldScores("").distance.add(gain);
            mScoredDistance = d;
        }
    }
    // The first pass succeeds against the unset value and reports the entry alone if there is no
    // previous name. The next report waits until the run passes the end of what is queued now.
    if (mScoredDistance > mSectionEnterDistance) {
        if (!mPreviousSectionName.empty()) {
            QVServices::shared().onSceneExit(mPreviousSectionName);
        }
        QVServices::shared().onSceneEnter(mCurrentSectionName);
        mSectionEnterDistance = mQueuedEndDistance;
    }
}

// At most one section is queued per step.
void QVPScreenScene::queueSectionsAhead(const cocos2d::CCPoint& moved) {
    mLookAheadDistance += mGameplaySettings->getGameplayDirection().dot(moved);
    if (mLookAheadDistance <= mQueuedEndDistance) {
        return;
    }
    const auto section = pickLevelSection(mQueuedEndDistance);
    // The end distance does not move, so the next step picks again.
    if (section && !hasUsableWidth(*section)) {
        return;
    }
    // With no section picked this adds 0, and the next step tries again.
    mQueuedEndDistance += addLevelSection(section, mQueuedEndDistance);
    if (mSectionEnterDistance == kLowestFloat) {
        mSectionEnterDistance = mQueuedEndDistance;
    }
}

// Removed objects leave their motors first, while their joints still exist.
void QVPScreenScene::removeDestroyed(cocos2d::CCArray* destroyed) {
    std::vector<b2Body*> bodies;
    for (unsigned i = 0; i < destroyed->count(); ++i) {
        if (b2Body* body = static_cast<QVPObject*>(destroyed->objectAtIndex(i))->getBody()) {
            bodies.push_back(body);
        }
    }
    // Box2D destroys a body's joints along with the body, which would leave the input controller
    // holding dead joints.
    mInputController->removeMotorsOf(bodies);
    for (unsigned i = 0; i < destroyed->count(); ++i) {
        auto* object = static_cast<QVPObject*>(destroyed->objectAtIndex(i));
        removeMirror(object);
        if (object->getParent()) {
            object->removeFromParentAndCleanup(true);
        }
    }
}

void QVPScreenScene::updateDeathCountdown(float dt) {
    // A negative countdown means that game over has already been handled, so it is not raised
    // twice.
    if (mInputController->isAnyCharacterAlive() || mGameOverCountdown < 0) {
        return;
    }
    mSpeedDecay = 0.1f;
    if (mUiLayer) {
        mUiLayer->setButtonsEnabled(false);
    }
    if (mUiLayer && mUiLayer->screenModel()->isStopBGMOnDeath()) {
        mUiLayer->stopBackgroundMusic();
    }
    mGameOverCountdown -= dt;
    // The countdown must fall below 0, not just reach it: 1 s at 0.5 s per frame ends on the third
    // frame.
    if (mGameOverCountdown < 0) {
        handleGameOver(true);
    }
}

// While the world stands still after its run, the sounds of units and
// powerups go on following the view and fade out.
void QVPScreenScene::fadeObjectSounds(float dt) {
    cocos2d::CCObject* element = nullptr;
    CCARRAY_FOREACH(mWorldLayer->getChildren(), element) {
        auto* object = dynamic_cast<QVPObjectAsset*>(element);
        // Children that are not assets get type 0, which matches neither kind.
        const uint32_t type = object ? object->getTypeFlags() : 0;
        if (type == QVPObject::kTypeUnit || type == QVPObject::kTypePowerup) {
            object->updateIdleSound(dt);
        }
    }
}

void QVPScreenScene::flash(float duration) {
    debugLog("[QVPScreenScene] - flash: %f", double(duration));
    mFlashTime = mFlashDuration = duration;
    // Clears the sprite at once, since updateFlash does not run while the game is paused or over.
    if (duration == 0) {
        mFlashSprite->setOpacity(0);
    }
}

void QVPScreenScene::shake(float duration) {
    debugLog("[QVPScreenScene] - shake: %f", double(duration));
    mShakeTime = duration;
    if (duration == 0) {
        setPosition(cocos2d::CCPointZero);
    }
}

void QVPScreenScene::updateFlash(float dt) {
    if (mFlashTime > 0 && mFlashDuration > 0) {
        // The opacity follows the share of time left: 255 on the first frame, 127 halfway through.
        mFlashSprite->setOpacity(flashOpacity(mFlashTime / mFlashDuration * 255.0f));
        mFlashTime -= dt;
    } else {
        mFlashSprite->setOpacity(0);
    }
}

void QVPScreenScene::updateShake(float dt) {
    if (mShakeTime <= 0) {
        return;
    }
    // Full strength of 70 while a second or more is left, then a linear fade: 35 at half a second.
    const double strength = std::clamp(double(mShakeTime), 0.0, 1.0) * 70.0;
    // The axes sample the noise at different offsets, 200 and 150, so that x and y do not move in
    // step.
    const double x = noise1D((double(mShakeTime) + 200.0) * 16.0) * strength;
    const double y = noise1D((double(mShakeTime) + 150.0) * 16.0) * strength;
    setPosition(cocos2d::CCPoint(float(x), float(y)));
    mShakeTime -= dt;
}
