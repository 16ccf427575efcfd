/*
 * Runs gravity-mode particle systems, one for each emitter model that yields a texture. The
 * constructor builds them through createEmitter, which attaches, configures and retains a system
 * and lists it beside its model. From then on update drives them: it settles depth or scale first,
 * then places and advances each system. Whether getWorldLayer gives a layer decides the parent,
 * the position and the way hiding works, so setWorldLayer attaches the systems again. Place, rate
 * and colours are read from the models anew when needed, not from the systems.
 */
#include "player/objects/QVPObjectAssetParticles.h"

#include "DebugLog.h"
#include "player/objects/QVPParticleEmitter.h"
#include "player/world/QVPAnimationObject.h"

#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectParticles.h"
#include "model/objects/QVModelObjectParticlesEmitter.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace cocos2d;

namespace {

// Alpha is multiplied as well: factor 0.5 turns (1, 0.8, 0, 1) into (0.5, 0.4, 0, 0.5).
ccColor4F scaled(const ccColor4F& colour, float factor) {
    return ccc4f(colour.r * factor, colour.g * factor, colour.b * factor, colour.a * factor);
}

// The scale that keeps particles inside a scaled animation near their own
// size: 1 / m from m = 1 up, 2 - m below.
float undoneScale(float m) { return m >= 1 ? 1 / m : 2 - m; }

} // namespace

QVPObjectAssetParticles* QVPObjectAssetParticles::create(std::shared_ptr<QVModelObjectParticles> model) {
    auto* particles = new QVPObjectAssetParticles(std::move(model));
    particles->autorelease();
    return particles;
}

QVPObjectAssetParticles::QVPObjectAssetParticles(std::shared_ptr<QVModelObjectParticles> model)
    : QVPObjectAsset(model) {
    QVPObject::setTypeFlags(kTypeEffect);
    setCollisionType(kNoCollision);
    setLinearMovement(true);
    // The base got a copy of the pointer, not a moved one, so the model can still be read here.
    for (const std::shared_ptr<QVModelObjectParticlesEmitter>& emitter : model->emitters()) createEmitter(emitter);
}

QVPObjectAssetParticles::~QVPObjectAssetParticles() {
    // Out of the parents first, then the release of the reference createEmitter took on each
    // system.
    detachEmitters();
    for (const Emitter& emitter : mEmitters) emitter.system->release();
    mEmitters.clear();
}

void QVPObjectAssetParticles::cleanup() {
    // The entries stay listed and retained, so a later setWorldLayer can attach the same systems
    // again.
    detachEmitters();
    QVPObjectAsset::cleanup();
}

void QVPObjectAssetParticles::detachEmitters() {
    // A node without a parent ignores this call, so cleanup and then the destructor may both come
    // through here.
    for (const Emitter& emitter : mEmitters) emitter.system->removeFromParentAndCleanup(true);
}

void QVPObjectAssetParticles::createEmitter(const std::shared_ptr<QVModelObjectParticlesEmitter>& model) {
    const std::shared_ptr<QVModelSpriteContainer> sprite = model ? model->getTexture() : nullptr;
    CCTexture2D* texture = sprite ? sprite->textureAt(0) : nullptr;
    if (!texture) return;
    QVPParticleEmitter* system = QVPParticleEmitter::create(model->getTotalParticles());
    if (!system) {
        debugLog("QVPObjectAssetParticles::createEmitter - unable to init emitter");
        return;
    }
    system->setTexture(texture);
    // The mode must be set before configure: the engine asserts gravity mode when gravity, speed
    // or radial acceleration is set.
    system->setEmitterMode(kCCParticleModeGravity);
    // A system that has stopped must stay in its parent, because resetEmitters may start it again.
    system->setAutoRemoveOnFinish(false);
    system->setDuration(kCCParticleDurationInfinity);
    attach(*system, *model);
    configure(*system, *model);
    // A parent's reference ends when attach or detachEmitters takes the system out; this one lasts
    // until the destructor.
    system->retain();
    mEmitters.push_back(Emitter{model, system});
}

// Into the world layer beside the object, else under the object at the model's place.
void QVPObjectAssetParticles::attach(QVPParticleEmitter& system, const QVModelObjectParticlesEmitter& model) {
    // The engine asserts that a node being added has no parent. Without cleanup, the system's
    // actions and schedules survive the move.
    system.removeFromParentAndCleanup(false);
    if (CCNode* layer = getWorldLayer()) {
        // The depth given here is provisional; the next update replaces it. The position is left
        // to placeInWorldLayer.
        mZOrderPending = true;
        layer->addChild(&system, getWorldZOrder());
        return;
    }
    addChild(&system, getZOrder());
    system.setPosition(model.getPosition(0, 0));
}

void QVPObjectAssetParticles::configure(QVPParticleEmitter& system, const QVModelObjectParticlesEmitter& model) {
    if (system.getTotalParticles() != model.getTotalParticles()) system.setTotalParticles(model.getTotalParticles());
    system.setEmissionRate(model.getEmissionRate());
    system.setBlendAdditive(model.isBlendAdditive());
    system.setPosition(model.getPosition(0, 0));
    system.setPosVar(model.getPositionVariableValue());
    system.setRotation(model.getRotation(0, 0));
    // Replaces the depth attach gave. With a world layer, applyPendingZOrder overrides it again on
    // the next update.
    system.setZOrder(model.getZDepth());
    const CCPoint scale = model.getScale(0, 0);
    system.setScaleX(scale.x);
    system.setScaleY(scale.y);
    system.setStartSize(model.getStartSize());
    system.setStartSizeVar(model.getStartSizeVariance());
    system.setEndSize(model.getEndSize());
    system.setEndSizeVar(model.getEndSizeVariance());
    system.setStartSpin(model.getStartSpin());
    system.setStartSpinVar(model.getStartSpinVariance());
    system.setEndSpin(model.getEndSpin());
    system.setEndSpinVar(model.getEndSpinVariance());
    system.setGravity(model.getGravity());
    system.setRadialAccel(model.getRadialAcceleration());
    system.setRadialAccelVar(model.getRadialAccelerationVariance());
    system.setSpeed(model.getSpeed());
    system.setSpeedVar(model.getSpeedVariance());
    system.setAngle(model.getAngle());
    system.setAngleVar(model.getAngleVariance());
    system.setLife(model.getLife());
    system.setLifeVar(model.getLifeVariance());
    applyColours(system, model, 1);
    system.setPositionType(tCCPositionType(model.getPositionType()));
    system.setVisible(!model.isHidden());
}

void QVPObjectAssetParticles::applyColours(QVPParticleEmitter& system, const QVModelObjectParticlesEmitter& model,
                                           float factor) {
    // Colours start from the model's values, not the system's current ones, so factors don't pile
    // up: 0.5 set twice still gives half.
    system.setStartColor(scaled(model.getColor(0), factor));
    system.setEndColor(scaled(model.getColor(1), factor));
    system.setStartColorVar(scaled(model.getColorVariation(0), factor));
    system.setEndColorVar(scaled(model.getColorVariation(1), factor));
}

void QVPObjectAssetParticles::resetEmitters() {
    for (const Emitter& emitter : mEmitters) emitter.system->resetSystem();
}

void QVPObjectAssetParticles::stopEmitters() {
    for (const Emitter& emitter : mEmitters) emitter.system->stopSystem();
}

void QVPObjectAssetParticles::update(float dt) {
    // The depth and the object's own scale come before the systems advance, and each system is
    // moved before its step, so new particles start from the object's current place.
    applyPendingZOrder();
    if (!getWorldLayer()) followAncestorScale();
    QVPObjectAsset::update(dt);
    for (const Emitter& emitter : mEmitters) {
        if (getWorldLayer()) placeInWorldLayer(*emitter.system, *emitter.model);
        emitter.system->advance(dt);
    }
}

// Just below the object when the object itself is at 0, so that it shows over its particles.
void QVPObjectAssetParticles::applyPendingZOrder() {
    if (!mZOrderPending) return;
    mZOrderPending = false;
    // With world depth 5, an object at 0 puts its systems at 4, and an object at 3 leaves them at
    // 5.
    const int z = getWorldZOrder() - (getZOrder() == 0 ? 1 : 0);
    for (const Emitter& emitter : mEmitters) emitter.system->setZOrder(z);
}

void QVPObjectAssetParticles::followAncestorScale() {
    CCNode* ancestor = getParent();
    while (dynamic_cast<QVPAnimationObject*>(ancestor)) ancestor = ancestor->getParent();
    if (!ancestor) return;
    // The smaller side decides: an ancestor scaled (-2, 3) gives 1 / 2, and one scaled 0.5 both
    // ways gives 1.5. The signs are copied afterwards, so a mirrored ancestor is mirrored back.
    const float factor = undoneScale(std::min(std::fabs(ancestor->getScaleX()), std::fabs(ancestor->getScaleY())));
    setScaleX(std::copysign(factor, ancestor->getScaleX()));
    setScaleY(std::copysign(factor, ancestor->getScaleY()));
}

void QVPObjectAssetParticles::placeInWorldLayer(QVPParticleEmitter& system, const QVModelObjectParticlesEmitter& model) {
    system.setPosition(getWorldLayer()->convertToNodeSpace(convertToWorldSpace(model.getPosition(0, 0))));
}

void QVPObjectAssetParticles::setVisible(bool visible) {
    QVPObjectAsset::setVisible(visible);
    if (!getWorldLayer()) return;
    for (const Emitter& emitter : mEmitters) {
        placeInWorldLayer(*emitter.system, *emitter.model);
        // With rate 0 nothing new is born, while the system itself stays visible. Showing the
        // object brings back the model's rate.
        emitter.system->setEmissionRate(visible ? emitter.model->getEmissionRate() : 0);
        emitter.system->advance(0);
    }
}

void QVPObjectAssetParticles::setWorldLayer(CCNode* worldLayer) {
    // The base goes first, so that attach already sees the new layer, or none.
    QVPObjectAsset::setWorldLayer(worldLayer);
    for (const Emitter& emitter : mEmitters) attach(*emitter.system, *emitter.model);
}

void QVPObjectAssetParticles::setOpacityFactor(float factor) {
    QVPObjectAsset::setOpacityFactor(factor);
    for (const Emitter& emitter : mEmitters) applyColours(*emitter.system, *emitter.model, factor);
}
