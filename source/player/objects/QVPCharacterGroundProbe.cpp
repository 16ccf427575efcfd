/*
 * Casts a ray and remembers the nearest object that counts as ground, passing over sensors, the
 * character itself and objects with one of two collision destroy types. Box2D calls ReportFixture
 * during cast; cast does not reset mHit, so an earlier hit stays when a new ray meets nothing.
 */
#include "player/objects/QVPCharacterGroundProbe.h"

#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPPhysics.h"

#include <box2d/box2d.h>

namespace {

// Box2D's answers to a reported fixture.
constexpr float kIgnoreFixture = -1.0f;

} // namespace

void QVPCharacterGroundProbe::cast(const b2World& world, const b2Vec2& from, const b2Vec2& to) {
    // Box2D aborts on such rays.
    if (!from.IsValid() || !to.IsValid() || !(to - from).IsValid() || (to - from).LengthSquared() <= 0) return;
    world.RayCast(this, from, to);
}

float QVPCharacterGroundProbe::ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) {
    if (fixture->IsSensor()) return kIgnoreFixture;
    auto* object = dynamic_cast<QVPObjectAsset*>(physicsOwner(fixture));
    // Fixtures whose owner is null or not a QVPObjectAsset are passed over as well.
    if (!object || object == mCharacter) return kIgnoreFixture;
    const int destroyType = object->getDestroyType();
    if (destroyType == QVPObjectAsset::kDestroyCollision || destroyType == QVPObjectAsset::kDestroyAllCollision)
        return kIgnoreFixture;
    mHit = object;
    // Clips the ray: later reports are closer.
    return fraction;
}
