/*
 * Filters what Box2D reports for a light down to obstacles: the area query stores the fixtures,
 * the ray cast keeps a point. Results stay until clear, so a reused callback needs that call
 * before the next query or cast.
 */
#include "player/objects/QVLightFixturesCallbacks.h"

#include "player/world/QVPObject.h"
#include "player/world/QVPPhysics.h"

#include <box2d/b2_fixture.h>

bool isLightObstacle(b2Fixture& fixture) {
    const QVPObject* owner = physicsOwner(&fixture);
    return owner && owner->blocksLight();
}

bool QVLightFixturesQueryCallback::ReportFixture(b2Fixture* fixture) {
    if (mCount < kMaxFixtures && fixture && isLightObstacle(*fixture)) mFixtures[mCount++] = fixture;
    // Turns false as the 80th obstacle is stored, which ends the query.
    return mCount < kMaxFixtures;
}

// -1 passes the fixture by; the fraction keeps the nearest hit.
float QVLightFixturesRaycastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&,
                                                    float fraction) {
    if (!fixture || fixture->IsSensor() || !isLightObstacle(*fixture)) return -1.0f;
    mPoint = point;
    mHit = true;
    return fraction;
}
