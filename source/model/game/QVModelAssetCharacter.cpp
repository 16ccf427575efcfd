/*
 * Takes a character's image from the container its default animation reports.
 */
#include "model/game/QVModelAssetCharacter.h"

std::shared_ptr<QVModelSpriteContainer> QVBaseModelAssetCharacter::getSpriteContainer() const {
    return mDefaultAnimation->spriteContainer();
}
