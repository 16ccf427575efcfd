/*
 * Checks the model of a particle effect: an emitter that holds the settings of one particle
 * system, and a particles object that gathers its emitter children. A fresh emitter is compared
 * with its default values, then single attributes are set by hand or unpacked from a record and
 * read back through the typed getters. Those getters do the conversion, so the tests feed them odd
 * numbers, texts and gradient positions. The particles object is tested through its child list,
 * which must stay in step with its emitter list when children are added, removed, cloned or
 * cleared.
 */
#include "model/QVKeyDictionary.h"
#include "model/objects/QVModelComponentScore.h"
#include "model/objects/QVModelObjectParticles.h"
#include "support/PackRecord.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include "OwnBox.h"

#include <gmock/gmock.h>

#include <cmath>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ccColor4F;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using QVModelObjectParticlesTest = ModelTest;

// Flattens the colour in the order red, green, blue, alpha, so that a container matcher can
// compare it and print the channels when they differ.
std::vector<float> rgba(const ccColor4F& color) {
    return {color.r, color.g, color.b, color.a};
}

TEST_F(QVModelObjectParticlesTest, ANewEmitterHoldsTheSettingsOfADefaultParticleSystem) {
    const auto emitter = QVModelObjectParticlesEmitter::create();
    const std::vector<std::string> line = attributeLine(*emitter);
    // Eight leading attributes are skipped below and sixteen are named, hence 24. The check has to
    // be fatal, because begin() + 8 would run past the end of a shorter list.
    ASSERT_EQ(line.size(), 24u);
    EXPECT_THAT(std::vector<std::string>(line.begin() + 8, line.end()),
                ElementsAre("QVAttributeSprite Texture", "QVAttributeFloat Total Particles",
                            "QVAttributeFloat Emission Rate", "QVAttributeBool Blend Additive",
                            "QVAttributeFloat Start Size", "QVAttributeFloat End Size", "QVAttributeFloat Start Spin",
                            "QVAttributeFloat End Spin", "QVAttributePoint Gravity",
                            "QVAttributeFloat Radial Acceleration", "QVAttributeFloat Speed", "QVAttributeFloat Angle",
                            "QVAttributeFloat Life", "QVAttributeGradient Color", "QVAttributeGradient Color Variation",
                            "QVAttributeStringList Position Type"));
    std::vector<std::string> variances;
    // Picks out the attributes whose flags equal exactly 1. They are the ones with a variance
    // getter below, such as Speed with 60 and 20, while Total Particles, Emission Rate and Gravity
    // stay out. An attribute carrying a further flag bit would drop out of this list too.
    for (const QVBaseAttribute* attribute : emitter->attributes()) {
        if (attribute->flags() == 1) {
            variances.push_back(attribute->name());
        }
    }
    EXPECT_THAT(variances, ElementsAre("Start Size", "End Size", "Start Spin", "End Spin", "Radial Acceleration",
                                       "Speed", "Angle", "Life"));

    EXPECT_EQ(emitter->name(), "");
    EXPECT_FALSE(emitter->getTexture());
    EXPECT_EQ(emitter->getTotalParticles(), 150u);
    EXPECT_EQ(emitter->getEmissionRate(), 50);
    EXPECT_FALSE(emitter->isBlendAdditive());
    EXPECT_THAT((std::vector<float>{emitter->getStartSize(), emitter->getStartSizeVariance(), emitter->getEndSize(),
                                    emitter->getEndSizeVariance()}),
                ElementsAre(50, 0, 50, 0));
    EXPECT_THAT((std::vector<float>{emitter->getStartSpin(), emitter->getStartSpinVariance(), emitter->getEndSpin(),
                                    emitter->getEndSpinVariance(), emitter->getRadialAcceleration(),
                                    emitter->getRadialAccelerationVariance()}),
                ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(emitter->getGravity(), CCPoint(0, 0));
    // Value and variance alternate here: speed 60 and 20, angle 90 and 10, life 3 and 0.25. All of
    // them are exact in binary, so plain equality is enough.
    EXPECT_THAT((std::vector<float>{emitter->getSpeed(), emitter->getSpeedVariance(), emitter->getAngle(),
                                    emitter->getAngleVariance(), emitter->getLife(), emitter->getLifeVariance()}),
                ElementsAre(60, 20, 90, 10, 3, 0.25f));
    EXPECT_EQ(emitter->getPositionType(), 0);
    EXPECT_TRUE(emitter->getSize(0).equals(CCSize(30, 30)));
    EXPECT_FALSE(emitter->getCollisionShape()) << "an emitter has no box of its own";
}

TEST_F(QVModelObjectParticlesTest, GradientsGiveTheStartColourAtZeroAndTheEndColourAtOne) {
    const auto emitter = QVModelObjectParticlesEmitter::create();
    EXPECT_THAT(rgba(emitter->getColor(0)), ElementsAre(1, 1, 1, 1));
    // Negative zero compares equal to zero as a float but has other bits, so the stop must be
    // found by value and not by its bit pattern.
    EXPECT_THAT(rgba(emitter->getColor(-0.0f)), ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(rgba(emitter->getColor(1)), ElementsAre(0, 0, 0, 1));
    EXPECT_THAT(rgba(emitter->getColor(0.5f)), ElementsAre(0, 0, 0, 1)) << "no stop there, and no blending";
    EXPECT_THAT(rgba(emitter->getColorVariation(0)), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(rgba(emitter->getColorVariation(1)), ElementsAre(0, 0, 0, 0));
    // Both stops of this gradient are fully transparent, yet a position between them gives alpha
    // 1. A position without a stop therefore yields opaque black, not the nearest stop, which the
    // colour gradient alone could not tell apart because its end stop is opaque black as well.
    EXPECT_THAT(rgba(emitter->getColorVariation(0.5f)), ElementsAre(0, 0, 0, 1));
}

TEST_F(QVModelObjectParticlesTest, ALoadedStopJoinsTheDefaultStops) {
    enum : uint32_t { kColorKey = 1, kGradients, kPos, kColor };
    // Packed maps are keyed by number, so the names must have their numbers before unpack() looks
    // them up. The same constants build the record below.
    QVKeyDictionary::setKeys({{"Color", kColorKey}, {"gradients", kGradients}, {"pos", kPos}, {"color", kColor}});
    const auto emitter = QVModelObjectParticlesEmitter::create();
    const std::string stop = mpMap({{kPos, mpFloat(0.5f)},
                                    {kColor, mpArray({mpFloat(0.2f), mpFloat(0.4f), mpFloat(0.6f), mpFloat(1)})}});
    // The nesting is attribute, then its gradients, then a list of stops, each with a position and
    // four colour channels.
    const PackRecord record(mpMap({{kColorKey, mpMap({{kGradients, mpArray({stop})}})}}));
    emitter->unpack(record.map);
    // The key table is static and would otherwise carry over into later tests. The colour lookups
    // below no longer need it.
    QVKeyDictionary::clear();
    EXPECT_THAT(rgba(emitter->getColor(0.5f)), ElementsAre(0.2f, 0.4f, 0.6f, 1));
    // Loading adds the stop at 0.5 to those already there. If it replaced the list, positions 0
    // and 1 would no longer give white and black.
    EXPECT_THAT(rgba(emitter->getColor(0)), ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(rgba(emitter->getColor(1)), ElementsAre(0, 0, 0, 1));
}

TEST_F(QVModelObjectParticlesTest, TotalParticlesAndPositionTypeReadAsTheEngineTakesThem) {
    const auto emitter = QVModelObjectParticlesEmitter::create();
    auto* total = emitter->attribute<QVAttributeFloat>("Total Particles");
    // The attribute is a float but the count is unsigned. 10.9 is cut to 10, negative numbers and
    // NaN give 0, and 1e20 stops at the largest 32-bit value. A bare cast is undefined in C++ for
    // -5, NaN and 1e20, so the getter has to handle the range before it converts.
    const struct {
        float value;
        uint32_t count;
    } totals[] = {{10.9f, 10}, {0, 0}, {-5, 0}, {std::nanf(""), 0}, {1e20f, UINT32_MAX}};
    for (const auto& test : totals) {
        total->setValue(test.value);
        EXPECT_EQ(emitter->getTotalParticles(), test.count) << test.value;
    }

    auto* type = emitter->attribute<QVAttributeStringList>("Position Type");
    // The text must match exactly: a trailing space after the grouped name gives 0, the same
    // number as the free type. The free case follows the grouped one, so its 0 is a real change
    // from 2 and not a leftover default.
    const struct {
        const char* text;
        int type;
    } types[] = {{"kCCPositionTypeRelative", 1}, {"kCCPositionTypeGrouped", 2}, {"kCCPositionTypeFree", 0},
                 {"kCCPositionTypeGrouped ", 0}, {"", 0}};
    for (const auto& test : types) {
        type->setValue(test.text);
        EXPECT_EQ(emitter->getPositionType(), test.type) << '"' << test.text << '"';
    }
}

TEST_F(QVModelObjectParticlesTest, TheEmitterListHoldsExactlyTheEmitterChildrenInOrder) {
    const auto particles = QVModelObjectParticles::create();
    const auto first = QVModelObjectParticlesEmitter::create();
    const auto second = QVModelObjectParticlesEmitter::create();
    const auto component = QVModelComponentScore::create();
    particles->addChild(first);
    particles->addChild(component);
    // A plain asset is neither an emitter nor a component, so it must show up in neither list.
    // Placing it and the component between the two emitters shows that the emitter list filters by
    // type and keeps the child order.
    particles->addChild(QVModelObjectAsset::create());
    particles->addChild(second);
    EXPECT_THAT(particles->emitters(), ElementsAre(first, second));
    EXPECT_THAT(particles->components(), ElementsAre(component)) << "the component list is kept too";

    particles->removeChild(first);
    EXPECT_THAT(particles->emitters(), ElementsAre(second));

    // With true as the first argument the clone receives copies of the children. One emitter is
    // left after the removal, so the clone has one as well, and it must be a different object from
    // the source's, or the two trees would share a child.
    const auto clone = castModel<QVModelObjectParticles>(particles->clone(true, false));
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->emitters().size(), 1u);
    EXPECT_NE(clone->emitters().front(), second);
    EXPECT_EQ(clone->emitters().front()->className(), "QVModelObjectParticlesEmitter");

    particles->clearChildren();
    EXPECT_THAT(particles->emitters(), IsEmpty());
}

TEST_F(QVModelObjectParticlesTest, TheParticlesObjectHasAnEmptyEmittersAttributeAndABoxOfItsOwn) {
    const auto particles = QVModelObjectParticles::create();
    EXPECT_EQ(particles->name(), "Particle");
    EXPECT_EQ(attributeLine(*particles).back(), "QVAttributeParticlesEmitters Emitters");
    EXPECT_TRUE(particles->isKindOf(QVModelObjectAsset::staticTypeId()));
    EXPECT_THAT(cornersOf(*particles), ElementsAreArray(boxOf(10)));
    EXPECT_TRUE(particles->getSize(0).equals(CCSize(60, 60)));
    const auto clone = particles->clone(false, false);
    // The clone needs a collision shape of its own. With a shared pointer, a change made to the
    // shape of one object would show in the other.
    EXPECT_NE(castModel<QVModelObjectParticles>(clone)->getCollisionShape(), particles->getCollisionShape());
}

} // namespace
