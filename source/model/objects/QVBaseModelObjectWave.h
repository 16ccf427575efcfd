/*
 * Holds the editable settings of a wave-shaped band as named attributes over a box object, and
 * hands their current values to readers unchanged. The kind of band enters only through the
 * Defaults parameter, which fills the starting values at compile time, so two kinds share this
 * code and differ in their numbers.
 */
#pragma once

#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSprite.h"
#include "model/game/QVModelAsset.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVOwnBoxObject.h"

#include <memory>
#include <string>

// A textured band drawn as a wave: a flag or a trail. Defaults supplies each
// kind's widths, speed, length and wave as static constexpr floats.
template <class Defaults>
class QVBaseModelObjectWave : public QVOwnBoxObject<QVModelObjectAsset, 10, 60> {
public:
    explicit QVBaseModelObjectWave(const std::string& name) : QVOwnBoxObject(name) {}
    // Names only the base, so the slots below are built anew by their initializers and bound to
    // the new object instead of being copied from the source's slots.
    QVBaseModelObjectWave(const QVBaseModelObjectWave& source) : QVOwnBoxObject(source) {}

    std::shared_ptr<QVModelSpriteContainer> getTexture() const { return mTexture->value(); }
    float getStartWidth() const { return mStartWidth->value(); }
    float getEndWidth() const { return mEndWidth->value(); }
    float getSpeed() const { return mSpeed->value(); }
    float getLength() const { return mLength->value(); }
    float getWaveHeight() const { return mWaveHeight->value(); }
    float getWaveLength() const { return mWaveLength->value(); }

private:
    QVAttributeSlot<QVAttributeSprite> mTexture{this, "Texture", qvExcludedFromAtlas()};
    // A Defaults type lacking one of these six constants fails to compile once the template is
    // instantiated with it.
    QVAttributeSlot<QVAttributeFloat> mStartWidth{this, "Start Width", qvDefault(Defaults::kStartWidth)};
    QVAttributeSlot<QVAttributeFloat> mEndWidth{this, "End Width", qvDefault(Defaults::kEndWidth)};
    QVAttributeSlot<QVAttributeFloat> mSpeed{this, "Speed", qvDefault(Defaults::kSpeed)};
    QVAttributeSlot<QVAttributeFloat> mLength{this, "Length", qvDefault(Defaults::kLength)};
    QVAttributeSlot<QVAttributeFloat> mWaveHeight{this, "Wave Height", qvDefault(Defaults::kWaveHeight)};
    QVAttributeSlot<QVAttributeFloat> mWaveLength{this, "Wave Length", qvDefault(Defaults::kWaveLength)};
};
