/*
 * Tests an asset's collision shape and adds boxes to it, sized directly or from a sprite
 * container.
 */
#include "model/game/QVModelAsset.h"

#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/store/QVModelController.h"

bool QVModelAsset::hasValidCollisionShape(float scaleX, float scaleY) const {
    const std::shared_ptr<QVModelPolygon> shape = getCollisionShape();
    return shape && !shape->isEmpty() && shape->isValidAt(scaleX, scaleY);
}

void QVModelAsset::setCollisionShapeBox(const cocos2d::CCSize& size, const cocos2d::CCPoint& offset) {
    if (!getCollisionShape()) {
        // The new polygon is stored before makeBox, because the call below reads it back from the
        // attribute.
        mCollisionShape->setValue(QVModelController::shared().createModel<QVModelPolygon>());
    }
    getCollisionShape()->makeBox(size, offset);
}

void QVModelAsset::fitCollisionShapeToSprite(const std::shared_ptr<QVModelSpriteContainer>& container) {
    if (container) {
        setCollisionShapeBox(container->frameSizeAt(0), container->getOffset());
    } else {
        // Even here a polygon is created if the asset had none.
        setCollisionShapeBox(cocos2d::CCSize(), cocos2d::CCPoint());
    }
}
