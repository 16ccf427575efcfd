#pragma once

#include <box2d/b2_math.h>

class QVPObject;

// One object that entered a teleport, waiting to be copied at the next frame
// with its body's damping and velocity as they were when it entered. The
// queue that holds the entries retains both objects.
struct QVPCloneQueueEntry {
    QVPObject* object;
    float linearDamping;
    b2Vec2 linearVelocity;
    QVPObject* targetTeleport;
};
