/*
 * Checks the number, bool, key and enum attributes, then a model class that declares attributes as
 * members. A test makes an attribute with new on the fixture's model, which lists it, drives it
 * through setters or loaders, and compares the value, the saved form or the notices collected by
 * the listener. The pack loader and the dictionary loader treat ranges and missing entries
 * differently, so several tests feed both. The last test clones a whole model, where the declared
 * members must bind to the attributes of the copy.
 */
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeFrameEdgeState.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeUInt.h"

#include "support/AttributeTest.h"

#include "CCRandom.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class QVAttributeFundamentalTest : public AttributeTest {
protected:
};

TEST_F(QVAttributeFundamentalTest, TheSetterClampsAndNotifiesOnlyChanges) {
    auto* lives = new QVAttributeInt("Lives", model.get());
    lives->setRange(0, 10);
    // 25 is clamped to 10 and announced. The next 10 equals the stored value, so nothing is sent,
    // and the silent -4 becomes 0 without a notice: one notice from three calls.
    lives->setValue(25);
    lives->setValue(10);
    lives->setValue(-4, true);
    EXPECT_EQ(lives->value(), 0);
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 1.Lives 0"));
}

TEST_F(QVAttributeFundamentalTest, OnlyTheDictionaryLoaderClamps) {
    auto* lives = new QVAttributeInt("Lives", model.get());
    lives->setRange(0, 10);
    // The pack loader stores numbers as they stand, even outside 0 to 10. The dictionary loader
    // brings both the value and the spread into the range, so 25 becomes 10 and -3 becomes 0.
    // Neither loader notifies the listener.
    unpackBytes(*lives, mpMap({{kValue, mpInt(25)}, {kVariableValue, mpInt(-3)}}));
    EXPECT_EQ(lives->value(), 25);
    EXPECT_EQ(lives->variableValue(), -3);
    lives->loadFromDictionary(texts({{"value", "25"}, {"variableValue", "-3"}}));
    EXPECT_EQ(lives->value(), 10);
    EXPECT_EQ(lives->variableValue(), 0);
    EXPECT_THAT(listener.notices, IsEmpty());
}

TEST_F(QVAttributeFundamentalTest, EmptinessCountsOnlyWhereItIsAllowed) {
    auto* health = new QVAttributeFloat("Health", model.get());
    // The flag is kept though emptiness is not allowed yet; isEmpty() and the saved text report
    // the flag and the permission combined. Permission given later therefore brings the stored
    // flag out on the original.
    unpackBytes(*health, mpMap({{kIsEmpty, mpBool(true)}}));
    EXPECT_FALSE(health->isEmpty());
    EXPECT_EQ(health->saveToDictionary()->valueForKey("isEmpty")->m_sString, "0");
    std::unique_ptr<QVAttributeFloat> copy(static_cast<QVAttributeFloat*>(health->cloneWithName("Copy")));
    copy->setMayBeEmpty(true);
    EXPECT_FALSE(copy->isEmpty()); // the copy took the conjunction

    health->setMayBeEmpty(true);
    EXPECT_TRUE(health->isEmpty());
    // A dictionary without the "isEmpty" entry clears the flag instead of leaving it.
    health->loadFromDictionary(texts({}));
    EXPECT_FALSE(health->isEmpty());
}

TEST_F(QVAttributeFundamentalTest, DictionaryTextsPerNumberType) {
    auto* flag = new QVAttributeBool("Flag", model.get());
    auto* count = new QVAttributeUInt("Count", model.get());
    auto* speed = new QVAttributeFloat("Speed", model.get());
    flag->setValue(true);
    count->setValue(4000000000u);
    speed->setValue(-1.5f);
    EXPECT_EQ(flag->saveToDictionary()->valueForKey("value")->m_sString, "1");
    EXPECT_EQ(count->saveToDictionary()->valueForKey("value")->m_sString, "4000000000");
    EXPECT_EQ(speed->saveToDictionary()->valueForKey("value")->m_sString, "-1.500000");
    EXPECT_EQ(speed->saveToDictionary()->objectForKey("animations"), nullptr);

    flag->loadFromDictionary(texts({{"value", "false"}}));
    count->loadFromDictionary(texts({{"value", ""}})); // an empty text changes nothing
    EXPECT_FALSE(flag->value());
    EXPECT_EQ(count->value(), 4000000000u);
}

TEST_F(QVAttributeFundamentalTest, RandomValuesSpreadAroundTheValue) {
    auto* angle = new QVAttributeFloat("Angle", model.get());
    angle->setValue(2.0f);
    cocos2d::seedRandom15(77);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(angle->randomValue(), 2.0f);
    }
    angle->setVariableValue(0.5f);
    // Seeding again with the same number replays the same draws, so the expected values can be
    // worked out beforehand. A draw of 0 gives -1 * 0.5 + 2 = 1.5 and 32767 gives 2.5, the two
    // bounds checked below.
    cocos2d::seedRandom15(77);
    const int draws[] = {cocos2d::random15(), cocos2d::random15()};
    cocos2d::seedRandom15(77);
    for (const int r : draws) {
        const float value = angle->randomValue();
        EXPECT_EQ(value, (static_cast<float>(r) / 32767.0f * 2.0f - 1.0f) * 0.5f + 2.0f);
        EXPECT_GE(value, 1.5f);
        EXPECT_LE(value, 2.5f);
    }
}

TEST_F(QVAttributeFundamentalTest, CurvesAnimateByStateAndCopyWithTheAttribute) {
    auto* opacity = new QVAttributeFloat("Opacity", model.get());
    opacity->setValue(1.0f);
    auto* curve = new QVAnimationCurve;
    // addPoint() takes the value first and the time second. At time 2 of 4 the curve stands at 1,
    // which is added to the base value 1.0 to give 2.0; state 4 has no curve and reads the plain
    // value.
    curve->addPoint(0.0f, 0.0f);
    curve->addPoint(2.0f, 4.0f);
    opacity->setAnimations({curve}, 3);
    EXPECT_THAT(listener.notices,
                ElementsAre("attributeChanged 1.Opacity 0", "attributeChanged 1.Opacity 0"));
    EXPECT_FLOAT_EQ(opacity->animatedValue(2.0f, 3), 2.0f);
    EXPECT_EQ(opacity->animatedValue(2.0f, 4), 1.0f);
    EXPECT_THAT(opacity->animations(3), ElementsAre(curve));
    EXPECT_THAT(opacity->animations(4), IsEmpty());

    std::unique_ptr<QVAttributeFloat> copy(static_cast<QVAttributeFloat*>(opacity->cloneWithName("Copy")));
    ASSERT_EQ(copy->animations(3).size(), 1u);
    EXPECT_NE(copy->animations(3)[0], curve);
    EXPECT_FLOAT_EQ(copy->animatedValue(2.0f, 3), 2.0f);
    EXPECT_THAT([&] { opacity->setAnimations({}, 3); },
                ::testing::ThrowsMessage<std::out_of_range>(::testing::StrEq("invalid vector subscript")));
}

TEST_F(QVAttributeFundamentalTest, ClonesKeepTheirLeafClass) {
    auto* key = new QVAttributeKey("Keyboard Key", model.get());
    key->setValue(65);
    key->setRange(0, 100);
    // The clone comes back as a base pointer that the caller owns. The casts below rely on its
    // real class being QVAttributeKey.
    std::unique_ptr<QVBaseAttribute> clone(key->cloneWithName("Other"));
    EXPECT_EQ(clone->className(), "QVAttributeKey");
    EXPECT_EQ(clone->typeId(), QVAttributeKey::staticTypeId());
    EXPECT_NE(QVAttributeKey::staticTypeId(), QVAttributeInt::staticTypeId());
    EXPECT_EQ(static_cast<QVAttributeKey&>(*clone).value(), 65);
    EXPECT_EQ(static_cast<QVAttributeKey&>(*clone).maximum(), 100);
}

TEST_F(QVAttributeFundamentalTest, EnumsReadZeroWithoutAValueInThePackForm) {
    auto* edge = new QVAttributeFrameEdgeState("Edge 0", model.get());
    unpackBytes(*edge, mpMap({{kEnum, mpInt(1)}}));
    EXPECT_EQ(edge->value(), QVObjectFrameEdgeStateBlocking);
    EXPECT_EQ(packedBytes(*edge), mpMap({{kEnum, mpInt(1)}}));
    // A missing entry keeps the value in the dictionary form but resets it to 0, the open state,
    // in the pack form. The key differs too: kEnum there, "value" here.
    edge->loadFromDictionary(texts({}));
    EXPECT_EQ(edge->value(), QVObjectFrameEdgeStateBlocking);
    unpackBytes(*edge, mpMap({}));
    EXPECT_EQ(edge->value(), QVObjectFrameEdgeStateOpen);
    edge->loadFromDictionary(texts({{"value", "2"}}));
    EXPECT_EQ(edge->saveToDictionary()->valueForKey("value")->m_sString, "2");
    EXPECT_THAT(edge->animations(0), IsEmpty());
}

TEST_F(QVAttributeFundamentalTest, RegisteredKeys) {
    new QVAttributeFloat("Speed", model.get());
    new QVAttributeFrameEdgeState("Edge", model.get());
    // Index 0 belongs to an attribute the model already has, so the float is at 1 and the enum at
    // 2. The registry gathers keys, hence the clearing in between.
    model->attributes()[1]->registerKeys();
    EXPECT_EQ(QVKeyDictionary::registeredKeys(),
              (std::set<std::string>{"value", "variableValue", "isEmpty", "animations"}));
    clearAttributeKeys();
    model->attributes()[2]->registerKeys();
    EXPECT_EQ(QVKeyDictionary::registeredKeys(), (std::set<std::string>{"enum"}));
}

} // namespace

namespace {

// A model class that declares its attributes the way the game's model classes do.
class TestModelUnit : public QVModelClass<TestModelUnit, QVModel> {
public:
    static constexpr const char* kClassName = "TestModelUnit";
    static constexpr const char* kDefaultName = "Unit";

    using QVModelClass::QVModelClass;
    // Naming just the base here lets the slot initialisers below run again with the copy's own
    // this. A defaulted copy constructor would copy the slots of the source instead.
    TestModelUnit(const TestModelUnit& source) : QVModelClass(source) {}

    QVAttributeSlot<QVAttributeFloat> mSpeed{this, "Speed", QVAttributeFlags{1}, qvRange(0.0f, 5.0f),
                                             qvDefault(9.0f)};
    QVAttributeSlot<QVAttributePoint> mVelocity{this, "Velocity", qvMayBeEmpty(),
                                                qvDefault(cocos2d::CCPoint(1, 2))};
    QVAttributeSlot<QVAttributeStringList> mMovement{this, "Movement Type", qvDefault("kMovementLinear")};
};

TEST_F(QVAttributeFundamentalTest, DeclaredAttributesTakeTheirDefaultsAndBindInCopies) {
    const auto unit = TestModelUnit::create();
    // The default 9 lies above the range and ends up at its maximum, 5.
    EXPECT_EQ(unit->mSpeed->value(), 5.0f);
    EXPECT_EQ(unit->mSpeed->flags(), 1u);
    EXPECT_TRUE(unit->mVelocity->mayBeEmpty());
    EXPECT_EQ(unit->mVelocity->value(), cocos2d::CCPoint(1, 2));
    EXPECT_EQ(unit->mMovement->value(), "kMovementLinear");

    unit->mSpeed->setValue(2.5f);
    const auto copy = std::static_pointer_cast<TestModelUnit>(unit->clone(false, false));
    EXPECT_NE(copy->mSpeed.get(), unit->mSpeed.get());
    // 2.5 shows that binding the slots in the copy does not apply the default again, which would
    // give 5.
    EXPECT_EQ(copy->mSpeed->value(), 2.5f);
    EXPECT_EQ(copy->mSpeed->maximum(), 5.0f);
    EXPECT_EQ(copy->mMovement->className(), "QVAttributeStringList");
}

} // namespace
