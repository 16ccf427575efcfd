/*
 * Checks animation curves and the maps that hold one curve per state: evaluation, editing,
 * cloning, and storage both as MessagePack and as cocos2d dictionaries. Curves built with addPoint
 * are kept in time order with computed handles, while loaded ones keep the stored order and
 * handles. Cloning rebuilds a curve as if its keyframes were added in turn, so it can differ from
 * a loaded source. The packed tests need the key dictionary that their fixture fills before each
 * test.
 */
#include "model/QVAnimationCurve.h"
#include "model/QVAnimationCurveMap.h"
#include "model/QVPackMap.h"

#include "support/PackRecord.h"

#include "CCPoolManager.h"
#include "CCString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using Keyframe = QVAnimationCurve::Keyframe;

// Exact: the handles are computed, not measured.
bool operator==(const Keyframe& a, const Keyframe& b) {
    // Compares with float equality, so a keyframe holding NaN never equals itself and -0 equals 0.
    // sameBits is there for tests where that matters. It stands in the global namespace so that
    // gtest and std::vector find it through the type of its arguments.
    return a.inHandle == b.inHandle && a.x == b.x && a.y == b.y && a.outHandle == b.outHandle;
}

namespace {

QVAnimationCurve curveThrough(std::initializer_list<std::pair<float, float>> timesAndValues) {
    QVAnimationCurve curve;
    for (const auto& [x, y] : timesAndValues) {
        // The pairs are (time, value) but addPoint takes the value first, hence the swap. The
        // times may come in any order.
        curve.addPoint(y, x);
    }
    return curve;
}

TEST(QVAnimationCurve, IsFlatOutsideItsKeyframesAndCubicBetween) {
    const QVAnimationCurve curve = curveThrough({{0, 1}, {2, 3}});
    EXPECT_FLOAT_EQ(curve.valueAt(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.valueAt(0.0f), 1.0f);
    // Halfway, the cubic weighs the two values and two handles as 1, 3, 3, 1. The end handles are
    // flat, so this is (1 + 3 × 1 + 3 × 3 + 3) / 8 = 2.
    EXPECT_FLOAT_EQ(curve.valueAt(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.valueAt(2.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.valueAt(9.0f), 3.0f);
}

TEST(QVAnimationCurve, EmptyAndSingleKeyframeCurves) {
    EXPECT_EQ(QVAnimationCurve().valueAt(1.0f), 0.0f);
    EXPECT_EQ(curveThrough({{5, 7}}).valueAt(-3.0f), 7.0f);
}

TEST(QVAnimationCurve, InteriorHandlesFollowTheNeighboursValues) {
    const QVAnimationCurve peak = curveThrough({{0, 0}, {2, 0}, {1, 4}});
    // The point at time 1 was added last but stands in the middle. Its neighbours have equal
    // values, so both handles stay at its own value, 4.
    EXPECT_EQ(peak.keyframes()[1], (Keyframe{4, 1, 4, 4}));
    EXPECT_FLOAT_EQ(peak.valueAt(0.5f), 2.0f);

    const QVAnimationCurve slope = curveThrough({{0, 0}, {1, 2}, {5, 10}});
    // The handles lie a quarter of the neighbours' difference either side of the value: (10 - 0) /
    // 4 = 2.5, giving -0.5 and 4.5. The uneven spacing of 1 and 4 in time plays no part.
    EXPECT_EQ(slope.keyframes()[1], (Keyframe{-0.5f, 1, 2, 4.5f}));
    EXPECT_EQ(slope.keyframes()[0], (Keyframe{0, 0, 0, 0}));
}

TEST(QVAnimationCurve, AddingAtAnExistingTimeResetsOnlyThatKeyframe) {
    QVAnimationCurve curve = curveThrough({{0, 0}, {1, 4}, {2, 0}});
    // Time 2 exists already, so its value is replaced and its handles go flat. The neighbour is
    // not recomputed: with 0 and 8 around it, its handles would have become 2 and 6 instead of
    // staying at 4.
    curve.addPoint(8.0f, 2.0f);
    EXPECT_EQ(curve.keyframes()[2], (Keyframe{8, 2, 8, 8}));
    EXPECT_EQ(curve.keyframes()[1], (Keyframe{4, 1, 4, 4}));
}

TEST(QVAnimationCurve, InterpolationKinds) {
    QVAnimationCurve curve = curveThrough({{0, 1}, {1, 4}, {2, 3}});
    curve.setInterpolation(QVAnimationCurve::Linear);
    // A quarter of the way from 1 to 4 is 1.75; the cubic would give about 1.40.
    EXPECT_FLOAT_EQ(curve.valueAt(0.25f), 1.75f);
    // An unknown kind gives 0 between the first and last keyframe, but times outside them still
    // return the end values.
    curve.setInterpolation(7);
    EXPECT_EQ(curve.valueAt(0.25f), 0.0f);
    EXPECT_EQ(curve.valueAt(1.0f), 0.0f);  // an interior keyframe lies between two others
    EXPECT_EQ(curve.valueAt(-1.0f), 1.0f);
    EXPECT_EQ(curve.valueAt(3.0f), 3.0f);
}

class QVAnimationCurvePackTest : public testing::Test {
protected:
    void SetUp() override {
        // Packed maps use these numbers in place of text keys, so the byte lists below depend on
        // them: 0x03 in a key's place means "state".
        QVKeyDictionary::setKeys({{"points", 1}, {"preset", 2}, {"state", 3}, {"animation", 4}, {"curves", 5}});
    }
    // The dictionary is shared by the whole program, so the keys are removed before another test
    // can meet them.
    void TearDown() override { QVKeyDictionary::clear(); }

    // {5: array}: an "animations"-like entry read back as a curve map.
    static QVAnimationCurveMap curvesFrom(const std::string& arrayBytes) {
        // The record is local and ends with this function, so the returned curves must not depend
        // on its bytes.
        const PackRecord record(packBytes({0x81, 0x05}) + arrayBytes);
        QVPackMap::ObjectList array;
        record.map.getObjectArray("curves", array);
        return unpackCurveMap(array);
    }

    // Supplies memory for the maps that a test packs, and has to outlive them.
    msgpack::zone zone;
};

TEST_F(QVAnimationCurvePackTest, StoredPointsComePairwiseWithoutSortingOrSmoothing) {
    // [{state: 5, animation: {points: [[2,3],[1,9],[0,1],[4,5],[7,7]], preset: 7}}]
    const QVAnimationCurveMap curves = curvesFrom(packBytes(
        {0x91, 0x82, 0x03, 0x05, 0x04, 0x82, 0x01, 0x95, 0x92, 0x02, 0x03, 0x92, 0x01, 0x09, 0x92, 0x00, 0x01,
         0x92, 0x04, 0x05, 0x92, 0x07, 0x07, 0x02, 0x07}));
    ASSERT_EQ(curves.size(), 1u);
    const QVAnimationCurve& curve = *curves.at(5);
    ASSERT_EQ(curve.keyframes().size(), 2u);
    // Each keyframe takes two stored points: [2,3] is time and value, [1,9] its two handles. The
    // fifth point has no partner and is dropped, and time 2 stays ahead of time 0.
    EXPECT_EQ(curve.keyframes()[0], (Keyframe{1, 2, 3, 9}));
    EXPECT_EQ(curve.keyframes()[1], (Keyframe{4, 0, 1, 5}));
    EXPECT_EQ(curve.preset(), 7);
    EXPECT_EQ(curve.interpolation(), QVAnimationCurve::Cubic);
}

TEST_F(QVAnimationCurvePackTest, MapEntriesWithoutStateDropAndLaterStatesWin) {
    // [{animation: {}}, {state: 2, animation: {preset: 1}}, {state: 2, animation: {preset: 3}}, {state: 4}]
    const QVAnimationCurveMap curves = curvesFrom(packBytes({0x94, 0x81, 0x04, 0x80,
                                                             0x82, 0x03, 0x02, 0x04, 0x81, 0x02, 0x01,
                                                             0x82, 0x03, 0x02, 0x04, 0x81, 0x02, 0x03,
                                                             0x81, 0x03, 0x04}));
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves.at(2)->preset(), 3);
    EXPECT_TRUE(curves.at(4)->keyframes().empty());
    // State 4 has no animation but still gets an empty curve. Its preset of 4 is the default of a
    // new curve, not taken from the state; the dictionary form drops such an entry.
    EXPECT_EQ(curves.at(4)->preset(), 4);
}

TEST_F(QVAnimationCurvePackTest, MalformedCurveMapsRaiseTheTypeError) {
    const struct {
        const char* label;
        std::string array;
    } cases[] = {
        {"point of three numbers", packBytes({0x91, 0x81, 0x04, 0x81, 0x01, 0x91, 0x93, 0x01, 0x02, 0x03})},
        {"points not an array", packBytes({0x91, 0x81, 0x04, 0x81, 0x01, 0x05})},
        {"element not a map", packBytes({0x91, 0x05})},
        {"text key", packBytes({0x91, 0x81, 0xa1, 's', 0x01})},
        {"state not an integer", packBytes({0x91, 0x81, 0x03, 0xca, 0x3f, 0x80, 0, 0})},
        {"animation not a map", packBytes({0x91, 0x82, 0x03, 0x01, 0x04, 0x90})},
    };
    for (const auto& test : cases) {
        // Each case has one fault, and it must surface as an exception instead of an entry quietly
        // left out.
        EXPECT_THROW(curvesFrom(test.array), msgpack::type_error) << test.label;
    }
}

TEST_F(QVAnimationCurvePackTest, CurveMapsRoundTripThroughBytes) {
    QVAnimationCurveMap curves;
    // The map takes over the raw pointer, so the unique_ptr from clone() has to give it up with
    // release().
    setCurveForState(curves, 1, curveThrough({{0, 1}, {1, 5}, {3, -2}}).clone().release());
    // A state with a null curve is held in the map but not written, so just one entry comes back.
    setCurveForState(curves, 3, nullptr);
    QVPackMap map(zone);
    map.packObjectArray("curves", packCurveMap(curves, map));

    const PackRecord record(bytesOf(map));
    QVPackMap::ObjectList array;
    ASSERT_TRUE(record.map.getObjectArray("curves", array));
    ASSERT_EQ(array.size(), 1u);
    const QVAnimationCurveMap read = unpackCurveMap(array);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.at(1)->keyframes(), curves.at(1)->keyframes());
    EXPECT_FLOAT_EQ(read.at(1)->valueAt(2.0f), curves.at(1)->valueAt(2.0f));
}

TEST_F(QVAnimationCurvePackTest, ClonesKeepTimesAndValuesButNotStoredHandlesOrPreset) {
    const QVAnimationCurveMap curves = curvesFrom(packBytes(
        {0x91, 0x82, 0x03, 0x00, 0x04, 0x82, 0x01, 0x94, 0x92, 0x00, 0x01, 0x92, 0x09, 0x09, 0x92, 0x02, 0x03,
         0x92, 0x09, 0x09, 0x02, 0x07}));
    // The stored handles are all 9 and the preset is 7. The clone has flat handles computed from
    // its own two points and the default preset, 4.
    QVAnimationCurveMap copy = cloneCurveMap(curves);
    // Null entries are left out when a map is cloned, so the second copy holds state 0 alone.
    copy.emplace(8, nullptr);
    const QVAnimationCurveMap again = cloneCurveMap(copy);
    EXPECT_EQ(again.size(), 1u);
    const QVAnimationCurve& clone = *copy.at(0);
    EXPECT_EQ(clone.keyframes()[0], (Keyframe{1, 0, 1, 1}));
    EXPECT_EQ(clone.keyframes()[1], (Keyframe{3, 2, 3, 3}));
    EXPECT_EQ(clone.preset(), 4);
}

TEST_F(QVAnimationCurvePackTest, PackingNeedsAZone) {
    QVPackMap unzoned;
    EXPECT_THROW(QVAnimationCurve().pack(unzoned), std::logic_error);
}

TEST(QVAnimationCurveMap, StoringReplacesAndDeletesTheOldCurve) {
    QVAnimationCurveMap curves;
    auto* first = new QVAnimationCurve;
    setCurveForState(curves, 2, first);
    // Storing the pointer that is already there must not delete it, or the map would be left
    // holding a dangling curve.
    setCurveForState(curves, 2, first);
    EXPECT_EQ(curveForState(curves, 2), first);
    setCurveForState(curves, 2, nullptr);
    EXPECT_EQ(curveForState(curves, 2), nullptr);
    // Storing null deletes the curve but keeps the state's entry. curveForState returns null both
    // for this and for a state never stored.
    EXPECT_EQ(curves.size(), 1u);
    EXPECT_EQ(curveForState(curves, 9), nullptr);
}

class QVAnimationCurveDictionaryTest : public testing::Test {
protected:
    // Releases the autoreleased arrays, dictionaries and strings made by a test, since no director
    // loop runs here to drain the pool.
    void TearDown() override { cocos2d::CCPoolManager::sharedPoolManager()->finalize(); }
};

TEST_F(QVAnimationCurveDictionaryTest, CurvesAreWrittenAsPointTextsWithThreeDecimals) {
    QVAnimationCurveMap curves;
    setCurveForState(curves, 2, curveThrough({{0, 1}, {1.5f, -2}}).clone().release());
    const cocos2d::CCArray* array = curveMapToDictionary(curves);
    ASSERT_EQ(array->count(), 1u);
    const auto* entry = static_cast<cocos2d::CCDictionary*>(array->objectAtIndex(0));
    EXPECT_EQ(entry->valueForKey("state")->m_sString, "2");
    const auto* curve = static_cast<cocos2d::CCDictionary*>(entry->objectForKey("animation"));
    EXPECT_EQ(curve->valueForKey("preset")->m_sString, "4");
    const auto* points = static_cast<cocos2d::CCArray*>(curve->objectForKey("points"));
    std::vector<std::string> texts;
    for (unsigned int i = 0; i < points->count(); ++i) {
        texts.push_back(static_cast<cocos2d::CCString*>(points->objectAtIndex(i))->m_sString);
    }
    // Each keyframe is written as {time,value} followed by its two handles, so two keyframes give
    // four texts.
    EXPECT_EQ(texts, (std::vector<std::string>{"{0.000,1.000}", "{1.000,1.000}", "{1.500,-2.000}", "{-2.000,-2.000}"}));

    const QVAnimationCurveMap read = curveMapFromDictionary(array);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.at(2)->keyframes(), curves.at(2)->keyframes());
    // A map without curves gives no array at all, so callers must expect null.
    EXPECT_EQ(curveMapToDictionary(QVAnimationCurveMap()), nullptr);
}

// A loaded curve keeps its keyframes in stored order, whatever their times.
QVAnimationCurve loadedCurve(const std::vector<std::string>& times) {
    cocos2d::CCArray* points = cocos2d::CCArray::create();
    for (size_t i = 0; i < times.size(); ++i) {
        // Gives 0, 5, 3, 1, 6, 4, 2, distinct for up to seven keyframes, so it shows which source
        // keyframe a value came from. The stored handles 9 and -9 cannot come from adding: values
        // within 0 to 6 move a handle by at most 1.5.
        const std::string value = std::to_string(i * 5 % 7);
        points->addObject(cocos2d::CCString::create("{" + times[i] + "," + value + "}"));
        points->addObject(cocos2d::CCString::create("{9,-9}"));
    }
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(points, "points");
    QVAnimationCurve curve;
    curve.loadFromDictionary(dictionary);
    return curve;
}

bool sameBits(const std::vector<Keyframe>& a, const std::vector<Keyframe>& b) {
    // Comparing bytes lets a NaN match itself and tells -0 from 0, which operator== cannot do.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Keyframe)) == 0;
}

TEST_F(QVAnimationCurveDictionaryTest, ACloneHasTheKeyframesOfAddingEachSourceKeyframeInTurn) {
    const std::vector<std::string> cases[] = {
        {"0", "1", "2", "3", "4"},
        {"4", "3", "2", "1", "0"},
        {"2", "0", "3", "2", "1", "0", "5"},  // resets between and after insertions
        {"0", "1", "2", "3", "1", "2"},       // interior resets after the last insertion
        {"1", "-0", "2", "0"},
        {"1", "nan", "3", "2", "nan", "5", "4", "2", "-inf", "inf"},
    };
    // Makes sure that the text "nan" really loads as NaN; otherwise the last case would not test
    // what it is meant to.
    ASSERT_TRUE(std::isnan(loadedCurve({"nan"}).keyframes()[0].x));
    for (const std::vector<std::string>& times : cases) {
        const QVAnimationCurve source = loadedCurve(times);
        ASSERT_EQ(source.keyframes().size(), times.size());
        QVAnimationCurve added;
        // The reference is built one addPoint at a time, in stored order. clone() may work
        // differently inside but must end with the same bits, repeated times included.
        for (const Keyframe& keyframe : source.keyframes()) {
            added.addPoint(keyframe.y, keyframe.x);
        }
        EXPECT_TRUE(sameBits(source.clone()->keyframes(), added.keyframes()))
            << testing::PrintToString(times);
    }
}

TEST_F(QVAnimationCurveDictionaryTest, EntriesNeedBothStateAndAnimation) {
    // A null argument leaves that key out of the entry altogether.
    auto entry = [](const char* state, const char* preset) {
        cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
        if (state != nullptr) {
            dictionary->setObject(cocos2d::CCString::create(state), "state");
        }
        if (preset != nullptr) {
            cocos2d::CCDictionary* animation = cocos2d::CCDictionary::create();
            animation->setObject(cocos2d::CCString::create(preset), "preset");
            dictionary->setObject(animation, "animation");
        }
        return dictionary;
    };
    cocos2d::CCArray* array = cocos2d::CCArray::create();
    array->addObject(entry(nullptr, "1"));
    array->addObject(entry("1", nullptr));
    // A negative state is dropped like an entry that lacks a key. The plain string at the end is
    // skipped as well, so state 3 alone remains.
    array->addObject(entry("-1", "1"));
    array->addObject(entry("3", "5"));
    array->addObject(entry("03", "6"));
    array->addObject(cocos2d::CCString::create("stray"));

    const QVAnimationCurveMap curves = curveMapFromDictionary(array);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves.at(3)->preset(), 6);  // the later "03" entry replaced the first
    EXPECT_TRUE(curves.at(3)->keyframes().empty());
}

}  // namespace
