/*
 * Reads the damage reactions as stored and narrows the float health and lives to whole numbers.
 */
#include "model/objects/QVModelComponentHealth.h"

#include "model/QVSaturate.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelSound.h"

std::shared_ptr<QVModelAnimation> QVModelComponentHealth::getTakingDamageAnimation() const {
    return mTakingDamageAnimation->value();
}

std::shared_ptr<QVModelSound> QVModelComponentHealth::getTakingDamageSound() const {
    return mTakingDamageSound->value();
}

int QVModelComponentHealth::getHealth() const {
    return qvSaturate<int>(mHealth->value());
}

// Reads the configured "Lives", not the running count: 3.7 gives 3, whatever setCurrentLives last
// stored.
int QVModelComponentHealth::getLives() const {
    return qvSaturate<int>(mLives->value());
}
