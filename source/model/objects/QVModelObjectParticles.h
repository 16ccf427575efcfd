#pragma once

#include "model/QVAttributeParticlesEmitters.h"
#include "model/QVAttributeSlot.h"
#include "model/game/QVFramedModel.h"
#include "model/objects/QVModelObjectParticlesEmitter.h"
#include "model/objects/QVOwnBoxObject.h"

#include <string>

// A particle effect placed in a world: one engine particle system for each
// emitter child, in the order the emitters were added. Only children exactly
// of the emitter class are emitters.
class QVBaseModelObjectParticles
    : public QVFramedModel<QVModelObjectParticlesEmitter, castModel<QVModelObjectParticlesEmitter>,
                           QVOwnBoxObject<QVModelObjectAsset, 10, 60>> {
public:
    explicit QVBaseModelObjectParticles(const std::string& name) : QVFramedModel(name) {}
    QVBaseModelObjectParticles(const QVBaseModelObjectParticles& source) : QVFramedModel(source) {}

    const Frames& emitters() const { return frames(); }

private:
    QVAttributeSlot<QVAttributeParticlesEmitters> mEmitters{this, "Emitters"};
};

class QVModelObjectParticles : public QVModelClass<QVModelObjectParticles, QVBaseModelObjectParticles> {
public:
    static constexpr const char* kClassName = "QVModelObjectParticles";
    static constexpr const char* kDefaultName = "Particle";

    using QVModelClass::QVModelClass;
};
