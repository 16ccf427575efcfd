/*
 * Defines the icon getters where the full animation type is included; each returns its own
 * attribute's value, with no fallback to another icon.
 */
#include "model/objects/QVModelComponentCharacterIcon.h"

#include "model/game/QVModelAnimation.h"

std::shared_ptr<QVModelAnimation> QVModelComponentCharacterIcon::getRegularIcon() const {
    return mRegularIcon->value();
}

std::shared_ptr<QVModelAnimation> QVModelComponentCharacterIcon::getLockedIcon() const {
    return mLockedIcon->value();
}

std::shared_ptr<QVModelAnimation> QVModelComponentCharacterIcon::getSelectedIcon() const {
    return mSelectedIcon->value();
}
