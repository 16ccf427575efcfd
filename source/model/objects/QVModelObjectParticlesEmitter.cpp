/*
 * Fills in the starting gradients of a new emitter and turns stored settings into the number types
 * the engine takes.
 */
#include "model/objects/QVModelObjectParticlesEmitter.h"

#include "model/QVSaturate.h"

QVModelObjectParticlesEmitter::QVModelObjectParticlesEmitter(const std::string& name) : QVModelClass(name) {
    mColor->setColor(0, cocos2d::ccc4f(1, 1, 1, 1), true);
    mColor->setColor(1, cocos2d::ccc4f(0, 0, 0, 1), true);
    // Zero in all four channels, alpha included, so that a new emitter's colours do not vary.
    mColorVariation->setColor(0, cocos2d::ccc4f(0, 0, 0, 0), true);
    mColorVariation->setColor(1, cocos2d::ccc4f(0, 0, 0, 0), true);
}

uint32_t QVModelObjectParticlesEmitter::getTotalParticles() const {
    return qvSaturate<uint32_t>(mTotalParticles->value());
}

int QVModelObjectParticlesEmitter::getPositionType() const {
    const std::string& type = mPositionType->value();
    if (type == "kCCPositionTypeRelative") {
        return 1;
    }
    return type == "kCCPositionTypeGrouped" ? 2 : 0;
}
