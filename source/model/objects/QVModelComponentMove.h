#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelComponent.h"
#include "model/objects/QVOwnCollisionPolygon.h"

#include "CCPoint.h"

#include <memory>
#include <string>

class QVModelPolygon;

// A velocity or rotation given to a body while a control is held, at the
// start or on a collision.
class QVBaseModelComponentMove : public QVModelComponent {
public:
    explicit QVBaseModelComponentMove(const std::string& name) : QVModelComponent(name) {}
    QVBaseModelComponentMove(const QVBaseModelComponentMove& source) : QVModelComponent(source) {}

    // The game's shape replaces the component's own polygon.
    void unpackConnections(const QVPackMap& map) override;
    void loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) override;
    std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const override {
        return mAnimation->spriteContainer();
    }

    std::shared_ptr<QVModelPolygon> getCollisionShape() const;
    std::shared_ptr<QVModelAnimation> getAnimation() const;
    std::shared_ptr<QVModelSound> getSound() const;
    bool isActivateOnRelease() const { return mActivateOnRelease->value(); }
    bool isForcedSwitchButton() const { return mForcedSwitchButton->value(); }
    const cocos2d::CCPoint& getLinearVelocity() const { return mLinearVelocity->value(); }
    // False for an axis, or a rotation, left empty.
    bool hasLinearVelocityX() const { return !mLinearVelocity->isXEmpty(); }
    bool hasLinearVelocityY() const { return !mLinearVelocity->isYEmpty(); }
    float getAngularVelocity() const { return mAngularVelocity->value(); }
    bool hasAngularVelocity() const { return !mAngularVelocity->isEmpty(); }
    // "kAdd" or "kMultiply": how the velocity combines with the body's.
    const std::string& getMathematicalOperation() const { return mMathematicalOperation->value(); }
    // A control text ("<kind>-<control name>-<argument>"), "kEventCollision"
    // or "kEventStart".
    const std::string& getEvent() const { return mEvent->value(); }
    // The id of the object asset that the move acts on; 0 for none.
    int getAffectedAsset() const;
    float getTimeout() const { return mTimeout->value(); }

private:
    QVAttributeSlot<QVAttributeShape> mCollisionShape{this, "Collision Shape", QVOwnCollisionPolygon::link};
    QVAttributeSlot<QVAttributeAnimation> mAnimation{this, "Animation"};
    QVAttributeSlot<QVAttributeSound> mSound{this, "Sound"};
    QVAttributeSlot<QVAttributeBool> mActivateOnRelease{this, "Activate On Release"};
    QVAttributeSlot<QVAttributeBool> mForcedSwitchButton{this, "Forced Switch Button"};
    QVAttributeSlot<QVAttributePoint> mLinearVelocity{this, "Linear Velocity", qvStartsEmpty()};
    QVAttributeSlot<QVAttributeFloat> mAngularVelocity{this, "Angular Velocity", qvStartsEmpty()};
    QVAttributeSlot<QVAttributeStringList> mMathematicalOperation{this, "Mathematical Operation"};
    QVAttributeSlot<QVAttributeStringList> mEvent{this, "Event"};
    QVAttributeSlot<QVAttributeStringList> mAffectedAsset{this, "Affected asset"};
    QVAttributeSlot<QVAttributeFloat> mTimeout{this, "Timeout"};
};

class QVModelComponentMove : public QVModelClass<QVModelComponentMove, QVBaseModelComponentMove> {
public:
    static constexpr const char* kClassName = "QVModelComponentMove";
    static constexpr const char* kDefaultName = "Advanced Move";

    using QVModelClass::QVModelClass;
    QVModelComponentMove(const QVModelComponentMove& source) : QVModelClass(source) {}
};
