/*
 * Turns a character's touch into a jump to another world. The contact only requests the moving
 * state; entering that state passes the model's name, its pause setting and the flags looked up
 * from its function text to the current world scene, then requests idle again.
 */
#include "player/objects/QVPObjectAssetScreenJump.h"

#include "model/objects/QVModelObjectScreenJump.h"
#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/world/QVPScreenScene.h"

namespace {

// The port argument of every jump.
constexpr int kJumpPortArgument = 1;

struct FunctionFlags {
    const char* function;
    int32_t flags;
};

const FunctionFlags kFunctionFlags[] = {
    {"kStartKeepScores", QVPScreenScene::kRequestNewAttempt},
    {"kStartCheckpointJump", 0},
};

constexpr int32_t kOtherFunctionFlags = QVPScreenScene::kRequestNewAttempt | QVPScreenScene::kRequestTakeBackScores;

} // namespace

QVPObjectAssetScreenJump::QVPObjectAssetScreenJump(std::shared_ptr<QVModelObjectScreenJump> model)
    : QVPObjectAssetTrigger(model, kTypeLogic), mJumpModel(std::move(model)) {}

QVPObjectAssetScreenJump* QVPObjectAssetScreenJump::create(std::shared_ptr<QVModelObjectScreenJump> model) {
    return createAutoreleased<QVPObjectAssetScreenJump>(std::move(model));
}

// Compares the whole text, case included. An empty or misspelt function matches no entry and gets
// both flags, 2 | 4 = 6, not 0.
int32_t QVPObjectAssetScreenJump::requestFlagsFor(const std::string& function) {
    for (const FunctionFlags& entry : kFunctionFlags)
        if (function == entry.function) return entry.flags;
    return kOtherFunctionFlags;
}

void QVPObjectAssetScreenJump::beginContact(QVPObject* other) {
    const auto* character = dynamic_cast<const QVPObjectAssetCharacter*>(other);
    if (!character) return;
    const int state = character->getState();
    if (state != kStateDying && state != kStateDestroyed) requestState(kStateMoving);
}

void QVPObjectAssetScreenJump::setState(int state) {
    QVPObjectAsset::setState(state);
    if (state != kStateMoving) return;
    if (QVPScreenScene* scene = currentWorldScene())
        scene->screenJump(mJumpModel->name(), mJumpModel->isPauseCurrentWorld(),
                          requestFlagsFor(mJumpModel->getFunction()), kJumpPortArgument);
    // Requested even when no world scene was found, so that the object does not stay in the moving
    // state.
    requestState(kStateIdle);
}
