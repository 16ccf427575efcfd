/*
 * Converts the float "Damage" attribute to whole damage through qvSaturate.
 */
#include "model/objects/QVModelComponentDamage.h"

#include "model/QVSaturate.h"

int QVModelComponentDamage::getDamage() const {
    return qvSaturate<int>(mDamage->value());
}
