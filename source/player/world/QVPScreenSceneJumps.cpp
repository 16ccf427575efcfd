// Jumps away from the world scene: through a port of the world node (screen
// jumps) or the "End" port of the interface node (the end of the game).
// They wait for the start of the next update: asked for inside an object's
// update or a contact, a jump could otherwise reset the world under the
// object that asked.
#include "player/world/QVPScreenScene.h"

#include "player/screens/QVPScreenUi.h"

#include <utility>

void QVPScreenScene::screenJump(const std::string& portName, bool pauseFlag, int32_t requestFlags,
                                int portArgument) {
    deferJump([this, portName, pauseFlag, requestFlags, portArgument] {
        QVPScreenController& screens = QVPScreenController::shared();
        if (screens.openUiScreen(portName, true)) {
            applyPause(pauseFlag);
            refreshUiLayer();
            return;
        }
        if (!screens.followPort(portName, false, portArgument)) {
            return;
        }
        cocos2d::CCScene* scene = screens.getCurrentScene();
        if (!scene) {
            return;
        }
        QVPScreen* world = screens.getWorldScreen();
        if (requestFlags != 0 && world && world->asWorldScene()) {
            world->asWorldScene()->processRequests(requestFlags);
        }
        replaceScene(scene);
    });
}

void QVPScreenScene::followEndPort() {
    deferJump([this] {
        QVPScreenController& screens = QVPScreenController::shared();
        if (screens.followPort("End", true, 0)) {
            replaceScene(screens.getCurrentScene());
        }
    });
}

// One jump waits at a time; none is taken while the overlay leaves.
void QVPScreenScene::deferJump(std::function<void()> jump) {
    if (mPendingJump || (mUiLayer && mUiLayer->getTransitionState() == kExit)) {
        return;
    }
    mPendingJump = std::move(jump);
}

// With an overlay the jump waits for its exit transition.
void QVPScreenScene::runPendingJump() {
    if (!mPendingJump) {
        return;
    }
    std::function<void()> jump = std::move(mPendingJump);
    mPendingJump = nullptr;
    if (mUiLayer) {
        mUiLayer->runAfterTransition(std::move(jump));
    } else {
        jump();
    }
}
