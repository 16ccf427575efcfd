/*
 * Checks the point attribute, whose range, emptiness, spread and curves work per axis. The fixture
 * builds one attribute on the shared model, and the tests compare its setters, its pack and
 * dictionary forms, its random draws and its animated values. Emptiness depends on two things, a
 * flag per axis and a permission for the whole attribute, so the order in which these are set
 * matters.
 */
#include "model/QVAttributePoint.h"

#include "support/AttributeTest.h"

#include "CCRandom.h"

#include <gmock/gmock.h>

using cocos2d::CCPoint;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class QVAttributePointTest : public AttributeTest {
protected:
    // valueForKey() answers a missing key with an empty text, so a test for absence has to ask
    // objectForKey() instead.
    static std::string text(const cocos2d::CCDictionary* dictionary, const char* key) {
        return dictionary->valueForKey(key)->m_sString;
    }

    // One keyframe at time 0 makes the curve give the same value at any time.
    static QVAnimationCurve* flatCurve(float value) {
        auto* curve = new QVAnimationCurve;
        curve->addPoint(value, 0.0f);
        return curve;
    }

    QVAttributePoint* point = new QVAttributePoint("Position", model.get());
};

TEST_F(QVAttributePointTest, EachAxisIsClampedOnItsOwn) {
    point->setRange(CCPoint(0, -10), CCPoint(100, 10));
    point->setValue(CCPoint(150, -20));
    point->setValue(CCPoint(100, -10));
    EXPECT_EQ(point->value(), CCPoint(100, -10));
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 1.Position 0"));

    point->loadFromDictionary(point->saveToDictionary());
    unpackBytes(*point, mpMap({{kValue, mpArray({mpInt(500), mpInt(-500)})}}));
    EXPECT_EQ(point->value(), CCPoint(500, -500)); // the pack loader does not clamp
}

TEST_F(QVAttributePointTest, EmptinessPerAxis) {
    point->setEmpty(true);
    EXPECT_FALSE(point->isXEmpty()); // not allowed yet: the flags count for nothing
    EXPECT_THAT(listener.notices, IsEmpty());
    // The flags set earlier were kept and now take effect. Forbidding emptiness again clears them,
    // which is why the last permission finds neither axis empty.
    point->setCanBeEmpty(true);
    EXPECT_TRUE(point->isEmpty());
    point->setCanBeEmpty(false);
    EXPECT_THAT(listener.notices,
                ElementsAre("attributeChanged 1.Position 0", "attributeChanged 1.Position 0"));
    point->setCanBeEmpty(true);
    EXPECT_FALSE(point->isXEmpty());
    EXPECT_FALSE(point->isYEmpty());
}

TEST_F(QVAttributePointTest, ForbiddingEmptinessSilentlySendsNothing) {
    point->setCanBeEmpty(true);
    point->setEmpty(true, true);
    point->setCanBeEmpty(false, true);
    EXPECT_THAT(listener.notices, IsEmpty());
}

TEST_F(QVAttributePointTest, TheFlagsAreStoredAsTheyStand) {
    point->setCanBeEmpty(true);
    unpackBytes(*point, mpMap({{kIsYEmpty, mpBool(true)}}));
    const cocos2d::CCDictionary* saved = point->saveToDictionary();
    EXPECT_EQ(text(saved, "isXEmpty"), "0");
    EXPECT_EQ(text(saved, "isYEmpty"), "1");
    const PackRecord record(packedBytes(*point));
    // Both variables start as the opposite of what is expected, so a getter that writes nothing is
    // caught.
    bool x = true, y = false;
    ASSERT_TRUE(record.map.getBool("isXEmpty", x));
    ASSERT_TRUE(record.map.getBool("isYEmpty", y));
    EXPECT_FALSE(x);
    EXPECT_TRUE(y);
}

TEST_F(QVAttributePointTest, TheSpreadIsWrittenOnlyWhenBothAxesHaveOne) {
    point->setVariableValue(CCPoint(5, 0));
    EXPECT_EQ(point->saveToDictionary()->objectForKey("variableValue"), nullptr);
    point->setVariableValue(CCPoint(5, 3));
    EXPECT_EQ(text(point->saveToDictionary(), "variableValue"), "{5.000,3.000}");
}

TEST_F(QVAttributePointTest, TheFirstDrawGivesY) {
    point->setValue(CCPoint(10, 20));
    point->setVariableValue(CCPoint(1, 2));
    // With these spreads y, drawn first, lies between 18 and 22, and x, drawn second, between 9
    // and 11. Swapping the two draws would change the point that a given seed produces.
    cocos2d::seedRandom15(5);
    const float first = static_cast<float>(cocos2d::random15());
    const float second = static_cast<float>(cocos2d::random15());
    const int third = cocos2d::random15();
    cocos2d::seedRandom15(5);
    const CCPoint random = point->randomValue();
    EXPECT_EQ(random.y, (first / 32767.0f * 2.0f - 1.0f) * 2.0f + 20.0f);
    EXPECT_EQ(random.x, (second / 32767.0f * 2.0f - 1.0f) * 1.0f + 10.0f);

    point->setVariableValue(CCPoint(0, 0));
    cocos2d::seedRandom15(5);
    EXPECT_EQ(point->randomValue(), CCPoint(10, 20));
    EXPECT_EQ(cocos2d::random15(), third); // both draws happened
}

TEST_F(QVAttributePointTest, CurvesPerAxis) {
    QVAnimationCurve* y = flatCurve(3.0f);
    point->setAnimations({nullptr, y}, 2);
    EXPECT_THAT(point->animations(2), ElementsAre(y));
    EXPECT_EQ(point->animatedValue(1.0f, 2), CCPoint(0, 3));
    listener.notices.clear();

    QVAnimationCurve* x = flatCurve(1.0f);
    // The x curve is taken and announced before the missing second entry raises the exception, so
    // the new x curve and the earlier y curve are both in place afterwards.
    EXPECT_THAT([&] { point->setAnimations({x}, 2); },
                ::testing::ThrowsMessage<std::out_of_range>(::testing::StrEq("invalid vector subscript")));
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 1.Position 0"));
    EXPECT_EQ(point->animatedValue(1.0f, 2), CCPoint(1, 3));
    EXPECT_THAT(point->animations(2), ElementsAre(x, y));
}

} // namespace
