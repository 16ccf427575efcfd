#pragma once

#include "CCParticleSystemQuad.h"

// A quad particle system that its particles object advances: the engine's
// per-frame update, and the update that a parent's child loop gives it, do
// nothing, so that the particles advance once per world update wherever the
// system is placed.
class QVPParticleEmitter : public cocos2d::CCParticleSystemQuad {
public:
    // Autoreleased and off the scheduler; null when the count is refused.
    static QVPParticleEmitter* create(unsigned int totalParticles);

    void update(float) override {}
    // Moves the particles on by dt seconds.
    void advance(float dt) { CCParticleSystemQuad::update(dt); }
};
