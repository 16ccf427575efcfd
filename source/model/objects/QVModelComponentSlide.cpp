/*
 * Each getter asks its slot's attribute for the value at the time of the call; nothing is cached
 * here.
 */
#include "model/objects/QVModelComponentSlide.h"

#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelSound.h"

std::shared_ptr<QVModelPolygon> QVModelComponentSlide::getCollisionShape() const {
    return mCollisionShape->value();
}

std::shared_ptr<QVModelAnimation> QVModelComponentSlide::getAnimation() const {
    return mAnimation->value();
}

std::shared_ptr<QVModelSound> QVModelComponentSlide::getSlideSound() const {
    return mSlideSound->value();
}
