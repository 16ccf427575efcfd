/*
 * Checks the flag, trail, light and mirror models without a game package: the order of their
 * attributes and their defaults, the box and size they measure, what a clone shares, and how the
 * mirror limits its scale. The tests set values through setters or attributes and read them back
 * through getters; the last one loads a packed record instead. Boxes are compared corner by
 * corner, cornersOf against boxOf, order included.
 */
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectFlag.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/QVModelObjectTrail.h"
#include "support/AttributeKeys.h"
#include "support/PackRecord.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include "OwnBox.h"

#include <gmock/gmock.h>

#include <limits>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

using QVEffectObjectModelsTest = ModelTest;

bool sameColor(const cocos2d::ccColor4F& a, const cocos2d::ccColor4F& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

template <class Wave>
std::vector<float> waveValues(const Wave& wave) {
    // The order is that of the last six names in waveLine, so the expected numbers can be read
    // against that list. "Texture" is left out because it is no number.
    return {wave.getStartWidth(), wave.getEndWidth(),   wave.getSpeed(),
            wave.getLength(),     wave.getWaveHeight(), wave.getWaveLength()};
}

TEST_F(QVEffectObjectModelsTest, FlagsAndTrailsShareTheirAttributesWithOwnDefaults) {
    const auto flag = QVModelObjectFlag::create();
    const auto trail = QVModelObjectTrail::create();
    const std::vector<std::string> waveLine = {
        "QVAttributeSprite Texture", "QVAttributeFloat Start Width", "QVAttributeFloat End Width",
        "QVAttributeFloat Speed",    "QVAttributeFloat Length",      "QVAttributeFloat Wave Height",
        "QVAttributeFloat Wave Length"};
    for (const QVModelObjectAsset* wave : {static_cast<QVModelObjectAsset*>(flag.get()),
                                           static_cast<QVModelObjectAsset*>(trail.get())}) {
        const std::vector<std::string> line = attributeLine(*wave);
        // Fifteen is eight shared attributes, with "Asset" at index 7, and the seven of waveLine.
        // The assertion has to come before the index and the iterator range, which would run past
        // the end of a shorter line.
        ASSERT_EQ(line.size(), 15u);
        EXPECT_EQ(line[7], "QVAttributeAsset Asset");
        EXPECT_THAT(std::vector<std::string>(line.begin() + 8, line.end()), ElementsAreArray(waveLine));
    }
    EXPECT_EQ(flag->name(), "Flag");
    EXPECT_EQ(trail->name(), "Trail");
    EXPECT_THAT(waveValues(*flag), ElementsAre(50, 50, 100, 200, 100, 100));
    EXPECT_THAT(waveValues(*trail), ElementsAre(15, 5, 50, 300, 0, 50));
    EXPECT_FALSE(flag->getTexture());
}

TEST_F(QVEffectObjectModelsTest, LightsAndMirrorsStartWhiteOnTheByteScale) {
    const auto light = QVModelObjectLight::create();
    const auto mirror = QVModelObjectMirror::create();
    EXPECT_THAT(attributeLine(*light).back(), "QVAttributeBool Cast Shadow");
    EXPECT_THAT(attributeLine(*mirror).back(), "QVAttributeColor Color");
    EXPECT_EQ(light->getRadius(), 25);
    EXPECT_FALSE(light->isCastShadow());
    // ccc4f stores its arguments as they are, so full white is 255 for each channel here and not
    // 1, the usual full value of cocos2d's float colours.
    EXPECT_TRUE(sameColor(light->getColor(), cocos2d::ccc4f(255, 255, 255, 255)));
    EXPECT_TRUE(sameColor(mirror->getColor(), cocos2d::ccc4f(255, 255, 255, 255)));
    EXPECT_EQ(light->name(), "Light");
    EXPECT_EQ(mirror->name(), "Mirror");
}

TEST_F(QVEffectObjectModelsTest, EachHasATenPointBoxOfItsOwnAndMeasuresSixty) {
    const auto asset = QVModelAsset::create();
    const QVModelObjectAsset::Pointer effects[] = {QVModelObjectFlag::create(), QVModelObjectTrail::create(),
                                                   QVModelObjectLight::create(), QVModelObjectMirror::create()};
    for (const QVModel::Pointer& effect : effects) {
        const auto object = castModelKindOf<QVModelObjectAsset>(effect);
        SCOPED_TRACE(object->className());
        // boxOf(10) gives (-5, -5), (5, -5), (5, 5), (-5, 5).
        EXPECT_THAT(cornersOf(*object), ElementsAreArray(boxOf(10)));
        object->setAsset(asset);
        // The size follows neither the ten point box nor the argument, which is 3 here and 0 for
        // the clone.
        EXPECT_TRUE(object->getSize(3).equals(CCSize(60, 60)));
        EXPECT_EQ(controller.getModel(object->getCollisionShape()->id()), nullptr) << "not stored";

        const auto clone = castModelKindOf<QVModelObjectAsset>(object->clone(true, false));
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->className(), object->className());
        // A clone has a second shape with equal corners but shares the asset.
        EXPECT_NE(clone->getCollisionShape(), object->getCollisionShape());
        EXPECT_THAT(cornersOf(*clone), ElementsAreArray(boxOf(10)));
        EXPECT_TRUE(clone->getSize(0).equals(CCSize(60, 60)));
        EXPECT_EQ(clone->getAsset(), asset);
    }
}

TEST_F(QVEffectObjectModelsTest, TexturesOfFlagsAndTrailsStayOutOfTheAtlas) {
    const auto flag = QVModelObjectFlag::create();
    const auto trail = QVModelObjectTrail::create();
    for (QVModel* wave : {static_cast<QVModel*>(flag.get()), static_cast<QVModel*>(trail.get())}) {
        // A new container each round, so that the mark left by the flag cannot pass for the
        // trail's.
        const auto container = QVModelSpriteContainer::create();
        wave->attribute<QVAttributeSprite>("Texture")->setModel(container);
        EXPECT_TRUE(container->attribute<QVAttributeBool>("Excluded From Atlas")->value()) << wave->className();
    }
    EXPECT_TRUE(flag->getTexture());
    EXPECT_EQ(trail->getTexture(), trail->attribute<QVAttributeSprite>("Texture")->value());
}

TEST_F(QVEffectObjectModelsTest, AMirrorKeepsItsScaleWithinZeroAndFortyPointNinetySix) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Each axis is limited by itself: (-1, 50) becomes (0, 40.96). Infinities go to the nearer
    // limit and NaN to 0. Before the NaN case x is 40.96, so the 0 cannot be a leftover.
    const struct {
        CCPoint set;
        CCPoint kept;
    } cases[] = {
        {{-1, 50}, {0, 40.96f}},        {{2, 3}, {2, 3}},          {{40.96f, 40.96f}, {40.96f, 40.96f}},
        {{kInfinity, -kInfinity}, {40.96f, 0}}, {{kNaN, 1}, {0, 1}},
    };
    const auto mirror = QVModelObjectMirror::create();
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.set.x) + ", " + std::to_string(test.set.y));
        mirror->setScale(test.set);
        const CCPoint scale = mirror->getScale(0, 0);
        EXPECT_EQ(scale.x, test.kept.x);
        EXPECT_EQ(scale.y, test.kept.y);
    }
}

TEST_F(QVEffectObjectModelsTest, AMirrorScaleChangeSendsOneNoticeForTheKeptValue) {
    const auto mirror = QVModelObjectMirror::create();
    RecordingListener listener;
    mirror->addListener(&listener);
    mirror->setScale(CCPoint(2, 3));
    // The value is first set as given and then set again within the limit, so a scale out of range
    // costs two notices and one within range costs one.
    mirror->setScale(CCPoint(2, 50));
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 1.Scale 0", "attributeChanged 1.Scale 0",
                                              "attributeChanged 1.Scale 0"))
        << "one for (2, 3), then one each for (2, 50) and the kept (2, 40.96)";
    EXPECT_EQ(mirror->getScale(0, 0).y, 40.96f);

    const auto light = QVModelObjectLight::create();
    light->setScale(CCPoint(-1, 50));
    EXPECT_EQ(light->getScale(0, 0), CCPoint(-1, 50)) << "only the mirror keeps its scale in range";
}

TEST_F(QVEffectObjectModelsTest, AMirrorLoadedWithALargeScaleKeepsIt) {
    const auto mirror = QVModelObjectMirror::create();
    QVKeyDictionary::setKeys({{"Scale", kFirstAttributeName}, {"value", kValue}});
    const PackRecord record(mpMap({{kFirstAttributeName, mpMap({{kValue, mpArray({mpFloat(50), mpFloat(50)})}})}}));
    // unpack puts the stored value in without the limit of setScale, which would have kept 40.96.
    // The keys must be installed first, since the record names "Scale" and "value" by key id.
    mirror->unpack(record.map);
    EXPECT_EQ(mirror->getScale(0, 0), CCPoint(50, 50));
    // The key table is static and would otherwise carry over into later tests.
    QVKeyDictionary::clear();
}

} // namespace
