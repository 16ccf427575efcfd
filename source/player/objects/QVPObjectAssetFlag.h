#pragma once

#include "player/objects/QVPObjectAssetWave.h"

#include <array>
#include <memory>

class QVModelObjectFlag;

// A waving banner: a strip of fixed length from its pole (the node's origin)
// whose centre line follows one-dimensional noise scrolling with "Speed".
// The pole end stays still and the wave grows toward the free end.
class QVPObjectAssetFlag : public QVPObjectAssetWave {
public:
    // Strip steps; the strip ends one step short of "Length".
    static constexpr int kSteps = 20;

    explicit QVPObjectAssetFlag(std::shared_ptr<QVModelObjectFlag> model);
    // Autoreleased.
    static QVPObjectAssetFlag* create(std::shared_ptr<QVModelObjectFlag> model);

    void update(float dt) override;
    // In the node's own coordinates.
    void draw() override;

    float getPhase() const { return mPhase; }

private:
    std::shared_ptr<QVModelObjectFlag> flagModel() const;
    void buildStrip(const QVModelObjectFlag& model);

    float mPhase;
    // Two vertices a step, two floats a vertex.
    std::array<float, 4 * kSteps> mStrip{};
    std::array<float, 4 * kSteps> mStripTexCoords{};
};
