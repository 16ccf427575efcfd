/*
 * Checks colour and gradient attributes: looking up stops, change notices, and loading and saving
 * in packed and dictionary form. A gradient is a set of stops keyed by exact position. Loading
 * merges into the stops already there, so each position must keep naming a single stop, even -0
 * and NaN. The listener from the fixture records which changes were announced.
 */
#include "model/QVAttributeColor.h"
#include "model/QVAttributeGradient.h"

#include "support/AttributeTest.h"

#include <gmock/gmock.h>

using cocos2d::ccc4f;
using ::testing::ElementsAre;

namespace {

class QVAttributeColorTest : public AttributeTest {
protected:
    static std::string stop(float position, std::initializer_list<float> color) {
        // The header announces four elements, so color must hold exactly four components or the
        // bytes that follow would be misread.
        std::string rgba = packBytes({0x94});
        for (float component : color) {
            rgba += mpFloat(component);
        }
        return mpMap({{kPos, mpFloat(position)}, {kColor, rgba}});
    }

    QVAttributeGradient* gradient = new QVAttributeGradient("Color", model.get());
};

TEST_F(QVAttributeColorTest, StopsAreFoundByExactPositionWithMinusZeroAsZero) {
    EXPECT_EQ(gradient->colorAt(0.0f), ccc4f(0, 0, 0, 1));
    gradient->setColor(-0.0f, ccc4f(1, 0, 0, 1));
    gradient->setColor(1.0f, ccc4f(0, 1, 0, 1), true);
    EXPECT_EQ(gradient->colorAt(0.0f), ccc4f(1, 0, 0, 1));
    EXPECT_EQ(gradient->colorAt(-0.0f), ccc4f(1, 0, 0, 1));
    // Nothing is blended between stops: a position without one gives opaque black, even between
    // two others.
    EXPECT_EQ(gradient->colorAt(0.5f), ccc4f(0, 0, 0, 1));
    EXPECT_EQ(gradient->stops().size(), 2u);
    // Two colours were set but one notice arrived, because passing true as the last argument keeps
    // the change silent.
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 1.Color 0"));
}

TEST_F(QVAttributeColorTest, LoadingMergesIntoTheStops) {
    gradient->setColor(0.0f, ccc4f(1, 1, 1, 1), true);
    gradient->setColor(1.0f, ccc4f(0, 0, 0, 0), true);
    unpackBytes(*gradient,
                mpMap({{kGradients, mpArray({stop(0.5f, {0.5f, 0.5f, 0.5f, 1}), mpMap({{kPos, mpFloat(2)}}),
                                             mpMap({{kColor, packBytes({0x94, 1, 0, 1, 0})}})})}}));
    // Positions 0 and 1 were there, 0.5 and 2 are new, and the stop without a position replaces
    // the one at 0, which makes four.
    EXPECT_EQ(gradient->stops().size(), 4u);
    EXPECT_EQ(gradient->colorAt(0.5f), ccc4f(0.5f, 0.5f, 0.5f, 1));
    // All zero, alpha included, unlike the opaque black returned when no stop is found.
    EXPECT_EQ(gradient->colorAt(2.0f), ccc4f(0, 0, 0, 0)); // a stop without colour
    EXPECT_EQ(gradient->colorAt(0.0f), ccc4f(1, 0, 1, 0)); // a stop without position is at 0
}

// NaN equals nothing, not even itself: a package that repeats it must still
// name one stop, not pile up stops that no lookup finds.
TEST_F(QVAttributeColorTest, APositionOfNaNNamesOneStopInBothForms) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    unpackBytes(*gradient,
                mpMap({{kGradients, mpArray({stop(nan, {1, 0, 0, 1}), stop(nan, {0, 1, 0, 1})})}}));
    EXPECT_EQ(gradient->stops().size(), 1u);
    EXPECT_EQ(gradient->colorAt(nan), ccc4f(0, 1, 0, 1));

    auto* saved = new QVAttributeGradient("Saved", model.get());
    // The second load meets the NaN stop from the first and must replace it instead of adding
    // another.
    for (int i = 0; i < 2; ++i) {
        saved->loadFromDictionary(gradient->saveToDictionary());
    }
    EXPECT_EQ(saved->stops().size(), 1u);
}

TEST_F(QVAttributeColorTest, AGradientRoundTripsThroughBothForms) {
    gradient->setColor(0.25f, ccc4f(0.5f, 0.25f, 1, 0.75f), true);
    auto* packed = new QVAttributeGradient("Packed", model.get());
    unpackBytes(*packed, packedBytes(*gradient));
    EXPECT_EQ(packed->stops(), gradient->stops());
    auto* saved = new QVAttributeGradient("Saved", model.get());
    saved->loadFromDictionary(gradient->saveToDictionary());
    EXPECT_EQ(saved->stops(), gradient->stops());

    auto* empty = new QVAttributeGradient("Empty", model.get());
    // Without stops, nothing is written, not even an empty list.
    EXPECT_EQ(packedBytes(*empty), mpMap({}));
    EXPECT_EQ(empty->saveToDictionary()->count(), 0u);
}

TEST_F(QVAttributeColorTest, AColourIsFourTextsInTheDictionaryForm) {
    auto* light = new QVAttributeColor("Light Color", model.get());
    // Components are not limited to 1; 128 is kept and written as it is.
    light->setValue(ccc4f(255, 128, 0, 255), true);
    const cocos2d::CCDictionary* saved = light->saveToDictionary();
    EXPECT_EQ(saved->valueForKey("g")->m_sString, "128.000000");
    cocos2d::CCDictionary* withoutAlpha = cocos2d::CCDictionary::create();
    withoutAlpha->setObject(cocos2d::CCString::create("1.5"), "r");
    light->loadFromDictionary(withoutAlpha);
    // Components missing from the dictionary become 0 and do not keep their earlier values: alpha
    // falls from 255 to 0.
    EXPECT_EQ(light->value(), ccc4f(1.5f, 0, 0, 0));
    EXPECT_THAT(listener.notices, ::testing::IsEmpty());
}

} // namespace
