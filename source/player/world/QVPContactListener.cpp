#include "player/world/QVPContactListener.h"

#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPPhysics.h"

namespace {

QVPObjectAsset* ownerOf(b2Fixture* fixture) { return dynamic_cast<QVPObjectAsset*>(physicsOwner(fixture)); }

// Characters' fixtures are category 2; a mask-2 fixture meets only them.
constexpr uint16 kCharacterBits = 0x0002;

bool meetsOnlyCharacters(const b2Fixture& masked, const b2Fixture& other) {
    return masked.GetFilterData().maskBits == kCharacterBits && other.GetFilterData().categoryBits == kCharacterBits;
}

// A mask-2 fixture's contact counts only while the other fixture lies in
// the view of the mask-2 object's camera.
bool isOutOfView(b2Fixture& masked, const b2Fixture& other) {
    const QVPObject* owner = physicsOwner(&masked);
    const auto* camera = owner ? dynamic_cast<const QVPGameFieldCamera*>(owner->getWorldLayer()) : nullptr;
    return camera && !camera->isAABBVisible(other);
}

// Fixture A's object with B's, then B's with A's; nothing unless both have one.
template <class Call>
void forBothObjects(b2Contact* contact, Call call) {
    QVPObjectAsset* a = ownerOf(contact->GetFixtureA());
    QVPObjectAsset* b = ownerOf(contact->GetFixtureB());
    if (!a || !b) return;
    call(*a, *b);
    call(*b, *a);
}

} // namespace

void QVPContactListener::BeginContact(b2Contact* contact) {
    forBothObjects(contact, [](QVPObjectAsset& self, QVPObjectAsset& other) { self.beginContact(&other); });
}

void QVPContactListener::EndContact(b2Contact* contact) {
    forBothObjects(contact, [](QVPObjectAsset& self, QVPObjectAsset& other) { self.endContact(&other); });
}

void QVPContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Fixture& fixtureA = *contact->GetFixtureA();
    b2Fixture& fixtureB = *contact->GetFixtureB();
    const bool outOfView = meetsOnlyCharacters(fixtureA, fixtureB)   ? isOutOfView(fixtureA, fixtureB)
                           : meetsOnlyCharacters(fixtureB, fixtureA) ? isOutOfView(fixtureB, fixtureA)
                                                                     : false;
    if (outOfView) {
        contact->SetEnabled(false);
        return;
    }
    forBothObjects(contact,
                   [contact](QVPObjectAsset& self, QVPObjectAsset& other) { self.preSolve(&other, contact); });
}
