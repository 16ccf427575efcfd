// The world scene's frame: requests and pause, the fixed physics step, the
// flash and shake, and the countdown to game over.
#include "player/world/QVPScreenScene.h"

#include "CCSprite.h"
#include "DebugLog.h"
#include "player/world/QVPWorldUtilities.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest smoothed frame excess: the float nearest 1/14 s.
constexpr float kMaxFrameExcess = 0.0714285746f;

// The low 8 bits of the level's integer part; 0 for a level no integer holds.
unsigned char flashOpacity(float level) {
    if (!(std::fabs(level) < 1e18f)) {
        return 0;
    }
    return static_cast<unsigned char>(static_cast<long long>(level) & 0xff);
}

}  // namespace

void QVPScreenScene::update(float dt) {
    QVPScreen::update(dt);
    if (mPendingRequest != 0) {
        const int32_t request = mPendingRequest;
        mPendingRequest = 0;
        processRequests(request);
    }
    if (mRequestedPause != mPaused) {
        applyPause(mRequestedPause);
    }
    if (mPaused || mGameOver) {
        return;
    }
    stepPhysics(dt);
    updateFlash(dt);
    updateShake(dt);
}

// One physics step and one world update per frame whatever the frame time:
// a slow frame slows the game instead of taking catch-up steps.
void QVPScreenScene::stepPhysics(float dt) {
    mSmoothedFrameExcess = 0.95f * mSmoothedFrameExcess + 0.05f * std::max(0.0f, dt - kFixedStep);
    if (double(mSmoothedFrameExcess) > 1.0 / 14.0) {
        mSmoothedFrameExcess = kMaxFrameExcess;
    }
    float accumulator = mSmoothedFrameExcess + kFixedStep;
    int steps = 0;
    while (accumulator >= kFixedStep) {
        accumulator -= kFixedStep;
        updateWorld(kFixedStep);
        ++steps;
        if (accumulator < kFixedStep / 2 || steps >= 1) {
            break;
        }
    }
}

void QVPScreenScene::updateWorld(float) {}

void QVPScreenScene::flash(float duration) {
    debugLog("[QVPScreenScene] - flash: %f", double(duration));
    mFlashTime = mFlashDuration = duration;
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
    const double strength = std::clamp(double(mShakeTime), 0.0, 1.0) * 70.0;
    const double x = noise1D((double(mShakeTime) + 200.0) * 16.0) * strength;
    const double y = noise1D((double(mShakeTime) + 150.0) * 16.0) * strength;
    setPosition(cocos2d::CCPoint(float(x), float(y)));
    mShakeTime -= dt;
}
