/*
 * Holds the settings of one background layer as attributes bound to it by title, and hands them
 * out through read-only getters. The image is reachable both through the general sprite container
 * query and under its own name, and both lead to the same attribute. Nothing here scrolls or
 * draws.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObject.h"

#include <memory>

// A parallax layer of a world: an image repeated side by side with a tiling
// offset, scrolled at its own speed relative to the camera.
class QVModelObjectBackground : public QVModelClass<QVModelObjectBackground, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectBackground";
    static constexpr const char* kDefaultName = "Untitled";

    using QVModelClass::QVModelClass;
    // Only the base is copied by hand; the slots run their own initialisers again, so each binds
    // to the new object and not to the source.
    QVModelObjectBackground(const QVModelObjectBackground& source) : QVModelClass(source) {}

    std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const override { return mImage->value(); }
    std::shared_ptr<QVModelSpriteContainer> getImage() const { return getSpriteContainer(); }

    float getSpeed() const { return mSpeed->value(); }
    float getTilingOffset() const { return mTilingOffset->value(); }
    bool isFixedRotation() const { return mFixedRotation->value(); }

private:
    QVAttributeSlot<QVAttributeSprite> mImage{this, "Image"};
    QVAttributeSlot<QVAttributeFloat> mSpeed{this, "Speed"};
    QVAttributeSlot<QVAttributeFloat> mTilingOffset{this, "Tiling Offset"};
    QVAttributeSlot<QVAttributeBool> mFixedRotation{this, "Fixed Rotation"};
};
