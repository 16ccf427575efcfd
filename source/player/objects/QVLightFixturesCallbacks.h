#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <array>

// The Box2D callbacks of a light. An obstacle is a fixture whose owner
// (its user data, null or the owning runtime object) blocks light.

// Collects the obstacle fixtures an area query meets, sensors included, in
// query order and at most kMaxFixtures of them; the query stops when it has
// as many.
class QVLightFixturesQueryCallback : public b2QueryCallback {
public:
    static constexpr int kMaxFixtures = 80;

    bool ReportFixture(b2Fixture* fixture) override;

    void clear() { mCount = 0; }
    int count() const { return mCount; }
    b2Fixture* at(int index) const { return mFixtures[index]; }

private:
    std::array<b2Fixture*, kMaxFixtures> mFixtures{};
    int mCount = 0;
};

// Finds the nearest obstacle along a ray; fixtures that are not obstacles
// and sensors are passed through.
class QVLightFixturesRaycastCallback : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    void clear() { mHit = false; }
    bool hasHit() const { return mHit; }
    // The nearest hit so far, in world coordinates.
    const b2Vec2& getPoint() const { return mPoint; }

private:
    b2Vec2 mPoint{0, 0};
    bool mHit = false;
};

// Whether the fixture's owner blocks light.
bool isLightObstacle(b2Fixture& fixture);
