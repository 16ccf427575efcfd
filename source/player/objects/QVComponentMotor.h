#pragma once

#include "player/objects/QVComponent.h"

#include "CCPoint.h"

namespace cocos2d {
class CCNode;
}
class QVModelComponentMotor;
class QVPObject;

// Drives the owner's body every frame with the model's linear and angular
// velocity, like a motor that never stops; an axis of exactly 0 leaves the
// body's own value. Presses ("kEventButton") or contacts with units of one
// obstacle asset ("kEventCollision") multiply both velocities.
class QVComponentMotor : public QVComponent {
public:
    QVComponentMotor();
    ~QVComponentMotor() override;

    void update(float dt) override;
    void setModel(std::shared_ptr<QVModelComponent> model) override;
    void setOwner(QVPObjectAsset* owner) override;

    // Multiplies the velocities by the model's multipliers; a product that
    // is not finite keeps the last finite value.
    void boost();
    void onControlPressed(cocos2d::CCNode* sender);
    void onContact(QVPObject* object, QVPObject* other);

    const cocos2d::CCPoint& getImposedLinearVelocity() const { return mLinearVelocity; }
    float getImposedAngularVelocity() const { return mAngularVelocity; }

private:
    const QVModelComponentMotor& motorModel() const;

    cocos2d::CCPoint mLinearVelocity;
    float mAngularVelocity = 0;
};
