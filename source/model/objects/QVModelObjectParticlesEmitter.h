/*
 * Holds what is needed to set up one engine particle system, mostly as pairs of a value and its
 * variance. Each pair lives in a single attribute: the plain getter reads the value, the one
 * ending in Variance reads the variable value. Colours differ, with one gradient for the values
 * and a second for the variations, each read by position.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeGradient.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAsset.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectAsset.h"

#include <cstdint>
#include <memory>
#include <string>

// The settings of one engine particle system of a particles object: texture,
// count and rate, blending, sizes, spins, gravity, radial acceleration, speed,
// angle, life, colours and position type, most with a variance (the variable
// value of attributes with flags word 1).
class QVModelObjectParticlesEmitter : public QVModelClass<QVModelObjectParticlesEmitter, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectParticlesEmitter";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectParticlesEmitter(const std::string& name);
    // Sets no gradient stops of its own, unlike the constructor from a name, which puts stops at 0
    // and 1 into both gradients.
    QVModelObjectParticlesEmitter(const QVModelObjectParticlesEmitter& source) : QVModelClass(source) {}

    cocos2d::CCSize getSize(float) const override { return cocos2d::CCSize(30, 30); }

    std::shared_ptr<QVModelSpriteContainer> getTexture() const { return mTexture->value(); }
    // Truncated; negative and not-a-number counts give 0.
    uint32_t getTotalParticles() const;
    // Read from its own attribute and not worked out from the count and the life: with a total of
    // 300 and a life of 3 it still gives the stored rate, 50 by default.
    float getEmissionRate() const { return mEmissionRate->value(); }
    bool isBlendAdditive() const { return mBlendAdditive->value(); }
    float getStartSize() const { return mStartSize->value(); }
    float getStartSizeVariance() const { return mStartSize->variableValue(); }
    float getEndSize() const { return mEndSize->value(); }
    float getEndSizeVariance() const { return mEndSize->variableValue(); }
    float getStartSpin() const { return mStartSpin->value(); }
    float getStartSpinVariance() const { return mStartSpin->variableValue(); }
    float getEndSpin() const { return mEndSpin->value(); }
    float getEndSpinVariance() const { return mEndSpin->variableValue(); }
    const cocos2d::CCPoint& getGravity() const { return mGravity->value(); }
    float getRadialAcceleration() const { return mRadialAcceleration->value(); }
    float getRadialAccelerationVariance() const { return mRadialAcceleration->variableValue(); }
    float getSpeed() const { return mSpeed->value(); }
    float getSpeedVariance() const { return mSpeed->variableValue(); }
    float getAngle() const { return mAngle->value(); }
    float getAngleVariance() const { return mAngle->variableValue(); }
    float getLife() const { return mLife->value(); }
    float getLifeVariance() const { return mLife->variableValue(); }
    // The stop at exactly that position (0 starts, 1 ends); opaque black
    // where there is none.
    cocos2d::ccColor4F getColor(float position) const { return mColor->colorAt(position); }
    // The same exact lookup as getColor(), with nothing blended between stops. Without a stop the
    // opaque black fallback would mean an alpha variation of 1, which is why the constructor sets
    // stops at both ends.
    cocos2d::ccColor4F getColorVariation(float position) const { return mColorVariation->colorAt(position); }
    // The engine's position types: 1 relative, 2 grouped, 0 free.
    int getPositionType() const;

private:
    // A getter that reads variableValue() goes with a slot built with this flag, so a new variance
    // needs both. Total, rate and gravity have neither.
    static constexpr QVAttributeFlags kVariance{1};

    QVAttributeSlot<QVAttributeSprite> mTexture{this, "Texture", qvExcludedFromAtlas()};
    // A count held as a float; getTotalParticles() makes it whole, so 150.9 gives 150.
    QVAttributeSlot<QVAttributeFloat> mTotalParticles{this, "Total Particles", qvDefault(150.0f)};
    // The default total over the default life, 150 / 3.
    QVAttributeSlot<QVAttributeFloat> mEmissionRate{this, "Emission Rate", qvDefault(50.0f)};
    QVAttributeSlot<QVAttributeBool> mBlendAdditive{this, "Blend Additive"};
    QVAttributeSlot<QVAttributeFloat> mStartSize{this, "Start Size", kVariance, qvDefault(50.0f)};
    QVAttributeSlot<QVAttributeFloat> mEndSize{this, "End Size", kVariance, qvDefault(50.0f)};
    QVAttributeSlot<QVAttributeFloat> mStartSpin{this, "Start Spin", kVariance};
    QVAttributeSlot<QVAttributeFloat> mEndSpin{this, "End Spin", kVariance};
    QVAttributeSlot<QVAttributePoint> mGravity{this, "Gravity"};
    QVAttributeSlot<QVAttributeFloat> mRadialAcceleration{this, "Radial Acceleration", kVariance};
    // cocos2d particle systems spread a variance to both sides of the value, so 60 with 20 runs
    // from 40 to 80.
    QVAttributeSlot<QVAttributeFloat> mSpeed{this, "Speed", kVariance, qvDefault(60.0f), qvVariableValue(20.0f)};
    // In degrees, with 90 pointing straight up in cocos2d; the variance of 10 gives a narrow cone
    // from 80 to 100.
    QVAttributeSlot<QVAttributeFloat> mAngle{this, "Angle", kVariance, qvDefault(90.0f), qvVariableValue(10.0f)};
    // In seconds, from 2.75 to 3.25 with the variance.
    QVAttributeSlot<QVAttributeFloat> mLife{this, "Life", kVariance, qvDefault(3.0f), qvVariableValue(0.25f)};
    // The gradients take no default here; the constructor from a name fills them once the slots
    // exist.
    QVAttributeSlot<QVAttributeGradient> mColor{this, "Color"};
    QVAttributeSlot<QVAttributeGradient> mColorVariation{this, "Color Variation"};
    QVAttributeSlot<QVAttributeStringList> mPositionType{this, "Position Type"};
};
