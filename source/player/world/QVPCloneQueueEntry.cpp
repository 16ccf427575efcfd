/*
 * Manages the two references and the motion snapshot of a queued teleport copy; moving an entry
 * hands its references over and leaves null pointers behind.
 */
#include "player/world/QVPCloneQueueEntry.h"

#include "player/world/QVPObject.h"

#include <box2d/box2d.h>

#include <utility>

QVPCloneQueueEntry::QVPCloneQueueEntry(QVPObject* object, QVPObject* targetTeleport)
    : mObject(object), mTargetTeleport(targetTeleport) {
    // Neither pointer is tested, so both must be non-null.
    mObject->retain();
    mTargetTeleport->retain();
    if (const b2Body* body = mObject->getBody()) {
        mLinearDamping = body->GetLinearDamping();
        mLinearVelocity = body->GetLinearVelocity();
    }
}

QVPCloneQueueEntry::~QVPCloneQueueEntry() { releaseObjects(); }

QVPCloneQueueEntry::QVPCloneQueueEntry(QVPCloneQueueEntry&& other) noexcept
    : mObject(std::exchange(other.mObject, nullptr)), mLinearDamping(other.mLinearDamping),
      mLinearVelocity(other.mLinearVelocity), mTargetTeleport(std::exchange(other.mTargetTeleport, nullptr)) {}

QVPCloneQueueEntry& QVPCloneQueueEntry::operator=(QVPCloneQueueEntry&& other) noexcept {
    // Without this test, a self-move would give up the references yet keep the pointers.
    if (this != &other) {
        releaseObjects();
        mObject = std::exchange(other.mObject, nullptr);
        mTargetTeleport = std::exchange(other.mTargetTeleport, nullptr);
        mLinearDamping = other.mLinearDamping;
        mLinearVelocity = other.mLinearVelocity;
    }
    return *this;
}

// A moved-from entry has nothing to release. The pointers are not cleared here, so the caller must
// overwrite them or be ending the entry.
void QVPCloneQueueEntry::releaseObjects() {
    if (mObject) mObject->release();
    if (mTargetTeleport) mTargetTeleport->release();
}
