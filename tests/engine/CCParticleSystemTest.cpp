/*
 * Steps quad particle systems by hand and checks emission, lifetime, motion, colour and drawn
 * position. The fixture runs a scene with a camera node; emitter() hangs a system under that
 * camera and takes it off the scheduler, so that it moves only when a test calls update(). Live
 * counts come from the system, drawn positions from the corners of its quads. The last test lets
 * the director's tick do the updating instead.
 */
#include "CCParticleSystemQuad.h"
#include "CCRandom.h"
#include "CCScene.h"
#include "SceneGraphTest.h"

#include <cmath>

using namespace cocos2d;

namespace {

class CCParticleSystemTest : public SceneGraphTest {
protected:
    void SetUp() override {
        SceneGraphTest::SetUp();
        director()->runWithScene(scene);
        scene->addChild(camera);
    }

    // Still particles that live a second, emitted as fast as room allows.
    CCParticleSystemQuad* emitter(unsigned int total) {
        CCParticleSystemQuad* system = CCParticleSystemQuad::createWithTotalParticles(total);
        system->setDuration(kCCParticleDurationInfinity);
        // A step of 0.01 s already allows ten particles, so in these tests the total limits the
        // count, not the rate.
        system->setEmissionRate(1000);
        system->setLife(1);
        system->setStartSize(4);
        system->setEndSize(kCCParticleStartSizeEqualToEndSize);
        camera->addChild(system);
        // Otherwise a director tick would advance the system in addition to the test's own steps.
        system->unscheduleUpdate();
        return system;
    }

    // The midpoint of two opposite corners is the centre of the quad, which gives the particle's
    // place in the system's own coordinates.
    static CCPoint drawnAt(const CCParticleSystemQuad* system, unsigned int index) {
        const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[index];
        return CCPoint((quad.bl.vertices.x + quad.tr.vertices.x) / 2,
                       (quad.bl.vertices.y + quad.tr.vertices.y) / 2);
    }

    CCScene* scene = CCScene::create();
    CCNode* camera = CCNode::create();
};

} // namespace

TEST_F(CCParticleSystemTest, EmitsUpToTheTotalAndStopLetsParticlesFinish) {
    CCParticleSystemQuad* system = emitter(5);
    system->update(0.5f);
    EXPECT_EQ(system->getParticleCount(), 5u);
    EXPECT_TRUE(system->isFull());
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // A particle also ages in the step that emits it, so these have 0.5 s left here, 0.1 s after
    // this step, and die in the next.
    system->update(0.4f);
    EXPECT_EQ(system->getParticleCount(), 5u) << "stopping keeps the live particles";
    system->update(0.2f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0u) << "a stopped system emits nothing";
}

TEST_F(CCParticleSystemTest, ResetKillsLiveParticlesAndEmitsAgain) {
    CCParticleSystemQuad* system = emitter(5);
    system->update(0.5f);
    system->stopSystem();
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 5u);
}

TEST_F(CCParticleSystemTest, RateZeroKeepsOldParticlesAndDurationEndsEmission) {
    CCParticleSystemQuad* system = emitter(5);
    system->update(0.1f);
    // Nothing replaces the particles now. At 0.9 s of age all five live, at 1.1 s they are gone,
    // yet the system stays active because its duration is infinite.
    system->setEmissionRate(0);
    system->update(0.8f);
    EXPECT_EQ(system->getParticleCount(), 5u);
    system->update(0.2f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isActive());

    CCParticleSystemQuad* endless = emitter(5);
    for (int i = 0; i < 100; ++i)
        endless->update(1.0f);
    EXPECT_TRUE(endless->isActive());
    CCParticleSystemQuad* timed = emitter(5);
    timed->setDuration(0.5f);
    timed->update(0.3f);
    EXPECT_TRUE(timed->isActive());
    timed->update(0.3f);
    EXPECT_FALSE(timed->isActive());
}

TEST_F(CCParticleSystemTest, ChangingTheTotalReallocates) {
    CCParticleSystemQuad* system = emitter(5);
    system->update(0.1f);
    system->setTotalParticles(20);
    EXPECT_EQ(system->getQuads().size(), 20u);
    system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 20u);
    // Shrinking also cuts the live count, from 20 to 3, to match the quads.
    system->setTotalParticles(3);
    EXPECT_EQ(system->getParticleCount(), 3u);
    EXPECT_EQ(system->getQuads().size(), 3u);
    // A total over the limit is refused and the old one stays in force.
    system->setTotalParticles(CCParticleSystem::kMaxParticles + 1);
    EXPECT_EQ(system->getTotalParticles(), 3u);
    EXPECT_EQ(CCParticleSystemQuad::createWithTotalParticles(CCParticleSystem::kMaxParticles + 1), nullptr);
    // As a 32-bit unsigned value -5 turns into 4294967291, so a negative total is refused as too
    // large.
    EXPECT_EQ(CCParticleSystemQuad::createWithTotalParticles(static_cast<unsigned int>(-5)), nullptr);
}

TEST_F(CCParticleSystemTest, PositionTypesDecideWhichMovesLiveParticlesFollow) {
    // Expected centres in the system's own coordinates after the camera moves by (100, 0) and then
    // the emitter by (0, 50). A free particle stays put in the world, so both moves show up
    // reversed. A relative one follows the camera but not the emitter, and a grouped one follows
    // both and stays at the origin.
    struct Case {
        tCCPositionType type;
        CCPoint afterCameraMove, afterEmitterMove;
    } cases[] = {
        {kCCPositionTypeFree, CCPoint(-100, 0), CCPoint(-100, -50)},
        {kCCPositionTypeRelative, CCPoint(0, 0), CCPoint(0, -50)},
        {kCCPositionTypeGrouped, CCPoint(0, 0), CCPoint(0, 0)},
    };
    for (const Case& c : cases) {
        camera->setPosition(CCPointZero);
        CCParticleSystemQuad* system = emitter(1);
        system->setPositionType(c.type);
        system->setPosition(CCPoint(30, 40));
        // Three steps of 0.01 s use little of the one-second life, so the same particle is
        // measured throughout.
        system->update(0.01f);
        ASSERT_EQ(system->getParticleCount(), 1u);
        EXPECT_EQ(drawnAt(system, 0), CCPointZero);
        camera->setPosition(CCPoint(100, 0));
        system->update(0.01f);
        EXPECT_EQ(drawnAt(system, 0), c.afterCameraMove) << c.type;
        system->setPosition(CCPoint(30, 90));
        system->update(0.01f);
        EXPECT_EQ(drawnAt(system, 0), c.afterEmitterMove) << c.type;
        system->removeFromParent();
    }
}

TEST_F(CCParticleSystemTest, MotionColourAndSizeFollowTheSettings) {
    CCParticleSystemQuad* system = emitter(1);
    system->setPositionType(kCCPositionTypeGrouped);
    system->setAngle(90);
    system->setSpeed(10);
    system->setGravity(CCPoint(0, -10));
    system->setStartColor(ccc4f(1, 0, 0, 1));
    system->setEndColor(ccc4f(0, 0, 1, 0));
    system->setEndSize(0);
    system->update(0.5f);
    const tCCParticle& particle = system->getParticles()[0];
    // Half a second of gravity first cuts the upward speed from 10 to 5, then the position
    // advances by 5 * 0.5 = 2.5. Moving before updating the speed would give 5 instead.
    EXPECT_NEAR(particle.pos.y, 2.5f, 1e-4f);
    EXPECT_NEAR(particle.pos.x, 0.0f, 1e-4f);
    // Half the life has passed, so colour and size lie midway between start and end: 4 to 0 gives
    // 2.
    EXPECT_NEAR(particle.color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(particle.color.b, 0.5f, 1e-5f);
    EXPECT_NEAR(particle.size, 2.0f, 1e-5f);
    // The conversion to bytes cuts off the fraction: 0.5 * 255 = 127.5 becomes 127, not 128.
    EXPECT_EQ(system->getQuads()[0].bl.colors, ccc4(127, 0, 127, 127));
    system->setBlendAdditive(true);
    EXPECT_EQ(system->getBlendFunc().src, CC_GL_SRC_ALPHA);
    EXPECT_EQ(system->getBlendFunc().dst, CC_GL_ONE);
}

TEST_F(CCParticleSystemTest, ColoursThatAreNotNumbersDrawAsZero) {
    CCParticleSystemQuad* system = emitter(1);
    const float nan = std::nanf("");
    system->setStartColor(ccc4f(nan, 1, nan, 1));
    system->setEndColor(ccc4f(nan, 1, nan, 1));
    system->update(0.01f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // Converting NaN to an integer is undefined in C++, so such channels need a defined result of
    // zero, while their neighbours still reach 255.
    EXPECT_EQ(system->getQuads()[0].bl.colors, ccc4(0, 255, 0, 255));
    system->setStartColor(ccc4f(1, 1, 1, nan));
    system->setEndColor(ccc4f(1, 1, 1, nan));
    system->resetSystem();
    system->update(0.01f);
    EXPECT_EQ(system->getQuads()[0].bl.colors, ccc4(255, 255, 255, 0));
}

TEST_F(CCParticleSystemTest, SettingsReadBackAsSet) {
    CCParticleSystemQuad* system = emitter(1);
    using Setter = void (CCParticleSystem::*)(float);
    using Getter = float (CCParticleSystem::*)() const;
    // The rows get different values, 2.5, 3.5 and so on, all written before the first is read
    // back, so two settings sharing one field would be noticed.
    const struct {
        Setter set;
        Getter get;
    } rows[] = {
        {&CCParticleSystem::setStartSize, &CCParticleSystem::getStartSize},
        {&CCParticleSystem::setStartSizeVar, &CCParticleSystem::getStartSizeVar},
        {&CCParticleSystem::setEndSize, &CCParticleSystem::getEndSize},
        {&CCParticleSystem::setEndSizeVar, &CCParticleSystem::getEndSizeVar},
        {&CCParticleSystem::setStartSpin, &CCParticleSystem::getStartSpin},
        {&CCParticleSystem::setStartSpinVar, &CCParticleSystem::getStartSpinVar},
        {&CCParticleSystem::setEndSpin, &CCParticleSystem::getEndSpin},
        {&CCParticleSystem::setEndSpinVar, &CCParticleSystem::getEndSpinVar},
        {&CCParticleSystem::setSpeed, &CCParticleSystem::getSpeed},
        {&CCParticleSystem::setSpeedVar, &CCParticleSystem::getSpeedVar},
        {&CCParticleSystem::setAngle, &CCParticleSystem::getAngle},
        {&CCParticleSystem::setAngleVar, &CCParticleSystem::getAngleVar},
        {&CCParticleSystem::setLife, &CCParticleSystem::getLife},
        {&CCParticleSystem::setLifeVar, &CCParticleSystem::getLifeVar},
        {&CCParticleSystem::setRadialAccel, &CCParticleSystem::getRadialAccel},
        {&CCParticleSystem::setRadialAccelVar, &CCParticleSystem::getRadialAccelVar},
    };
    float value = 1.5f;
    for (const auto& row : rows) (system->*row.set)(value += 1);
    value = 1.5f;
    for (const auto& row : rows) EXPECT_EQ((system->*row.get)(), value += 1);
    system->setStartColorVar(ccc4f(0.1f, 0.2f, 0.3f, 0.4f));
    system->setEndColorVar(ccc4f(0.5f, 0.6f, 0.7f, 0.8f));
    EXPECT_EQ(system->getStartColorVar().g, 0.2f);
    EXPECT_EQ(system->getEndColorVar().a, 0.8f);
}

TEST_F(CCParticleSystemTest, VariationsDrawNothingFromTheGameplayGenerator) {
    // Seeding twice with the same number replays the sequence: the first run records three values,
    // which must still come next after the particles have been varied.
    seedRandom15(42);
    const int expected[3] = {random15(), random15(), random15()};
    seedRandom15(42);
    CCParticleSystemQuad* system = emitter(50);
    system->setLifeVar(0.5f);
    system->setAngleVar(180);
    system->setSpeed(10);
    system->setSpeedVar(5);
    system->setPosVar(CCPoint(10, 10));
    system->update(0.2f);
    EXPECT_EQ(system->getParticleCount(), 50u);
    for (int value : expected)
        EXPECT_EQ(random15(), value);
    // Differing positions show that the variations did take effect.
    EXPECT_NE(system->getParticles()[0].pos, system->getParticles()[1].pos);
}

TEST_F(CCParticleSystemTest, RunsOnTheSchedulerUntilTakenOff) {
    CCParticleSystemQuad* scheduled = CCParticleSystemQuad::createWithTotalParticles(5);
    scheduled->setEmissionRate(1000);
    scheduled->setLife(10);
    camera->addChild(scheduled);
    CCParticleSystemQuad* owned = emitter(5);
    director()->tick(0.1f);
    director()->tick(0.1f);
    EXPECT_EQ(scheduled->getParticleCount(), 5u);
    EXPECT_EQ(owned->getParticleCount(), 0u);
    scene->removeChild(camera, false);
    scene->addChild(camera);
    director()->tick(0.1f);
    EXPECT_EQ(owned->getParticleCount(), 0u) << "entering again does not put it back on the scheduler";
}
