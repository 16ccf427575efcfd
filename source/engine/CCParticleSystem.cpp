/*
 * Simulates a particle emitter: each update emits new particles, ages and moves the live ones, and
 * passes the survivors to updateQuadWithParticle, whose body here is empty. Live particles fill
 * one vector without gaps, so the index passed along can change for a particle from frame to
 * frame. A particle's position is an offset from its start point; the position type decides in
 * which space that start point stays, and it is brought back to the emitter's space for drawing.
 */
#include "CCParticleSystem.h"

#include "CCTexture2D.h"
#include "DebugLog.h"
#include "ccMacros.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

constexpr float kRadiansPerDegree = 0.01745329252f;

// Multiplying a counter gives systems made one after another different random runs. The lowest bit
// is set because xorshift can never leave a state of 0.
unsigned int nextRandomSeed() {
    static unsigned int systems = 0;
    return 0x9E3779B9u * ++systems | 1u;
}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

CCParticleSystem::CCParticleSystem() : m_randomState(nextRandomSeed()) {}

CCParticleSystem::~CCParticleSystem() {
    CC_SAFE_RELEASE(m_texture);
}

bool CCParticleSystem::initWithTotalParticles(unsigned int count) {
    if (count > kMaxParticles) {
        debugLog("[CCParticleSystem] - %u particles are more than %u", count, kMaxParticles);
        return false;
    }
    if (!CCNode::init()) return false;
    m_particles.clear();
    m_particles.reserve(count);
    m_totalParticles = count;
    scheduleUpdate();
    return true;
}

void CCParticleSystem::setTotalParticles(unsigned int count) {
    if (count > kMaxParticles) {
        debugLog("[CCParticleSystem] - %u particles are more than %u", count, kMaxParticles);
        return;
    }
    if (m_particles.size() > count) m_particles.resize(count);
    // Reserve alone never gives memory back, so shrinking first lets the capacity fall as well as
    // rise.
    m_particles.shrink_to_fit();
    m_particles.reserve(count);
    m_totalParticles = count;
}

void CCParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

// Ends emission only: live particles play out, and update may remove the node once the last is
// gone.
void CCParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0.0f;
}

void CCParticleSystem::setTexture(CCTexture2D* texture) {
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_texture);
    m_texture = texture;
    updateBlendFunc();
}

void CCParticleSystem::setBlendAdditive(bool additive) {
    m_blendAdditive = additive;
    updateBlendFunc();
}

void CCParticleSystem::updateBlendFunc() {
    // With premultiplied alpha the colour must not be multiplied by alpha again, hence the factor
    // of one. Having no texture counts as premultiplied.
    const bool premultiplied = !m_texture || m_texture->hasPremultipliedAlpha();
    if (m_blendAdditive)
        m_blendFunc = {CC_GL_SRC_ALPHA, CC_GL_ONE};
    else
        m_blendFunc = {premultiplied ? CC_GL_ONE : CC_GL_SRC_ALPHA, CC_GL_ONE_MINUS_SRC_ALPHA};
}

void CCParticleSystem::update(float dt) {
    emit(dt);
    // Worked out once per frame, since the free type needs the inverse of the whole parent chain.
    const CCAffineTransform toEmitter = emissionSpaceToEmitter();
    size_t index = 0;
    while (index < m_particles.size()) {
        if (!advanceParticle(m_particles[index], dt)) {
            // The last particle fills the gap, and the index stays put because that particle has
            // not been advanced yet. With five particles and number 2 dead, number 4 moves to
            // place 2 and is handled next.
            m_particles[index] = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        updateQuadWithParticle(static_cast<unsigned int>(index), m_particles[index],
                               drawPosition(m_particles[index], toEmitter));
        ++index;
    }
    // Has to stay the last step: leaving the parent may drop the last reference and delete this
    // emitter.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish) removeFromParentAndCleanup(true);
}

void CCParticleSystem::emit(float dt) {
    if (!m_active || m_emissionRate <= 0.0f) return;
    const float interval = 1.0f / m_emissionRate;
    // At a rate of 10 the interval is 0.1, so a step of 0.25 from a counter of 0 adds two
    // particles and carries about 0.05 over. No time is gathered while the system is full, so
    // freed places are not filled in one burst.
    if (!isFull()) m_emitCounter += dt;
    while (!isFull() && m_emitCounter > interval) {
        addParticle();
        m_emitCounter -= interval;
    }
    m_elapsed += dt;
    if (m_duration != kCCParticleDurationInfinity && m_duration < m_elapsed) stopSystem();
}

void CCParticleSystem::addParticle() {
    tCCParticle particle{};
    initParticle(particle);
    m_particles.push_back(particle);
}

void CCParticleSystem::initParticle(tCCParticle& p) {
    p.timeToLive = std::max(0.0f, m_life + m_lifeVar * random());
    p.pos = CCPoint(m_posVar.x * random(), m_posVar.y * random());
    p.startPos = emissionPoint();
    const auto vary = [this](const ccColor4F& colour, const ccColor4F& variance) {
        return ccColor4F{clamp01(colour.r + variance.r * random()), clamp01(colour.g + variance.g * random()),
                         clamp01(colour.b + variance.b * random()),
                         clamp01(colour.a + variance.a * random())};
    };
    p.color = vary(m_startColor, m_startColorVar);
    const ccColor4F end = vary(m_endColor, m_endColorVar);
    // Avoids dividing by a life of zero; such a particle ends at its first advance anyway.
    const float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.0f, m_startSize + m_startSizeVar * random());
    const float endSize = m_endSize == kCCParticleStartSizeEqualToEndSize
                              ? p.size
                              : std::max(0.0f, m_endSize + m_endSizeVar * random());
    // Changes are stored per second so that the end value is reached as life runs out: from 32 to
    // 8 over 2 seconds is -12. When the end size equals the start size, this is 0.
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = m_startSpin + m_startSpinVar * random();
    p.deltaRotation = (m_endSpin + m_endSpinVar * random() - p.rotation) / life;
    const float angle = (m_angle + m_angleVar * random()) * kRadiansPerDegree;
    const float speed = m_speed + m_speedVar * random();
    p.dir = CCPoint(std::cos(angle) * speed, std::sin(angle) * speed);
    p.radialAccel = m_radialAccel + m_radialAccelVar * random();
}

// False once the particle's life is over.
bool CCParticleSystem::advanceParticle(tCCParticle& p, float dt) {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0.0f) return false;
    CCPoint radial;
    // The radial pull points away from the start point for positive values. Exactly on that point
    // there is no direction, so it stays zero instead of dividing by zero.
    const float length = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
    if (length > 0.0f) radial = CCPoint(p.pos.x / length * p.radialAccel, p.pos.y / length * p.radialAccel);
    // Velocity is updated before position, so this step already moves with the new speed.
    p.dir = CCPoint(p.dir.x + (radial.x + m_gravity.x) * dt, p.dir.y + (radial.y + m_gravity.y) * dt);
    p.pos = CCPoint(p.pos.x + p.dir.x * dt, p.pos.y + p.dir.y * dt);
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
               p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    return true;
}

// Where the emitter's origin is in the space particles stay in.
CCPoint CCParticleSystem::emissionPoint() {
    // Free start points are world coordinates, so particles stay behind when the emitter moves.
    // Relative ones are in the parent's space and follow the parent but not the emitter.
    if (m_positionType == kCCPositionTypeFree) return convertToWorldSpace(CCPointZero);
    if (m_positionType == kCCPositionTypeRelative) return getPosition();
    return CCPointZero;
}

// From the space particles stay in to the emitter's own.
CCAffineTransform CCParticleSystem::emissionSpaceToEmitter() {
    if (m_positionType == kCCPositionTypeFree) return worldToNodeTransform();
    if (m_positionType == kCCPositionTypeRelative) return CCAffineTransformInvert(nodeToParentTransform());
    return CCAffineTransformIdentity;
}

CCPoint CCParticleSystem::drawPosition(const tCCParticle& p, const CCAffineTransform& toEmitter) const {
    if (m_positionType == kCCPositionTypeGrouped) return p.pos;
    // Only the start point goes through the matrix; the offset is already in the emitter's axes.
    const CCPoint origin = CCPointApplyAffineTransform(p.startPos, toEmitter);
    return CCPoint(origin.x + p.pos.x, origin.y + p.pos.y);
}

// xorshift32 mapped to [-1, 1].
float CCParticleSystem::random() {
    m_randomState ^= m_randomState << 13;
    m_randomState ^= m_randomState >> 17;
    m_randomState ^= m_randomState << 5;
    // The state runs from 1 to 4294967295: the lowest gives about -1, and the highest gives 2 - 1
    // = 1.
    return static_cast<float>(m_randomState) / 2147483647.5f - 1.0f;
}

void CCParticleSystem::updateQuadWithParticle(unsigned int, const tCCParticle&, const CCPoint&) {}

} // namespace cocos2d
