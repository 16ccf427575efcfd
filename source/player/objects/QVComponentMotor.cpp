/*
 * Imposes a linear and an angular velocity on the owner's body in every update, whether or not the
 * component is active. The velocities start as copies of the model's values, and a button press or
 * a matching contact scales the copies through boost(). An event text other than these two leaves
 * them as they are.
 */
#include "player/objects/QVComponentMotor.h"

#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPPhysics.h"

#include "model/game/QVModelAssetObstacle.h"
#include "model/objects/QVModelComponentMotor.h"
#include "model/objects/QVModelObjectAsset.h"

#include "DebugLog.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

constexpr int kPressed = 11;

float finiteProduct(float value, float factor) {
    // For example 1e30 times 1e10 overflows a float, so 1e30 is kept.
    const float product = value * factor;
    return std::isfinite(product) ? product : value;
}

// The imposed value unless it is exactly 0, else the body's own.
float imposed(float value, float own) { return value != 0 ? value : own; }

} // namespace

QVComponentMotor::QVComponentMotor() = default;

QVComponentMotor::~QVComponentMotor() { debugLog("[QVComponentMotor] deallocate"); }

const QVModelComponentMotor& QVComponentMotor::motorModel() const {
    return static_cast<const QVModelComponentMotor&>(*getModel());
}

void QVComponentMotor::setModel(std::shared_ptr<QVModelComponent> model) {
    QVComponent::setModel(std::move(model));
    // Copied because boost() changes them; the model keeps its starting values.
    mLinearVelocity = motorModel().getLinearVelocity();
    mAngularVelocity = motorModel().getAngularVelocity();
    // Any press that arrives under this code boosts: the handler does not look at the sender.
    if (motorModel().getEvent() == "kEventButton")
        subscribe(kPressed, callfuncN_selector(QVComponentMotor::onControlPressed));
}

void QVComponentMotor::setOwner(QVPObjectAsset* owner) {
    QVComponent::setOwner(owner);
    if (owner && motorModel().getEvent() == "kEventCollision")
        owner->addCallback(QVPObjectAsset::kBeginContactCallback, this,
                           static_cast<QVPObjectAsset::SEL_ObjectCallback>(&QVComponentMotor::onContact));
}

void QVComponentMotor::onControlPressed(cocos2d::CCNode*) { boost(); }

// Only a unit made from the obstacle asset of the "Affected asset" id.
void QVComponentMotor::onContact(QVPObject*, QVPObject* other) {
    if (!other || !other->hasTypeFlag(QVPObject::kTypeUnit)) return;
    const auto placed = std::dynamic_pointer_cast<QVModelObjectAsset>(other->getModel());
    // Objects whose model is not a placed asset end up with a null asset and are skipped.
    const std::shared_ptr<QVModelAsset> asset = placed ? placed->getAsset() : nullptr;
    if (!asset || asset->typeId() != QVModelAssetObstacle::staticTypeId()) return;
    if (asset->id() == motorModel().getAffectedAsset()) boost();
}

void QVComponentMotor::boost() {
    const cocos2d::CCPoint& factor = motorModel().getLinearMultiplier();
    // Boosts add up: 2 with a factor of 1.5 becomes 3, then 4.5. A factor of 0 makes the axis 0,
    // which update() reads as leave the body alone and not as stop, and later boosts cannot bring
    // it back.
    mLinearVelocity = cocos2d::CCPoint(finiteProduct(mLinearVelocity.x, factor.x), finiteProduct(mLinearVelocity.y, factor.y));
    mAngularVelocity = finiteProduct(mAngularVelocity, motorModel().getAngularMultiplier());
}

void QVComponentMotor::update(float) {
    QVPObjectAsset* owner = getOwner();
    b2Body* body = owner ? owner->getBody() : nullptr;
    if (!body) return;
    const b2Vec2 own = body->GetLinearVelocity();
    setBodyVelocity(*body, b2Vec2(imposed(mLinearVelocity.x, own.x), imposed(mLinearVelocity.y, own.y)));
    // Unlike the linear axes, an angular velocity of 0 is imposed as it stands and stops the spin.
    // Only a value that is not finite leaves the body's own.
    body->SetAngularVelocity(std::isfinite(mAngularVelocity) ? mAngularVelocity : body->GetAngularVelocity());
}
