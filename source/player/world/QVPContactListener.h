#pragma once

#include <box2d/box2d.h>

// Hands every contact of the world step to the runtime objects of both
// fixtures, fixture A's object first; a fixture without an object takes
// part in nothing. A pre-solve between a mask-2 fixture and a category-2
// fixture is disabled for the step while the latter's box is not wholly
// inside the mask-2 object's camera frame.
class QVPContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}
};
