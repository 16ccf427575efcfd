/*
 * Runs a screen's intro, shown and exit states and passes each change to its objects. Every state
 * change ends in restartIntro, which zeroes the timer, so durations count from the latest change.
 * Leaving goes through runAfterTransition, which stores an action, enters the exit state and lets
 * the scheduler run the action later.
 */
#include "player/screens/QVPScreen.h"

#include "DebugLog.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectButton.h"
#include "player/screens/QVPScreenObjectTable.h"

namespace {

// Animation lengths are counted in frames of 1/30 second: 45 frames are reached at 1.5 seconds.
constexpr double kFrameTime = 1.0 / 30;

bool reached(float timer, int frames) {
    return static_cast<double>(timer) >= frames * kFrameTime;
}

}  // namespace

// The exit state never advances here; its end is the scheduled runStoredAction. Setting kShown
// again is how an idle animation loops.
void QVPScreen::advanceTransition() {
    if (!mScreenModel) return;
    if (mTransitionState == kIntro && reached(mTransitionTimer, mScreenModel->getOpenAnimationFrames())) {
        setTransitionState(kShown);
    } else if (mTransitionState == kShown && mScreenModel->isIdleAnimationLoop() &&
               reached(mTransitionTimer, mScreenModel->getIdleAnimationFrames())) {
        setTransitionState(kShown);
    }
}

void QVPScreen::setTransitionState(int state) {
    mTransitionState = state;
    for (const ObjectEntry& entry : mObjects) {
        // Buttons are driven directly because their table row has no state hook.
        if (auto* button = dynamic_cast<QVPObjectButton*>(entry.second)) {
            button->setTransitionState(state);
            button->update(0);
        } else if (const QVPScreenObjectRow* row = qvScreenObjectRow(*entry.first)) {
            if (row->setTransitionState) row->setTransitionState(entry.second, state);
        }
    }
    restartIntro();
}

// Rewinds the objects within the current state; mTransitionState is left as it is.
void QVPScreen::restartIntro() {
    mTransitionTimer = 0;
    for (const ObjectEntry& entry : mObjects) {
        if (entry.first->isKindOf(QVModelObjectButton::staticTypeId())) {
            if (auto* button = dynamic_cast<QVPObjectButton*>(entry.second)) button->resetTimer();
        } else if (const QVPScreenObjectRow* row = qvScreenObjectRow(*entry.first)) {
            if (row->restart) row->restart(entry.second);
        }
    }
}

void QVPScreen::runAfterTransition(Action action) {
    // A screen that handed over its scene starts nothing more.
    if (mLeaving) {
        debugLog("[%s] leaving: action ignored", mScreenModel ? mScreenModel->getKey().c_str() : "");
        return;
    }
    const int frames = mScreenModel ? mScreenModel->getCloseAnimationFrames() : 0;
    if (frames < 1) {
        action();
        return;
    }
    mStoredAction = std::move(action);
    // A second call before the first action ran replaces that action and starts the wait anew.
    // With 15 close frames the wait is 0.5 seconds.
    unschedule(schedule_selector(QVPScreen::runStoredAction));
    scheduleOnce(schedule_selector(QVPScreen::runStoredAction), static_cast<float>(frames * kFrameTime));
    setTransitionState(kExit);
}

void QVPScreen::runStoredAction(float) {
    // Moved out first: the action may store another, or let the screen go.
    Action action = std::move(mStoredAction);
    mStoredAction = nullptr;
    if (!action) return;
    // The action may remove this screen from its parent. The extra reference keeps it alive during
    // the call, and autorelease delays the drop until the code further up the stack has finished
    // with it.
    retain();
    action();
    autorelease();
}
