#pragma once

#include "CCParticleSystem.h"

#include <vector>

namespace cocos2d {

// A particle system that draws each live particle as a textured square of
// its size, turned by its rotation (degrees, clockwise) and tinted by its
// colour; the first getParticleCount() quads are the live ones.
class CCParticleSystemQuad : public CCParticleSystem {
public:
    // Autoreleased; no particles until the total is set.
    static CCParticleSystemQuad* create();
    // Autoreleased, or null when the count is refused.
    static CCParticleSystemQuad* createWithTotalParticles(unsigned int count);

    bool initWithTotalParticles(unsigned int count) override;
    void setTotalParticles(unsigned int count) override;
    void setTexture(CCTexture2D* texture) override;
    // Hands the live particles' quads to the drawing backend.
    void draw() override;
    const std::vector<ccV3F_C4B_T2F_Quad>& getQuads() const { return m_quads; }

protected:
    void updateQuadWithParticle(unsigned int index, const tCCParticle& particle,
                                const CCPoint& position) override;

private:
    void updateTexCoords();

    std::vector<ccV3F_C4B_T2F_Quad> m_quads;
};

} // namespace cocos2d
