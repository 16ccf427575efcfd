#pragma once

#include "model/QVAttributeAsset.h"
#include "model/QVAttributeSlot.h"
#include "model/game/QVModelAsset.h"
#include "model/objects/QVModelObject.h"

#include <memory>
#include <type_traits>

class QVModelSound;

// An object placed in a world from an asset, whose look and collision shape
// it takes.
class QVModelObjectAsset : public QVModelClass<QVModelObjectAsset, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectAsset";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
    QVModelObjectAsset(const QVModelObjectAsset& source) : QVModelClass(source) {}

    // The image of the asset's display animation.
    std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const override;
    std::shared_ptr<QVModelPolygon> getCollisionShape() const override;
    // The sound the asset plays while idle; none for a plain object asset.
    virtual std::shared_ptr<QVModelSound> getIdleSound() const { return nullptr; }

    std::shared_ptr<QVModelAsset> getAsset() const { return mAsset->value(); }
    // Notifies only when another asset is linked.
    void setAsset(const std::shared_ptr<QVModelAsset>& asset) { mAsset->setValue(asset); }
    // Whether the world can make a fixture of the asset's shape at the
    // object's scale.
    bool hasValidCollisionShape() const;

protected:
    // What getter reads from the asset when the asset is exactly of class
    // Asset, else the fallback: the value of a fresh asset of that class.
    template <class Asset, class Result, class Base>
    std::decay_t<Result> readAsset(Result (Base::*getter)() const, std::decay_t<Result> fallback = {}) const {
        const std::shared_ptr<Asset> asset = castModel<Asset>(mAsset->linkedModel());
        return asset ? ((*asset).*getter)() : fallback;
    }

private:
    QVAttributeSlot<QVAttributeAsset> mAsset{this, "Asset"};
};
