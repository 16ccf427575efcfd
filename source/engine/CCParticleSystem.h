#pragma once

#include "CCNode.h"
#include "ccTypes.h"

#include <vector>

namespace cocos2d {

class CCTexture2D;

inline constexpr float kCCParticleDurationInfinity = -1.0f;
inline constexpr float kCCParticleStartSizeEqualToEndSize = -1.0f;

enum {
    kCCParticleModeGravity = 0,
};

// Where live particles stay when the emitter or its ancestors move:
// free keeps them in world space, relative in the parent's space, grouped
// moves them with the emitter.
enum tCCPositionType {
    kCCPositionTypeFree = 0,
    kCCPositionTypeRelative = 1,
    kCCPositionTypeGrouped = 2,
};

struct tCCParticle {
    // From the emission point, in the emitter's space.
    CCPoint pos;
    // The emission point: in world space (free) or the parent's (relative).
    CCPoint startPos;
    ccColor4F color;
    ccColor4F deltaColor;
    float size;
    float deltaSize;
    float rotation;
    float deltaRotation;
    float timeToLive;
    CCPoint dir;
    float radialAccel;
};

// Emits particles at a rate and moves them under gravity and radial
// acceleration. Each system draws its variations from a random stream of its
// own, so drawing never changes the game's random numbers. It updates itself
// every frame while running unless taken off the scheduler
// (unscheduleUpdate); then its owner calls update(dt).
class CCParticleSystem : public CCNode {
public:
    // The most particles one system holds; packages are untrusted.
    static constexpr unsigned int kMaxParticles = 100000;

    ~CCParticleSystem() override;

    // False with a log line above kMaxParticles.
    virtual bool initWithTotalParticles(unsigned int count);
    bool init() override { return initWithTotalParticles(0); }
    void update(float dt) override;

    // Emission starts again from the beginning; live particles are killed.
    void resetSystem();
    // No more emission; live particles live on.
    void stopSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particles.size() >= m_totalParticles; }
    unsigned int getParticleCount() const { return static_cast<unsigned int>(m_particles.size()); }
    const std::vector<tCCParticle>& getParticles() const { return m_particles; }

    unsigned int getTotalParticles() const { return m_totalParticles; }
    // Reallocates for the new total; the oldest live particles up to it stay.
    virtual void setTotalParticles(unsigned int count);
    float getEmissionRate() const { return m_emissionRate; }
    // Particles per second; 0 stops emitting but keeps the live ones.
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    // Gravity is the only emitter mode.
    int getEmitterMode() const { return kCCParticleModeGravity; }
    void setEmitterMode(int) {}
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }
    tCCPositionType getPositionType() const { return m_positionType; }
    void setPositionType(tCCPositionType type) { m_positionType = type; }

    CCTexture2D* getTexture() const { return m_texture; }
    virtual void setTexture(CCTexture2D* texture);
    bool isBlendAdditive() const { return m_blendAdditive; }
    // Additive: (SRC_ALPHA, ONE); otherwise the texture's usual blending.
    void setBlendAdditive(bool additive);
    const ccBlendFunc& getBlendFunc() const { return m_blendFunc; }

    const CCPoint& getPosVar() const { return m_posVar; }
    void setPosVar(const CCPoint& variance) { m_posVar = variance; }
    const CCPoint& getGravity() const { return m_gravity; }
    void setGravity(const CCPoint& gravity) { m_gravity = gravity; }
    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeedVar() const { return m_speedVar; }
    void setSpeedVar(float variance) { m_speedVar = variance; }
    // Degrees, counter-clockwise from +x.
    float getAngle() const { return m_angle; }
    void setAngle(float angle) { m_angle = angle; }
    float getAngleVar() const { return m_angleVar; }
    void setAngleVar(float variance) { m_angleVar = variance; }
    float getRadialAccel() const { return m_radialAccel; }
    void setRadialAccel(float accel) { m_radialAccel = accel; }
    float getRadialAccelVar() const { return m_radialAccelVar; }
    void setRadialAccelVar(float variance) { m_radialAccelVar = variance; }
    float getLife() const { return m_life; }
    void setLife(float life) { m_life = life; }
    float getLifeVar() const { return m_lifeVar; }
    void setLifeVar(float variance) { m_lifeVar = variance; }
    float getStartSize() const { return m_startSize; }
    void setStartSize(float size) { m_startSize = size; }
    float getStartSizeVar() const { return m_startSizeVar; }
    void setStartSizeVar(float variance) { m_startSizeVar = variance; }
    // kCCParticleStartSizeEqualToEndSize keeps the start size.
    float getEndSize() const { return m_endSize; }
    void setEndSize(float size) { m_endSize = size; }
    float getEndSizeVar() const { return m_endSizeVar; }
    void setEndSizeVar(float variance) { m_endSizeVar = variance; }
    float getStartSpin() const { return m_startSpin; }
    void setStartSpin(float spin) { m_startSpin = spin; }
    float getStartSpinVar() const { return m_startSpinVar; }
    void setStartSpinVar(float variance) { m_startSpinVar = variance; }
    float getEndSpin() const { return m_endSpin; }
    void setEndSpin(float spin) { m_endSpin = spin; }
    float getEndSpinVar() const { return m_endSpinVar; }
    void setEndSpinVar(float variance) { m_endSpinVar = variance; }
    const ccColor4F& getStartColor() const { return m_startColor; }
    void setStartColor(const ccColor4F& colour) { m_startColor = colour; }
    const ccColor4F& getStartColorVar() const { return m_startColorVar; }
    void setStartColorVar(const ccColor4F& variance) { m_startColorVar = variance; }
    const ccColor4F& getEndColor() const { return m_endColor; }
    void setEndColor(const ccColor4F& colour) { m_endColor = colour; }
    const ccColor4F& getEndColorVar() const { return m_endColorVar; }
    void setEndColorVar(const ccColor4F& variance) { m_endColorVar = variance; }

protected:
    CCParticleSystem();
    // Called with each live particle and where it is drawn in the emitter's space.
    virtual void updateQuadWithParticle(unsigned int index, const tCCParticle& particle,
                                        const CCPoint& position);

private:
    void emit(float dt);
    void addParticle();
    void initParticle(tCCParticle& particle);
    bool advanceParticle(tCCParticle& particle, float dt);
    CCPoint drawPosition(const tCCParticle& particle, const CCAffineTransform& toEmitter) const;
    CCAffineTransform emissionSpaceToEmitter();
    CCPoint emissionPoint();
    float random();
    void updateBlendFunc();

    std::vector<tCCParticle> m_particles;
    unsigned int m_totalParticles = 0;
    float m_emissionRate = 0.0f;
    float m_emitCounter = 0.0f;
    float m_elapsed = 0.0f;
    float m_duration = kCCParticleDurationInfinity;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    tCCPositionType m_positionType = kCCPositionTypeFree;
    CCTexture2D* m_texture = nullptr;
    bool m_blendAdditive = false;
    ccBlendFunc m_blendFunc{CC_GL_ONE, CC_GL_ONE_MINUS_SRC_ALPHA};
    unsigned int m_randomState;

    CCPoint m_posVar, m_gravity;
    float m_speed = 0, m_speedVar = 0, m_angle = 0, m_angleVar = 0;
    float m_radialAccel = 0, m_radialAccelVar = 0, m_life = 0, m_lifeVar = 0;
    float m_startSize = 0, m_startSizeVar = 0, m_endSize = 0, m_endSizeVar = 0;
    float m_startSpin = 0, m_startSpinVar = 0, m_endSpin = 0, m_endSpinVar = 0;
    ccColor4F m_startColor{}, m_startColorVar{}, m_endColor{}, m_endColorVar{};
};

} // namespace cocos2d
