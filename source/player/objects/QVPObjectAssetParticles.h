#pragma once

#include "player/world/QVPObjectAsset.h"

#include <memory>
#include <vector>

class QVModelObjectParticles;
class QVModelObjectParticlesEmitter;
class QVPParticleEmitter;

// A particles object: one engine particle system per emitter model of its
// "Emitters", configured from the model and advanced by this object alone,
// once per update. In a world layer the systems are the layer's children
// beside the object (so their particles stay in the world as the object
// moves); elsewhere they are the object's own children. Hiding the object in
// a world layer stops the emission and lets live particles finish.
class QVPObjectAssetParticles : public QVPObjectAsset {
public:
    // An emitter model and its system, retained.
    struct Emitter {
        std::shared_ptr<QVModelObjectParticlesEmitter> model;
        QVPParticleEmitter* system;
    };

    // Autoreleased.
    static QVPObjectAssetParticles* create(std::shared_ptr<QVModelObjectParticles> model);
    explicit QVPObjectAssetParticles(std::shared_ptr<QVModelObjectParticles> model);
    // Takes every system out of its parent and releases it.
    ~QVPObjectAssetParticles() override;
    QVPObjectAssetParticles(const QVPObjectAssetParticles&) = delete;
    QVPObjectAssetParticles& operator=(const QVPObjectAssetParticles&) = delete;

    // No system without a texture; a count the engine refuses gives a log line.
    void createEmitter(const std::shared_ptr<QVModelObjectParticlesEmitter>& model);
    // Every system starts again from the beginning.
    void resetEmitters();
    // Every system stops emitting; live particles finish.
    void stopEmitters();

    void update(float dt) override;
    void setVisible(bool visible) override;
    void setWorldLayer(cocos2d::CCNode* worldLayer) override;
    // Every colour of every system times the factor, alpha included.
    void setOpacityFactor(float factor) override;
    // Leaving the scene graph for good, the systems leave the world layer with it.
    void cleanup() override;

    // In the order of "Emitters".
    const std::vector<Emitter>& getEmitters() const { return mEmitters; }
    bool isZOrderPending() const { return mZOrderPending; }

private:
    void attach(QVPParticleEmitter& system, const QVModelObjectParticlesEmitter& model);
    void configure(QVPParticleEmitter& system, const QVModelObjectParticlesEmitter& model);
    void applyColours(QVPParticleEmitter& system, const QVModelObjectParticlesEmitter& model, float factor);
    // The system at its model's place, in the world layer's space.
    void placeInWorldLayer(QVPParticleEmitter& system, const QVModelObjectParticlesEmitter& model);
    void applyPendingZOrder();
    void detachEmitters();
    // Inside an animation: a scale that undoes part of the ancestor's.
    void followAncestorScale();

    std::vector<Emitter> mEmitters;
    bool mZOrderPending = false;
};
