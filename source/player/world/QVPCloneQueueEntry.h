#pragma once

#include <box2d/b2_math.h>

class QVPObject;

// One object that entered a teleport, waiting to be copied at the next frame
// at its target teleport, with its body's damping and velocity as they were
// when it entered (0 without a body). The entry retains the object and the
// target for as long as it lives: either may leave the world meanwhile.
class QVPCloneQueueEntry {
public:
    QVPCloneQueueEntry(QVPObject* object, QVPObject* targetTeleport);
    ~QVPCloneQueueEntry();
    QVPCloneQueueEntry(QVPCloneQueueEntry&& other) noexcept;
    QVPCloneQueueEntry& operator=(QVPCloneQueueEntry&& other) noexcept;
    QVPCloneQueueEntry(const QVPCloneQueueEntry&) = delete;
    QVPCloneQueueEntry& operator=(const QVPCloneQueueEntry&) = delete;

    QVPObject* object() const { return mObject; }
    QVPObject* targetTeleport() const { return mTargetTeleport; }
    float linearDamping() const { return mLinearDamping; }
    const b2Vec2& linearVelocity() const { return mLinearVelocity; }

private:
    void releaseObjects();

    QVPObject* mObject;
    float mLinearDamping = 0;
    b2Vec2 mLinearVelocity{0, 0};
    QVPObject* mTargetTeleport;
};
