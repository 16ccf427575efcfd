/*
 * Applies one operation, read from the model, to the units that touch the logic object.
 * beginContact() lets affects() choose the unit, then runs the modify methods in turn. Velocities
 * and scale are computed here through operate() and written at once, while position and rotation
 * go to the unit as a value plus the operation text. Velocity is written either to the object's
 * self-movement or to its Box2D body, depending on isLinearMovement().
 */
#include "player/objects/QVPObjectAssetLogic.h"

#include "model/game/QVModelAssetObstacle.h"
#include "model/objects/QVModelObjectLogic.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPPhysics.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

namespace {

// Self-movement speeds are in points per 1/32 s; bodies move in metres per second.
constexpr float kSelfMovementPerSecond = 32.0f;
// A self speed of 2 is 64 points a second, which kPhysicsScale then turns into metres.
constexpr float kSelfToBody = QVPObjectAsset::kPhysicsScale * kSelfMovementPerSecond;
constexpr float kSelfAngularToBody = 1.0f / kSelfMovementPerSecond;

// These must equal the model's operation text exactly, case included.
const std::string kAdd = "kAdd";
const std::string kMultiply = "kMultiply";
const std::string kReplace = "kReplace";

// The operation on the current value; m is in the units of the result
// scaled by unit, which a multiplication leaves out. Another operation text,
// or a result that is not finite, leaves the current value.
float operate(const std::string& operation, float current, float m, float unit = 1) {
    // With current 4, m 3 and unit 0.5, add gives 5.5, multiply 12 and replace 1.5.
    float result = current;
    if (operation == kAdd) result = current + m * unit;
    else if (operation == kMultiply) result = current * m;
    else if (operation == kReplace) result = m * unit;
    return std::isfinite(result) ? result : current;
}

// An add of 0 and a multiply by 1 would change nothing and are skipped.
bool changes(const std::string& operation, float m) {
    // A NaN passes the add and multiply tests, since it is unequal to everything; the finite
    // checks further on drop it.
    return (operation == kAdd && m != 0) || (operation == kMultiply && m != 1) || operation == kReplace;
}

}  // namespace

QVPObjectAssetLogic::QVPObjectAssetLogic(std::shared_ptr<QVModelObjectLogic> model)
    : QVPObjectAssetTrigger(std::move(model), kTypeLogic) {
    setDestroyType(kDestroyNo);
    setLinearMovement(false);
    setObjectType(kObjectPlatform);
    setSleepType(kNoSleep);
}

QVPObjectAssetLogic* QVPObjectAssetLogic::create(std::shared_ptr<QVModelObjectLogic> model) {
    return createAutoreleased<QVPObjectAssetLogic>(std::move(model));
}

// The cast relies on the constructor accepting no other model type. The model must still be
// present, as the pointer is dereferenced unchecked.
const QVModelObjectLogic& QVPObjectAssetLogic::logicModel() const {
    return static_cast<const QVModelObjectLogic&>(*getModel());
}

void QVPObjectAssetLogic::beginContact(QVPObject* other) {
    QVPObjectAsset::beginContact(other);
    if (!other || !affects(*other)) return;
    // affects() has already confirmed this type with a dynamic_cast.
    auto& asset = static_cast<QVPObjectAsset&>(*other);
    modifyLinearVelocity(asset);
    modifyAngularVelocity(asset);
    // The unit flag alone is not enough here: the position and rotation setters belong to this
    // class.
    if (auto* unit = dynamic_cast<QVPObjectAssetUnit*>(other)) {
        modifyPosition(*unit);
        modifyRotation(*unit);
    }
    modifyScale(asset);
}

// Units of exactly the obstacle asset whose id "Affected asset" holds.
bool QVPObjectAssetLogic::affects(const QVPObject& other) const {
    if (!other.hasTypeFlag(kTypeUnit) || !dynamic_cast<const QVPObjectAsset*>(&other)) return false;
    const auto obstacle = castModel<QVModelAssetObstacle>(static_cast<const QVPObjectAsset&>(other).getAssetModel()->getAsset());
    // An asset that is not an obstacle gives a null pointer and is left unaffected.
    return obstacle && int64_t(obstacle->id()) == int64_t(logicModel().getAffectedAsset());
}

void QVPObjectAssetLogic::modifyLinearVelocity(QVPObjectAsset& other) const {
    const QVModelObjectLogic& model = logicModel();
    if (!model.hasLinearVelocityModifierX() && !model.hasLinearVelocityModifierY()) return;
    const cocos2d::CCPoint m = model.getLinearVelocityModifier();
    const std::string& operation = model.getAffectOperation();
    b2Body* body = other.getBody();
    // Without self-movement or a body there is no velocity to change.
    if (!other.isLinearMovement() && !body) return;
    cocos2d::CCPoint v = other.getLinearVelocity();
    if (!other.isLinearMovement()) {
        const b2Vec2 moving = body->GetLinearVelocity();
        // Body velocity is brought into self-movement units first, so one modifier means the same
        // for both kinds. A body at 3 × kSelfToBody reads as 3; adding 2 writes back 5 ×
        // kSelfToBody. An axis without a modifier returns through the same factor.
        v = cocos2d::CCPoint(moving.x, moving.y) / kSelfToBody;
    }
    if (model.hasLinearVelocityModifierX()) v.x = operate(operation, v.x, m.x);
    if (model.hasLinearVelocityModifierY()) v.y = operate(operation, v.y, m.y);
    if (other.isLinearMovement()) other.setLinearVelocity(v);
    else setBodyVelocity(*body, b2Vec2(v.x * kSelfToBody, v.y * kSelfToBody));
}

void QVPObjectAssetLogic::modifyAngularVelocity(QVPObjectAsset& other) const {
    const QVModelObjectLogic& model = logicModel();
    const float m = model.getAngularVelocityModifier();
    const std::string& operation = model.getAffectOperation();
    if (!model.hasAngularVelocityModifier() || !changes(operation, m)) return;
    if (other.isLinearMovement()) {
        other.setAngularVelocity(operate(operation, other.getAngularVelocity(), m));
    } else if (b2Body* body = other.getBody()) {
        body->SetAngularVelocity(operate(operation, body->GetAngularVelocity(), m, kSelfAngularToBody));
    }
}

void QVPObjectAssetLogic::modifyPosition(QVPObjectAssetUnit& other) const {
    const QVModelObjectLogic& model = logicModel();
    const cocos2d::CCPoint m = model.getPositionModifier();
    const std::string& operation = model.getAffectOperation();
    // A replace in the logic object's own space moves with it from where it was placed.
    const cocos2d::CCPoint origin = model.isWorldSpace() ? cocos2d::CCPointZero : getPosition() - model.getPosition(0, 0);
    // Shares the checks between both axes; the member pointer selects the setter.
    const auto hand = [&](bool present, float value, float offset, void (QVPObjectAssetUnit::*set)(float, const std::string&)) {
        if (!present || !changes(operation, value)) return;
        // Only a replace takes the offset, since add and multiply start from the unit's own
        // position. Placed at 100 and now at 130, a logic object with value 50 hands over 80.
        const float handed = operation == kReplace ? offset + value : value;
        if (std::isfinite(handed)) (other.*set)(handed, operation);
    };
    hand(model.hasPositionModifierX(), m.x, origin.x, &QVPObjectAssetUnit::setPositionXOperation);
    hand(model.hasPositionModifierY(), m.y, origin.y, &QVPObjectAssetUnit::setPositionYOperation);
}

void QVPObjectAssetLogic::modifyRotation(QVPObjectAssetUnit& other) const {
    const QVModelObjectLogic& model = logicModel();
    const float m = model.getRotationModifier();
    const std::string& operation = model.getAffectOperation();
    // The unit computes the result later, so operate() cannot catch a bad value and m itself is
    // checked.
    if (model.hasRotationModifier() && changes(operation, m) && std::isfinite(m)) other.setRotationOperation(m, operation);
}

void QVPObjectAssetLogic::modifyScale(QVPObjectAsset& other) const {
    const QVModelObjectLogic& model = logicModel();
    const cocos2d::CCPoint m = model.getScaleModifier();
    const std::string& operation = model.getAffectOperation();
    // Each axis is tested and written separately, so one without a modifier keeps its scale.
    // Multiplying 1.5 by 2 sets 3, and a new contact would multiply again.
    if (model.hasScaleModifierX() && changes(operation, m.x)) other.setScaleX(operate(operation, other.getScaleX(), m.x));
    if (model.hasScaleModifierY() && changes(operation, m.y)) other.setScaleY(operate(operation, other.getScaleY(), m.y));
}
