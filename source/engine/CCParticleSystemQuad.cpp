/*
 * Turns live particles into textured, tinted quads and hands them to the drawing backend in one
 * call. The per-particle callback writes corners and colour into the quad at the particle's index,
 * while texture coordinates, the same for every quad, are set apart from it, when the array or
 * texture is set. The quad array follows the base class's particle total, so both must change
 * together.
 */
#include "CCParticleSystemQuad.h"

#include "CCDrawingBackend.h"
#include "CCTexture2D.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

constexpr float kRadiansPerDegree = 0.01745329252f;

// A channel that is not a number (a package's colour) draws as 0.
unsigned char toByte(float channel) {
    // std::clamp would pass NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(channel)) return 0;
    return static_cast<unsigned char>(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}

} // namespace

CCParticleSystemQuad* CCParticleSystemQuad::create() {
    return createWithTotalParticles(0);
}

CCParticleSystemQuad* CCParticleSystemQuad::createWithTotalParticles(unsigned int count) {
    auto* system = new CCParticleSystemQuad();
    if (!system->initWithTotalParticles(count)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool CCParticleSystemQuad::initWithTotalParticles(unsigned int count) {
    if (!CCParticleSystem::initWithTotalParticles(count)) return false;
    m_quads.assign(count, ccV3F_C4B_T2F_Quad{});
    updateTexCoords();
    return true;
}

void CCParticleSystemQuad::setTotalParticles(unsigned int count) {
    CCParticleSystem::setTotalParticles(count);
    // Reads the total back from the base instead of using count, so the array matches what the
    // base really holds.
    m_quads.resize(getTotalParticles());
    m_quads.shrink_to_fit();
    updateTexCoords();
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture) {
    CCParticleSystem::setTexture(texture);
    updateTexCoords();
}

void CCParticleSystemQuad::draw() {
    CCDrawingBackend* backend = CCDrawingBackend::current();
    const unsigned int live = std::min(getParticleCount(), static_cast<unsigned int>(m_quads.size()));
    if (backend && getTexture() && live > 0)
        backend->drawQuads(getTexture(), nullptr, getBlendFunc(), m_quads.data(), live);
}

// The whole texture on every quad; rows run from the top.
void CCParticleSystemQuad::updateTexCoords() {
    for (ccV3F_C4B_T2F_Quad& quad : m_quads) {
        quad.bl.texCoords = {0, 1};
        quad.br.texCoords = {1, 1};
        quad.tl.texCoords = {0, 0};
        quad.tr.texCoords = {1, 0};
    }
}

void CCParticleSystemQuad::updateQuadWithParticle(unsigned int index, const tCCParticle& p,
                                                  const CCPoint& position) {
    ccV3F_C4B_T2F_Quad& quad = m_quads[index];
    const bool premultiplied = getTexture() && getTexture()->hasPremultipliedAlpha();
    // Colour is scaled by alpha to match premultiplied texels: red 1.0 at alpha 0.5 becomes byte
    // 127. The clamp keeps an alpha above 1 from brightening the colour.
    const float alpha = premultiplied ? std::clamp(p.color.a, 0.0f, 1.0f) : 1.0f;
    const ccColor4B colour{toByte(p.color.r * alpha), toByte(p.color.g * alpha), toByte(p.color.b * alpha),
                           toByte(p.color.a)};
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = colour;
    const float half = p.size / 2;
    // Negated because the corner formula turns counter-clockwise: with size 2 and rotation 90, the
    // top left corner (-1, 1) lands at (1, 1).
    const float angle = -p.rotation * kRadiansPerDegree;
    const float c = std::cos(angle), s = std::sin(angle);
    auto corner = [&](float x, float y) {
        return ccVertex3F{position.x + x * c - y * s, position.y + x * s + y * c, 0};
    };
    quad.bl.vertices = corner(-half, -half);
    quad.br.vertices = corner(half, -half);
    quad.tl.vertices = corner(-half, half);
    quad.tr.vertices = corner(half, half);
}

} // namespace cocos2d
