#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSlot.h"
#include "model/game/QVModelPolygon.h"
#include "model/objects/QVModelCompound.h"

#include "CCGeometry.h"

#include <memory>

class QVModelSpriteContainer;

// A reusable definition of something placed in a world (a character, an
// obstacle, a powerup) with its collision shape.
class QVModelAsset : public QVModelClass<QVModelAsset, QVModelCompound> {
public:
    static constexpr const char* kClassName = "QVModelAsset";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
    QVModelAsset(const QVModelAsset& source) : QVModelClass(source) {}

    // The image the asset shows; none for a plain asset.
    virtual std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const { return nullptr; }

    std::shared_ptr<QVModelPolygon> getCollisionShape() const { return mCollisionShape->value(); }
    // Whether the world can make a fixture of the shape at that scale.
    bool hasValidCollisionShape(float scaleX, float scaleY) const;
    // Appends the corners of a box to the shape, creating and storing a
    // polygon when the asset has none.
    void setCollisionShapeBox(const cocos2d::CCSize& size, const cocos2d::CCPoint& offset);
    // A box of the first frame's size at the container's offset; a missing
    // container counts as one without frames.
    void fitCollisionShapeToSprite(const std::shared_ptr<QVModelSpriteContainer>& container);

private:
    QVAttributeSlot<QVAttributeShape> mCollisionShape{this, "Collision Shape"};
};
