/*
 * Supplies an obstacle's image and links its idle animation together with a collision box.
 */
#include "model/game/QVModelAssetObstacle.h"

#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObject.h"

std::shared_ptr<QVModelSpriteContainer> QVBaseModelAssetObstacle::getSpriteContainer() const {
    return mIdleAnimation->spriteContainer();
}

void QVBaseModelAssetObstacle::setIdleAnimationAndFitShape(const std::shared_ptr<QVModelAnimation>& animation) {
    if (!animation) {
        // The link is left alone, but a box is still added.
        setCollisionShapeBox(cocos2d::CCSize(10, 10), cocos2d::CCPoint(0, 0));
        return;
    }
    setIdleAnimation(animation);
    // If the first frame gives no object model, a null container is passed on and the box has zero
    // size.
    const std::shared_ptr<QVModelObject> firstFrame = castModelKindOf<QVModelObject>(animation->frameAt(0));
    fitCollisionShapeToSprite(firstFrame ? firstFrame->getSpriteContainer() : nullptr);
}
