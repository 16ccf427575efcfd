/*
 * Creates a quad particle system, releasing it when initialisation fails and taking it off the
 * scheduler when it succeeds.
 */
#include "player/objects/QVPParticleEmitter.h"

QVPParticleEmitter* QVPParticleEmitter::create(unsigned int totalParticles) {
    auto* emitter = new QVPParticleEmitter();
    if (!emitter->initWithTotalParticles(totalParticles)) {
        emitter->release();
        return nullptr;
    }
    emitter->unscheduleUpdate();
    emitter->autorelease();
    return emitter;
}
