#pragma once

#include <box2d/b2_world_callbacks.h>

class b2World;
class QVPObjectAsset;

// The ray under a character's feet: it finds the closest object the
// character may stand on, passing over sensors, the character itself and
// units that die on contact (destroy rule 1 or 3).
class QVPCharacterGroundProbe : public b2RayCastCallback {
public:
    explicit QVPCharacterGroundProbe(const QVPObjectAsset* character) : mCharacter(character) {}

    // Casts from one point to the other; a ray whose ends are not finite or
    // coincide is not cast and finds nothing. Keeps the closest hit so far.
    void cast(const b2World& world, const b2Vec2& from, const b2Vec2& to);
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    // The closest object found; null for none.
    QVPObjectAsset* getHit() const { return mHit; }

private:
    const QVPObjectAsset* mCharacter;
    QVPObjectAsset* mHit = nullptr;
};
