#pragma once

#include "player/objects/QVPObjectAssetTrigger.h"

#include <memory>

class QVModelObjectLogic;
class QVPObjectAssetUnit;

// An invisible trigger of a world: a unit of the chosen obstacle asset that
// touches it has its velocities, position, rotation and scale added to,
// multiplied or replaced by the model's modifiers. Velocities and scale
// change at once; position and rotation are handed to the unit, which
// applies them in its own update. A result that is not finite is dropped.
class QVPObjectAssetLogic : public QVPObjectAssetTrigger {
public:
    explicit QVPObjectAssetLogic(std::shared_ptr<QVModelObjectLogic> model);
    // Autoreleased.
    static QVPObjectAssetLogic* create(std::shared_ptr<QVModelObjectLogic> model);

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
