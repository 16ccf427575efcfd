/*
 * Describes a change to make to objects of one asset: which asset, which operation, and a value
 * for each property that can change. Every modifier carries an emptiness of its own beside its
 * value, and the has...() tests read it. Code that applies the change asks the test first and the
 * getter after, one axis at a time for points.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/QVIdText.h"
#include "model/game/QVModelAsset.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVOwnBoxObject.h"

#include <string>

// An area in a world that adds to, multiplies or replaces the position,
// rotation, scale and velocities of the objects of one asset that touch it.
// A modifier (or an axis of one) that is empty is not applied.
class QVBaseModelObjectLogic : public QVOwnBoxObject<QVModelObjectAsset, 60, 60> {
public:
    explicit QVBaseModelObjectLogic(const std::string& name) : QVOwnBoxObject(name) {}
    QVBaseModelObjectLogic(const QVBaseModelObjectLogic& source) : QVOwnBoxObject(source) {}

    // A plain reference to the stored point that says nothing about which axes are set;
    // hasPositionModifierX() and hasPositionModifierY() do.
    const cocos2d::CCPoint& getPositionModifier() const { return mPositionModifier->value(); }
    float getRotationModifier() const { return mRotationModifier->value(); }
    const cocos2d::CCPoint& getScaleModifier() const { return mScaleModifier->value(); }
    bool isWorldSpace() const { return mWorldSpace->value(); }
    const cocos2d::CCPoint& getLinearVelocityModifier() const { return mLinearVelocityModifier->value(); }
    float getAngularVelocityModifier() const { return mAngularVelocityModifier->value(); }
    // "kAdd", "kMultiply" or "kReplace".
    const std::string& getAffectOperation() const { return mAffectOperation->value(); }
    // The id of the affected asset model, read from its text at each call.
    int32_t getAffectedAsset() const { return qvIdFromText(mAffectedAsset->value()); }

    // Empty is not the same as 0. Adding 0 changes nothing, but multiplying by 0 or replacing with
    // 0 would wipe the property out, so the value alone can't show that a modifier is off.
    bool hasRotationModifier() const { return !mRotationModifier->isEmpty(); }
    bool hasAngularVelocityModifier() const { return !mAngularVelocityModifier->isEmpty(); }
    bool hasPositionModifierX() const { return !mPositionModifier->isXEmpty(); }
    bool hasPositionModifierY() const { return !mPositionModifier->isYEmpty(); }
    // The axes are tested apart so that one can change alone: with "kMultiply", an x of 2 and an
    // empty y, a scale of (3, 3) becomes (6, 3).
    bool hasScaleModifierX() const { return !mScaleModifier->isXEmpty(); }
    bool hasScaleModifierY() const { return !mScaleModifier->isYEmpty(); }
    bool hasLinearVelocityModifierX() const { return !mLinearVelocityModifier->isXEmpty(); }
    bool hasLinearVelocityModifierY() const { return !mLinearVelocityModifier->isYEmpty(); }
    // Asks the attribute as a whole. Only the linear velocity has such a test; position and scale
    // are asked by axis.
    bool hasLinearVelocityModifier() const { return !mLinearVelocityModifier->isEmpty(); }

private:
    // Starting empty makes a new area change nothing until a modifier is filled in.
    QVAttributeSlot<QVAttributePoint> mPositionModifier{this, "Position Modifier", qvStartsEmpty()};
    QVAttributeSlot<QVAttributeFloat> mRotationModifier{this, "Rotation Modifier", qvStartsEmpty()};
    QVAttributeSlot<QVAttributePoint> mScaleModifier{this, "Scale Modifier", qvStartsEmpty()};
    QVAttributeSlot<QVAttributeBool> mWorldSpace{this, "World Space", qvDefault(true)};
    QVAttributeSlot<QVAttributePoint> mLinearVelocityModifier{this, "Linear Velocity Modifier", qvStartsEmpty()};
    QVAttributeSlot<QVAttributeFloat> mAngularVelocityModifier{this, "Angular Velocity Modifier", qvStartsEmpty()};
    QVAttributeSlot<QVAttributeStringList> mAffectedAsset{this, "Affected asset"};
    QVAttributeSlot<QVAttributeStringList> mAffectOperation{this, "Affect operation"};
};

class QVModelObjectLogic : public QVModelClass<QVModelObjectLogic, QVBaseModelObjectLogic> {
public:
    static constexpr const char* kClassName = "QVModelObjectLogic";
    static constexpr const char* kDefaultName = "Transform";

    using QVModelClass::QVModelClass;
};
