/*
 * Waves a flag by rebuilding its strip on every draw. Updates only move mPhase; draw() then
 * computes the vertices from that phase and the model's present values and hands both arrays to
 * the base class, or does nothing without a texture.
 */
#include "player/objects/QVPObjectAssetFlag.h"

#include "player/world/QVPWorldUtilities.h"

#include "model/objects/QVModelObjectFlag.h"

#include "CCRandom.h"

#include <utility>

using namespace cocos2d;

namespace {

// The phase moves by "Speed" × dt times this.
constexpr float kPhasePerSpeed = 0.001f;
constexpr float kPhaseScale = 10.0f;
constexpr float kNoiseScale = 50.0f;

} // namespace

// The random start keeps flags with equal settings from waving in step.
QVPObjectAssetFlag::QVPObjectAssetFlag(std::shared_ptr<QVModelObjectFlag> model)
    : QVPObjectAssetWave(model, model->getTexture(), "/fx/flagMap.png"), mPhase(randomMinus1To1()) {}

QVPObjectAssetFlag* QVPObjectAssetFlag::create(std::shared_ptr<QVModelObjectFlag> model) {
    auto* flag = new QVPObjectAssetFlag(std::move(model));
    flag->autorelease();
    return flag;
}

std::shared_ptr<QVModelObjectFlag> QVPObjectAssetFlag::flagModel() const {
    return std::static_pointer_cast<QVModelObjectFlag>(getModel());
}

void QVPObjectAssetFlag::update(float dt) {
    QVPObjectAsset::update(dt);
    // With a positive speed the falling phase carries the wave from the pole to the free end.
    mPhase -= flagModel()->getSpeed() * dt * kPhasePerSpeed;
}

void QVPObjectAssetFlag::draw() {
    if (!hasTexture()) return;
    buildStrip(*flagModel());
    drawStrip(mStrip.data(), mStripTexCoords.data(), unsigned(2 * kSteps));
}

// At t = k ÷ 20 the band is 2 × its half width wide around the wave's height,
// which is the noise times t: still at the pole.
void QVPObjectAssetFlag::buildStrip(const QVModelObjectFlag& model) {
    for (int k = 0; k < kSteps; ++k) {
        const float t = float(k) / float(kSteps);
        // Phase 0.1, t 0.5 and wave length 100 sample the noise at (1 + 0.5) × 100 ÷ 50 = 3.
        const double noise = noise1D((mPhase * kPhaseScale + t) * model.getWaveLength() / kNoiseScale);
        const float y = model.getWaveHeight() * float(noise) * t;
        const float halfWidth = model.getEndWidth() * t + model.getStartWidth() * (1 - t);
        const float x = model.getLength() * t;
        const float band[2][3] = {{x, y + halfWidth, 0.0f}, {x, y - halfWidth, 1.0f}};
        for (int edge = 0; edge < 2; ++edge) {
            // Step 19, edge 1 gives 78, so the last write fills entry 79 of 80.
            const int at = 2 * (2 * k + edge);
            mStrip[at] = band[edge][0];
            mStrip[at + 1] = band[edge][1];
            mStripTexCoords[at] = t;
            mStripTexCoords[at + 1] = band[edge][2];
        }
    }
}
