/*
 * Checks how a particles object turns emitter models into particle systems and steers them
 * afterwards. Standalone objects show which values are copied, which emitters are skipped and how
 * opacity is applied. Inside an animation the object follows play, stop and the end of the
 * animation, while its particles keep to real time. In a world the systems hang on the camera and
 * not on their object, so position, visibility, drawing order and removal have to be passed on to
 * them. Particle counts serve as the clock: with long lives and a fixed rate, the count tells how
 * much time a system was given.
 */
#include "ObjectFixture.h"

#include "player/objects/QVPObjectAssetParticles.h"
#include "player/objects/QVPParticleEmitter.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPScreenScene.h"
#include "support/model/ModelTest.h"
#include "support/world/EffectMedia.h"
#include "support/world/WorldHarness.h"

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeGradient.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectParticles.h"
#include "model/objects/QVModelObjectParticlesEmitter.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

// An emitter of the image at that rate, its particles living 100 s.
std::shared_ptr<QVModelObjectParticlesEmitter> emitterModel(const std::shared_ptr<QVModelSpriteContainer>& image,
                                                            float rate = 60) {
    const auto emitter = QVModelObjectParticlesEmitter::create();
    // Passing null leaves the texture unset, which gives an emitter that no system can be made
    // from.
    if (image) emitter->attribute<QVAttributeSprite>("Texture")->setModel(image, true);
    emitter->attribute<QVAttributeFloat>("Emission Rate")->setValue(rate, true);
    // At 60 particles a second the tests that count particles stay far below 1000, so the limit
    // never holds back the emission.
    emitter->attribute<QVAttributeFloat>("Total Particles")->setValue(1000, true);
    emitter->attribute<QVAttributeFloat>("Life")->setValue(100, true);
    // With no variance every particle lives the full 100 s. None dies during a test, and a count
    // is simply rate times time.
    emitter->attribute<QVAttributeFloat>("Life")->setVariableValue(0);
    return emitter;
}

std::shared_ptr<QVModelObjectParticles> particlesModel(
    const std::vector<std::shared_ptr<QVModelObjectParticlesEmitter>>& emitters) {
    const auto particles = QVModelObjectParticles::create();
    for (const auto& emitter : emitters) particles->addChild(emitter, true);
    return particles;
}

// Null when no emitter could be made. The pointer is borrowed from the object's list, so it must
// not be used once the object is gone.
QVPParticleEmitter* firstSystem(const QVPObjectAssetParticles& particles) {
    return particles.getEmitters().empty() ? nullptr : particles.getEmitters().front().system;
}

class QVPObjectAssetParticlesTest : public ObjectFixture {
protected:
    // Has to stand before dot, whose initialiser already calls media.image().
    EffectMedia media;
    std::shared_ptr<QVModelSpriteContainer> dot = media.image(CCSize(8, 8));
};

// Nearly every attribute gets a number of its own, so a value that ends up in the wrong setter
// shows as a mismatch and not as a lucky match.
TEST_F(QVPObjectAssetParticlesTest, EveryEmitterValueReachesItsSystem) {
    const auto emitter = emitterModel(dot, 12);
    const auto set = [&emitter](const char* name, float value, float variance) {
        emitter->attribute<QVAttributeFloat>(name)->setValue(value, true);
        emitter->attribute<QVAttributeFloat>(name)->setVariableValue(variance);
    };
    // The particle total is a float in the model and a count in the system; the fraction is
    // dropped and not rounded, so 77.9 becomes 77.
    emitter->attribute<QVAttributeFloat>("Total Particles")->setValue(77.9f, true);
    emitter->attribute<QVAttributeBool>("Blend Additive")->setValue(true, true);
    emitter->attribute<QVAttributePoint>("Position")->setValue(CCPoint(3, 4), true);
    emitter->attribute<QVAttributePoint>("Position")->setVariableValue(CCPoint(5, 6));
    emitter->attribute<QVAttributeFloat>("Rotation")->setValue(7, true);
    emitter->attribute<QVAttributeInt>("Z Depth")->setValue(8, true);
    emitter->attribute<QVAttributePoint>("Scale")->setValue(CCPoint(0.5f, 0.25f), true);
    set("Start Size", 9, 10);
    set("End Size", 11, 12);
    set("Start Spin", 13, 14);
    set("End Spin", 15, 16);
    emitter->attribute<QVAttributePoint>("Gravity")->setValue(CCPoint(17, 18), true);
    set("Radial Acceleration", 19, 20);
    set("Speed", 21, 22);
    set("Angle", 23, 24);
    set("Life", 25, 26);
    emitter->attribute<QVAttributeGradient>("Color")->setColor(0, ccc4f(0.1f, 0.2f, 0.3f, 0.4f), true);
    emitter->attribute<QVAttributeGradient>("Color")->setColor(1, ccc4f(0.5f, 0.6f, 0.7f, 0.8f), true);
    emitter->attribute<QVAttributeGradient>("Color Variation")->setColor(0, ccc4f(0.9f, 0.8f, 0.7f, 0.6f), true);
    emitter->attribute<QVAttributeGradient>("Color Variation")->setColor(1, ccc4f(0.5f, 0.4f, 0.3f, 0.2f), true);
    emitter->attribute<QVAttributeStringList>("Position Type")->setValue("kCCPositionTypeGrouped");
    emitter->attribute<QVAttributeBool>("Hidden")->setValue(true, true);

    QVPObjectAssetParticles* particles = QVPObjectAssetParticles::create(particlesModel({emitter}));
    QVPParticleEmitter* system = firstSystem(*particles);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), dot->textureAt(0));
    EXPECT_EQ(system->getTotalParticles(), 77u);
    EXPECT_EQ(system->getEmissionRate(), 12);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_EQ(system->getPosition(), CCPoint(3, 4));
    EXPECT_EQ(system->getPosVar(), CCPoint(5, 6));
    EXPECT_EQ(system->getRotation(), 7);
    EXPECT_EQ(system->getZOrder(), 8);
    EXPECT_EQ(system->getScaleX(), 0.5f);
    EXPECT_EQ(system->getScaleY(), 0.25f);
    // The array follows the order in which 9 to 26 were handed out above, so entry i must be 9 +
    // i: entry 8 is the gravity's x with 17, entry 17 the variance of the life with 26. Whole
    // numbers this small are exact in a float, so plain equality is enough.
    const float read[] = {system->getStartSize(),   system->getStartSizeVar(),   system->getEndSize(),
                          system->getEndSizeVar(),  system->getStartSpin(),      system->getStartSpinVar(),
                          system->getEndSpin(),     system->getEndSpinVar(),     system->getGravity().x,
                          system->getGravity().y,   system->getRadialAccel(),    system->getRadialAccelVar(),
                          system->getSpeed(),       system->getSpeedVar(),       system->getAngle(),
                          system->getAngleVar(),    system->getLife(),           system->getLifeVar()};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(read[i], float(9 + i)) << "value " << i;
    EXPECT_EQ(system->getStartColor(), ccc4f(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(system->getEndColor(), ccc4f(0.5f, 0.6f, 0.7f, 0.8f));
    EXPECT_EQ(system->getStartColorVar(), ccc4f(0.9f, 0.8f, 0.7f, 0.6f));
    EXPECT_EQ(system->getEndColorVar(), ccc4f(0.5f, 0.4f, 0.3f, 0.2f));
    EXPECT_EQ(system->getPositionType(), kCCPositionTypeGrouped);
    EXPECT_FALSE(system->isVisible());
    // The system must neither run out nor remove itself, because the object keeps a pointer to it
    // and decides when it stops.
    EXPECT_EQ(system->getDuration(), kCCParticleDurationInfinity);
    EXPECT_FALSE(system->isAutoRemoveOnFinish());
    // Without a world the systems are the object's own children; in a world they belong to the
    // camera.
    EXPECT_EQ(system->getParent(), particles);
}

TEST_F(QVPObjectAssetParticlesTest, EmittersThatCannotBeMadeAreLeftOut) {
    const auto huge = emitterModel(dot);
    // The model takes the number as it is, so the failure comes only when a system for a billion
    // particles is set up.
    huge->attribute<QVAttributeFloat>("Total Particles")->setValue(1e9f, true);
    const struct {
        const char* name;
        std::shared_ptr<QVModelObjectParticlesEmitter> emitter;
        // Null means the emitter has to be skipped without a word in the log; otherwise this text
        // must appear in it.
        const char* message;
    } rows[] = {
        {"no texture", emitterModel(nullptr), nullptr},
        {"an image without frames", emitterModel(QVModelSpriteContainer::create()), nullptr},
        {"a billion particles", huge, "QVPObjectAssetParticles::createEmitter - unable to init emitter"},
    };
    for (const auto& row : rows) {
        // Only the creation is captured, so output from building the models cannot upset the
        // search of the log. Each capture has to be closed by GetCapturedStderr() before the next
        // row opens one.
        testing::internal::CaptureStderr();
        // The good emitter stands behind the bad one: a size of 1 shows that the bad one was
        // skipped and the loop went on.
        QVPObjectAssetParticles* particles = QVPObjectAssetParticles::create(particlesModel({row.emitter, emitterModel(dot)}));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(particles->getEmitters().size(), 1u) << row.name;
        if (row.message)
            EXPECT_NE(log.find(row.message), std::string::npos) << row.name;
        else
            EXPECT_EQ(log.find("QVPObjectAssetParticles"), std::string::npos) << row.name;
    }
}

TEST_F(QVPObjectAssetParticlesTest, EmittersKeepTheOrderOfTheModel) {
    std::vector<std::shared_ptr<QVModelObjectParticlesEmitter>> emitters;
    // Rates 1 to 6 mark the systems, so the checks catch a changed order as well as a system
    // paired with the wrong model.
    for (int i = 0; i < 6; ++i) emitters.push_back(emitterModel(dot, float(i + 1)));
    QVPObjectAssetParticles* particles = QVPObjectAssetParticles::create(particlesModel(emitters));
    ASSERT_EQ(particles->getEmitters().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(particles->getEmitters()[i].model, emitters[i]);
        EXPECT_EQ(particles->getEmitters()[i].system->getEmissionRate(), float(i + 1));
    }
}

TEST_F(QVPObjectAssetParticlesTest, TheOpacityFactorScalesEveryColour) {
    const auto emitter = emitterModel(dot);
    emitter->attribute<QVAttributeGradient>("Color")->setColor(0, ccc4f(1, 0.5f, 0.25f, 1), true);
    emitter->attribute<QVAttributeGradient>("Color Variation")->setColor(1, ccc4f(0.5f, 0.5f, 0.5f, 0.5f), true);
    QVPObjectAssetParticles* particles = QVPObjectAssetParticles::create(particlesModel({emitter}));
    QVPParticleEmitter* system = firstSystem(*particles);
    // Factor 0 wipes out every channel. The colours can come back at factor 1 only if they are
    // scaled from kept originals; scaling the system's current values would leave them at 0.
    particles->setOpacityFactor(0);
    EXPECT_EQ(system->getStartColor(), ccc4f(0, 0, 0, 0));
    EXPECT_EQ(system->getEndColorVar(), ccc4f(0, 0, 0, 0));
    // Half a second at 60 per second emits particles while the factor is 0, so the quad shows that
    // the factor reaches what is drawn and not just the settings.
    system->advance(0.5f);
    ASSERT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getQuads()[0].bl.colors.a, 0);
    particles->setOpacityFactor(1);
    EXPECT_EQ(system->getStartColor(), ccc4f(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(system->getEndColorVar(), ccc4f(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(particles->getOpacityFactor(), 1);
}

// The correction is partial and bounded. An ancestor at 0.5 is answered with 1.5, a net 0.75; one
// at 2 with 0.5, a net 1; one at 4 also with 0.5, a net 2. The sign of the ancestor's scale is
// kept, so -2 gives -0.5.
TEST_F(QVPObjectAssetParticlesTest, InsideAScaledAnimationTheObjectUndoesPartOfTheScale) {
    const struct {
        CCPoint ancestorScale;
        CCPoint expected;
    } rows[] = {
        {CCPoint(0.5f, 0.5f), CCPoint(1.5f, 1.5f)},
        {CCPoint(2, 2), CCPoint(0.5f, 0.5f)},
        {CCPoint(-2, 4), CCPoint(-0.5f, 0.5f)},
        {CCPoint(1, 1), CCPoint(1, 1)},
    };
    for (const auto& row : rows) {
        const auto animation = QVModelAnimation::create();
        animation->addChild(particlesModel({emitterModel(dot)}), true);
        // The scale sits above the animation node, so the object has to look further up than the
        // node that holds it.
        CCNode* ancestor = CCNode::create();
        ancestor->setScaleX(row.ancestorScale.x);
        ancestor->setScaleY(row.ancestorScale.y);
        QVPAnimationObject* node = QVPAnimationObject::create(animation, nullptr, false);
        ancestor->addChild(node);
        auto* particles = dynamic_cast<QVPObjectAssetParticles*>(node->getImageAt(0));
        ASSERT_NE(particles, nullptr);
        // A step of zero time brings the scale up to date without emitting anything.
        particles->update(0);
        EXPECT_FLOAT_EQ(particles->getScaleX(), row.expected.x) << row.ancestorScale.x;
        EXPECT_FLOAT_EQ(particles->getScaleY(), row.expected.y) << row.ancestorScale.y;
    }
}

TEST_F(QVPObjectAssetParticlesTest, AnAnimationRestartsAndStopsEveryEmitter) {
    const auto animation = QVModelAnimation::create();
    animation->attribute<QVAttributeFloat>("Duration")->setValue(10, true);
    // Thirty frames are half a second, hence 30 particles at 60 per second. If the animation's
    // speed of 3 were applied to them there would be 90. The tolerance of 1 allows for rounding in
    // the summed time steps.
    animation->attribute<QVAttributeFloat>("Speed")->setValue(3, true);
    animation->addChild(particlesModel({emitterModel(dot), emitterModel(dot)}), true);
    QVPAnimationObject* node = QVPAnimationObject::create(animation, nullptr, false);
    auto* particles = dynamic_cast<QVPObjectAssetParticles*>(node->getImageAt(0));
    ASSERT_NE(particles, nullptr);
    // Particles take real time whatever the animation's speed.
    for (int frame = 0; frame < 30; ++frame) node->update(1.0f / 60);
    for (const auto& emitter : particles->getEmitters()) EXPECT_NEAR(emitter.system->getParticleCount(), 30, 1);
    node->stop();
    for (const auto& emitter : particles->getEmitters()) EXPECT_FALSE(emitter.system->isActive());
    // Stopping ends the emission only: another frame leaves the living particles in place. play()
    // in contrast starts from nothing, with a count of 0.
    node->update(1.0f / 60);
    for (const auto& emitter : particles->getEmitters()) EXPECT_NEAR(emitter.system->getParticleCount(), 30, 1);
    node->play();
    for (const auto& emitter : particles->getEmitters()) {
        EXPECT_TRUE(emitter.system->isActive());
        EXPECT_EQ(emitter.system->getParticleCount(), 0u);
    }
}

TEST_F(QVPObjectAssetParticlesTest, ANonLoopingAnimationStopsItsEmittersAtItsEnd) {
    const auto animation = QVModelAnimation::create();
    // Five frames make 0.083 s, still inside the 0.1 s, and ten make 0.167 s, past the end. With
    // looping on, the animation would have started over.
    animation->attribute<QVAttributeFloat>("Duration")->setValue(0.1f, true);
    animation->setLoop(false);
    animation->addChild(particlesModel({emitterModel(dot)}), true);
    QVPAnimationObject* node = QVPAnimationObject::create(animation, nullptr, false);
    auto* particles = static_cast<QVPObjectAssetParticles*>(node->getImageAt(0));
    for (int frame = 0; frame < 5; ++frame) node->update(1.0f / 60);
    EXPECT_TRUE(firstSystem(*particles)->isActive());
    for (int frame = 0; frame < 5; ++frame) node->update(1.0f / 60);
    EXPECT_FALSE(firstSystem(*particles)->isActive());
}

// Particles objects placed in a world's start section.
class QVPObjectAssetParticlesWorldTest : public ModelTest {
protected:
    QVPObjectAssetParticlesWorldTest() {
        harness.worldModel()->attribute<QVAttributeFloat>("Game Speed Min")->setValue(0, true);
    }

    // Call before harness.enter(). The model is also appended to models, so object(0) belongs to
    // the first call.
    void placed(const CCPoint& position) {
        const auto model = particlesModel({emitterModel(dot)});
        model->setPosition(position);
        start->addChild(model, true);
        models.push_back(model);
    }

    // Null if the world holds no particles object for that model, for example before the world is
    // entered.
    QVPObjectAssetParticles* object(std::size_t index) const {
        return dynamic_cast<QVPObjectAssetParticles*>(harness.objectFor(models[index]));
    }

    // The order matters twice: dot is made from media, and start from the harness.
    EffectMedia media;
    std::shared_ptr<QVModelSpriteContainer> dot = media.image(CCSize(8, 8));
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
    std::vector<std::shared_ptr<QVModelObjectParticles>> models;
};

TEST_F(QVPObjectAssetParticlesWorldTest, ParticlesAdvanceOncePerWorldUpdate) {
    placed(CCPoint(300, 300));
    ASSERT_TRUE(harness.enter());
    QVPObjectAssetParticles* particles = object(0);
    ASSERT_NE(particles, nullptr);
    QVPParticleEmitter* system = firstSystem(*particles);
    EXPECT_EQ(system->getParent(), harness.camera());
    // Entering the world may already have emitted something, so the test counts from here. Sixty
    // ticks are one second and give about 60 new particles; a system advanced twice per update
    // would give about 120.
    const unsigned before = system->getParticleCount();
    harness.tick(60);
    EXPECT_NEAR(double(system->getParticleCount() - before), 60, 1);
    // As a child of the camera the system does not move with its object, so the object's position
    // has to be written to it.
    EXPECT_EQ(system->getPosition(), CCPoint(300, 300));
}

TEST_F(QVPObjectAssetParticlesWorldTest, HiddenInTheWorldTheEmissionStopsAndLiveParticlesStay) {
    placed(CCPoint(300, 300));
    ASSERT_TRUE(harness.enter());
    QVPObjectAssetParticles* particles = object(0);
    QVPParticleEmitter* system = firstSystem(*particles);
    harness.tick(30);
    const unsigned live = system->getParticleCount();
    ASSERT_GT(live, 0u);
    particles->setVisible(false);
    // The rate drops as soon as setVisible() is called, without waiting for an update.
    EXPECT_EQ(system->getEmissionRate(), 0);
    // A full second would bring 60 more particles at the normal rate, and a living one has 100 s
    // to go, so an unchanged count shows both halves of the rule.
    system->advance(1);
    EXPECT_EQ(system->getParticleCount(), live);
    particles->setVisible(true);
    EXPECT_EQ(system->getEmissionRate(), 60);
}

TEST_F(QVPObjectAssetParticlesWorldTest, TheSystemsDrawJustBelowTheObject) {
    placed(CCPoint(300, 300));
    ASSERT_TRUE(harness.enter());
    QVPObjectAssetParticles* particles = object(0);
    harness.tick();
    // The object's own order must be settled first, since the systems take theirs from it, one
    // lower.
    EXPECT_FALSE(particles->isZOrderPending());
    EXPECT_EQ(firstSystem(*particles)->getZOrder(), particles->getWorldZOrder() - 1);
}

TEST_F(QVPObjectAssetParticlesWorldTest, AnObjectLeavingTheWorldTakesItsSystemsAtOnce) {
    placed(CCPoint(300, 300));
    ASSERT_TRUE(harness.enter());
    QVPObjectAssetParticles* particles = object(0);
    // Still alive elsewhere, as in an array of the step's removed objects.
    particles->retain();
    // Removing the object does not remove the systems by itself, since they are children of the
    // camera. The check comes before release(), so they have to go when the object leaves and not
    // when it is destroyed.
    particles->removeFromParentAndCleanup(true);
    EXPECT_EQ(firstSystem(*particles)->getParent(), nullptr);
    particles->release();
}

TEST_F(QVPObjectAssetParticlesWorldTest, AResetTakesTheSystemsOutOfTheWorldWithTheirObject) {
    placed(CCPoint(300, 300));
    ASSERT_TRUE(harness.enter());
    harness.tick(5);
    ASSERT_TRUE(harness.enter());
    harness.tick(5);
    // Only the system of the new run may be among the camera's children. A count of 2 would mean
    // that the first run's system was left behind.
    unsigned systems = 0;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(harness.camera()->getChildren(), child) systems += dynamic_cast<QVPParticleEmitter*>(child) ? 1 : 0;
    EXPECT_EQ(systems, 1u);
}

} // namespace
