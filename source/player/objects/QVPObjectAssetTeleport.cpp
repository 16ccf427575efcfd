/*
 * Passes an entering character on to the matching teleports nearby. A contact stores the character
 * and requests the moving state, in which setState runs the transfer. While the character is held,
 * update enters that state again each frame, so a transfer that found no target is tried again.
 * The stored pointer is not retained and relies on the character's destroy callback to be cleared
 * in time.
 */
#include "player/objects/QVPObjectAssetTeleport.h"

#include "model/objects/QVModelObjectTeleport.h"
#include "player/world/QVPScreenScene.h"

QVPObjectAssetTeleport::QVPObjectAssetTeleport(std::shared_ptr<QVModelObjectTeleport> model)
    : QVPObjectAssetTrigger(model, kTypeTeleport), mTeleportModel(std::move(model)) {}

QVPObjectAssetTeleport* QVPObjectAssetTeleport::create(std::shared_ptr<QVModelObjectTeleport> model) {
    return createAutoreleased<QVPObjectAssetTeleport>(std::move(model));
}

QVPObjectAssetTeleport::~QVPObjectAssetTeleport() { leaveInputObject(); }

float QVPObjectAssetTeleport::getGroupId() const { return mTeleportModel->getGroupId(); }

void QVPObjectAssetTeleport::update(float) {
    if (mInputObject) setState(kStateMoving);
}

void QVPObjectAssetTeleport::setState(int state) {
    QVPObjectAsset::setState(state);
    if (getState() == kStateDestroyed)
        leaveInputObject();
    else if (state == kStateMoving)
        transfer();
}

void QVPObjectAssetTeleport::beginContact(QVPObject* other) {
    if (!isActive() || mTeleportModel->isExitOnly()) return;
    const int state = getState();
    if (state == kStateMoving || state == kStateDying || state == kStateDestroyed) return;
    auto* character = dynamic_cast<QVPObjectAsset*>(other);
    if (!character || !isTriggeringCharacter(*character) || character->hasTypeFlag(kTypeSpawnedCopy)) return;
    if (character->getState() == kStateDying || character->getState() == kStateDestroyed) return;
    setInputObject(character);
    requestState(kStateMoving);
}

void QVPObjectAssetTeleport::transfer() {
    QVPScreenScene* scene = currentWorldScene();
    // The handed-on test must stay ahead of queueTargets, which already queues as it searches;
    // without it, update would queue the same character every frame.
    if (!scene || !mInputObject || mInputHandedOn || !queueTargets(*scene)) return;
    if (mTeleportModel->isDeleteInputObject()) {
        // Leaving first removes the destroy callback, so that destroying the character does not
        // run inputDestroyed in the middle of the transfer. The local keeps the pointer that
        // leaving clears.
        QVPObjectAsset* input = mInputObject;
        leaveInputObject();
        input->setState(kStateDestroyed);
        setActive(true);
        setState(kStateIdle);
    } else {
        mInputHandedOn = true;
    }
    if (mTeleportModel->isSingleUse()) setState(kStateDestroyed);
}

// Only the entered teleport's radius counts; a radius that is not a
// number reaches nothing.
bool QVPObjectAssetTeleport::queueTargets(QVPScreenScene& scene) {
    const float radius = mTeleportModel->getSearchRadius();
    bool moved = false;
    for (QVPObjectAssetTeleport* target : scene.findTeleports(getGroupId())) {
        // The distance must be strictly smaller: with a radius of 100, a target 99 away is reached
        // and one exactly 100 away is not.
        if (target == this || !(radius > getPosition().getDistance(target->getPosition()))) continue;
        scene.queueTeleport(mInputObject, target);
        target->setActive(false);
        moved = true;
    }
    return moved;
}

void QVPObjectAssetTeleport::setInputObject(QVPObjectAsset* object) {
    leaveInputObject();
    mInputObject = object;
    mInputObject->addCallback(kDestroyCallback, this,
                              static_cast<SEL_ObjectCallback>(&QVPObjectAssetTeleport::inputDestroyed));
}

void QVPObjectAssetTeleport::leaveInputObject() {
    // The destructor relies on this too: a callback left behind would reach a teleport that no
    // longer exists.
    if (mInputObject) mInputObject->removeCallback(this);
    mInputObject = nullptr;
    mInputHandedOn = false;
}

void QVPObjectAssetTeleport::inputDestroyed(QVPObject*, QVPObject*) {
    mInputObject = nullptr;
    mInputHandedOn = false;
    setActive(true);
    setState(kStateIdle);
}
