/*
 * Reads the linked animation from its slot at each call.
 */
#include "model/objects/QVModelComponentRotationMapper.h"

#include "model/game/QVModelAnimation.h"

std::shared_ptr<QVModelAnimation> QVModelComponentRotationMapper::getAnimation() const {
    return mAnimation->value();
}
