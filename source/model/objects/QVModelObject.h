#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSlot.h"
#include "model/objects/QVModelCompound.h"

#include "CCGeometry.h"

#include <memory>
#include <string>

class QVModelPolygon;
class QVModelSpriteContainer;

// A model placed in a scene or on an interface screen: its position,
// rotation, scale, opacity, depth and hidden flag, and what the runtime asks
// of any placed object (the image that shows it, its collision shape, size
// and spawner).
class QVBaseModelObject : public QVModelCompound {
public:
    explicit QVBaseModelObject(const std::string& name) : QVModelCompound(name) {}
    QVBaseModelObject(const QVBaseModelObject& source) : QVModelCompound(source) {}

    virtual std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const { return nullptr; }
    virtual std::shared_ptr<QVModelPolygon> getCollisionShape() const { return nullptr; }
    // The source size of the frame shown at that time; 100 x 100 without an image.
    virtual cocos2d::CCSize getSize(float time) const;
    virtual bool hasSpawner() const { return false; }
    virtual float getSpawnRate() const { return 0; }

    // Values with the state's curves at that time added.
    cocos2d::CCPoint getPosition(float time, int state) const;
    // The position moved to the visible edges named by edges ("kStickTo...").
    cocos2d::CCPoint getPositionStuckToEdge(const std::string& edges, float time, int state) const;
    const cocos2d::CCPoint& getPositionVariableValue() const { return mPosition->variableValue(); }
    cocos2d::CCPoint getRandomPosition() const { return mPosition->randomValue(); }
    float getRotation(float time, int state) const { return mRotation->animatedValue(time, state); }
    float getRandomRotation() const { return mRotation->randomValue(); }
    cocos2d::CCPoint getScale(float time, int state) const;
    float getOpacity(float time, int state) const { return mOpacity->animatedValue(time, state); }
    int getZDepth() const { return mZDepth->value(); }
    bool isHidden() const { return mHidden->value(); }

    // Clamped; notify only when the value changes.
    void setPosition(const cocos2d::CCPoint& position) { mPosition->setValue(position); }
    void setScale(const cocos2d::CCPoint& scale) { mScale->setValue(scale); }
    void setZDepth(int depth) { mZDepth->setValue(depth); }

private:
    QVAttributeSlot<QVAttributePoint> mPosition{this, "Position"};
    QVAttributeSlot<QVAttributeFloat> mRotation{this, "Rotation"};
    QVAttributeSlot<QVAttributePoint> mScale{this, "Scale", qvDefault(cocos2d::CCPoint(1, 1))};
    QVAttributeSlot<QVAttributeFloat> mOpacity{this, "Opacity", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeInt> mZDepth{this, "Z Depth"};
    QVAttributeSlot<QVAttributeBool> mHidden{this, "Hidden"};
};

class QVModelObject : public QVModelClass<QVModelObject, QVBaseModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObject";
    static constexpr const char* kDefaultName = "Untitled";

    using QVModelClass::QVModelClass;
};
