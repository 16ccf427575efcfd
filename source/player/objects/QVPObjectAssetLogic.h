#pragma once

#include "player/world/QVPObjectAsset.h"

#include <memory>

class QVModelObjectLogic;
class QVPObjectAssetUnit;

// An invisible trigger of a world: a unit of the chosen obstacle asset that
// touches it has its velocities, position, rotation and scale added to,
// multiplied or replaced by the model's modifiers. Velocities and scale
// change at once; position and rotation are handed to the unit, which
// applies them in its own update. A result that is not finite is dropped.
class QVPObjectAssetLogic : public QVPObjectAsset {
public:
    explicit QVPObjectAssetLogic(std::shared_ptr<QVModelObjectLogic> model);
    // Autoreleased.
    static QVPObjectAssetLogic* create(std::shared_ptr<QVModelObjectLogic> model);

    // The asset body, turned into a weightless dynamic sensor: it reports
    // contacts with bodies of every type and stays where it is.
    void createPhysicsBody(b2World& world, bool mayOmit) override;
    void beginContact(QVPObject* other) override;

private:
    const QVModelObjectLogic& logicModel() const;
    bool affects(const QVPObject& other) const;
    void modifyLinearVelocity(QVPObjectAsset& other) const;
    void modifyAngularVelocity(QVPObjectAsset& other) const;
    void modifyPosition(QVPObjectAssetUnit& other) const;
    void modifyRotation(QVPObjectAssetUnit& other) const;
    void modifyScale(QVPObjectAsset& other) const;
};
