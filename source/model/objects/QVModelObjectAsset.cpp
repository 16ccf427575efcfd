/*
 * Passes questions about look and shape on to the linked asset, answering nullptr or false when
 * there is none.
 */
#include "model/objects/QVModelObjectAsset.h"

#include "model/game/QVModelAsset.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelSpriteContainer.h"

std::shared_ptr<QVModelSpriteContainer> QVModelObjectAsset::getSpriteContainer() const {
    const std::shared_ptr<QVModelAsset> asset = getAsset();
    return asset ? asset->getSpriteContainer() : nullptr;
}

std::shared_ptr<QVModelPolygon> QVModelObjectAsset::getCollisionShape() const {
    const std::shared_ptr<QVModelAsset> asset = getAsset();
    return asset ? asset->getCollisionShape() : nullptr;
}

bool QVModelObjectAsset::hasValidCollisionShape() const {
    const std::shared_ptr<QVModelAsset> asset = getAsset();
    // Takes the scale at time 0 in state 0, so the answer does not follow the scale curves over
    // time.
    const cocos2d::CCPoint scale = getScale(0, 0);
    return asset && asset->hasValidCollisionShape(scale.x, scale.y);
}
