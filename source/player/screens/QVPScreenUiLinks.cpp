// Where the interface screen's navigation, back and back-to buttons lead,
// through the screen controller.
#include "player/screens/QVPScreenUi.h"

#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectLockButton.h"
#include "player/screens/QVPScreenController.h"
#include "player/world/QVPScreenScene.h"

namespace {

// The request flags a navigation button's "Action" gives the world it starts.
int requestFlagsOf(const std::string& action) {
    // An action that matches neither name, an empty one included, asks for a new run. The 0 for
    // kStartCheckpointButton makes switchScreen skip processRequests altogether.
    if (action == "kStartKeepScores") {
        return QVPScreenUi::kRequestsKeepScores;
    }
    if (action == "kStartCheckpointButton") {
        return 0;
    }
    return QVPScreenUi::kRequestsNewRun;
}

}  // namespace

void QVPScreenUi::followLink(const std::shared_ptr<QVModelObjectButton>& model) {
    if (!model) {
        return;
    }
    const bool lockButton = castModel<QVModelObjectLockButton>(model) != nullptr;
    // Only a lock button carries the controller's stored section on. Any other button passes 0,
    // which overwrites the stored section when switchScreen replaces the scene.
    const int destination = lockButton ? QVPScreenController::shared().getDestinationSectionId() : 0;
    switchScreen(model->name(), destination, requestFlagsOf(model->getAction()), 2, 0);
}

void QVPScreenUi::switchScreen(const std::string& port, int destinationSectionId, int requestFlags, int pauseMode,
                               int scoreMode) {
    QVPScreenController& screens = QVPScreenController::shared();
    // The port is tried as a UI screen first. If it opens over a current world, the scene stays
    // and only its UI layer is refreshed; the request flags and the score mode play no part on
    // this path.
    if (screens.openUiScreen(port, false)) {
        if (QVPScreenScene* world = currentWorld()) {
            // Mode 0 requests the pause, 2 leaves it as it is, and another value such as 1
            // withdraws it.
            if (pauseMode != 2) {
                world->setPauseRequested(pauseMode == 0);
            }
            world->refreshUiLayer();
        } else if (cocos2d::CCScene* scene = screens.getCurrentScene()) {
            screens.setDestinationSectionId(destinationSectionId);
            replaceScene(scene);
        }
        return;
    }
    if (!screens.followPort(port, true, scoreMode)) {
        return;
    }
    cocos2d::CCScene* scene = screens.getCurrentScene();
    if (!scene) {
        return;
    }
    // The requests go to the world that is current before replaceScene runs, so this step has to
    // stay ahead of it.
    if (requestFlags != 0) {
        if (QVPScreenScene* world = currentWorld()) {
            world->processRequests(requestFlags);
        }
    }
    screens.setDestinationSectionId(destinationSectionId);
    replaceScene(scene);
}

void QVPScreenUi::switchScreenAfterTransition(const std::string& port, int destinationSectionId, int requestFlags,
                                              int pauseMode, int scoreMode) {
    // The port is copied into the closure because the reference may be gone by the time it runs.
    // The screen itself is held by a bare pointer and must still exist then.
    afterTransition([this, port, destinationSectionId, requestFlags, pauseMode, scoreMode] {
        switchScreen(port, destinationSectionId, requestFlags, pauseMode, scoreMode);
    });
}

void QVPScreenUi::goBack() {
    if (QVPScreenScene* world = currentWorld()) {
        world->showPreviousUiScreen();
        return;
    }
    QVPScreenController& screens = QVPScreenController::shared();
    if (screens.previousUiScreen()) {
        replaceScene(screens.getCurrentScene());
    }
}

void QVPScreenUi::goBackTo(const std::shared_ptr<QVModelObjectButton>& model) {
    if (!model) {
        return;
    }
    QVPScreenController& screens = QVPScreenController::shared();
    screens.setDestinationSectionId(0);
    // Result 1 calls for a new scene, while 2 keeps the present one and refreshes its UI layer.
    // Other results change nothing here.
    switch (screens.setCurrentScreens(model->resolveBackToWorld(), model->resolveBackTo(), 0)) {
    case 1:
        replaceScene(screens.getCurrentScene());
        break;
    case 2:
        if (QVPScreenScene* world = currentWorld()) {
            if (world->isGameOver()) {
                world->processRequests(1);
            }
            world->refreshUiLayer();
        }
        break;
    default:
        break;
    }
}
