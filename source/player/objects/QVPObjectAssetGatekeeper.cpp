/*
 * Counts character contacts and, once the count exceeds the model's limit, asks for the
 * destruction of the character that made the contact.
 */
#include "player/objects/QVPObjectAssetGatekeeper.h"

#include "DebugLog.h"
#include "model/objects/QVModelObjectGatekeeper.h"

#include <limits>

QVPObjectAssetGatekeeper::QVPObjectAssetGatekeeper(std::shared_ptr<QVModelObjectGatekeeper> model)
    : QVPObjectAssetTrigger(model, kTypeLogic), mGatekeeperModel(std::move(model)) {}

QVPObjectAssetGatekeeper* QVPObjectAssetGatekeeper::create(std::shared_ptr<QVModelObjectGatekeeper> model) {
    return createAutoreleased<QVPObjectAssetGatekeeper>(std::move(model));
}

// A "Passed Amount" that is not a number lets every character pass.
void QVPObjectAssetGatekeeper::beginContact(QVPObject* other) {
    debugLog("gatekeeper begin contact");
    if (!other || !isTriggeringCharacter(*other)) return;
    // Stops at the maximum, as signed overflow is undefined.
    if (mContactCount < std::numeric_limits<int32_t>::max()) ++mContactCount;
    // The present contact is already counted: with an amount of 2, the third is destroyed.
    if (float(mContactCount) > mGatekeeperModel->getPassedAmount()) other->requestState(kStateDestroyed);
}
