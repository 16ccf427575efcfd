/*
 * Checks a logic object that holds optional changes to position, rotation, scale and velocity for
 * an affected asset. Whether a change applies is kept apart from its value: the "has" tests look
 * at emptiness, and a value alone does not switch a modifier on. The tests clear emptiness in two
 * ways, by unpacking a record and by forbidding an attribute to be empty. The rest covers the
 * number read from the asset text and the collision box that a clone gets for itself.
 */
#include "model/QVKeyDictionary.h"
#include "model/objects/QVModelObjectLogic.h"
#include "support/AttributeKeys.h"
#include "support/PackRecord.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include "OwnBox.h"

#include <gmock/gmock.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

using QVModelObjectLogicTest = ModelTest;

// Every "has" test of a logic object, in declaration order.
std::vector<bool> modifiers(const QVBaseModelObjectLogic& logic) {
    return {logic.hasPositionModifierX(),       logic.hasPositionModifierY(),       logic.hasRotationModifier(),
            logic.hasScaleModifierX(),          logic.hasScaleModifierY(),          logic.hasLinearVelocityModifierX(),
            logic.hasLinearVelocityModifierY(), logic.hasLinearVelocityModifier(), logic.hasAngularVelocityModifier()};
}

TEST_F(QVModelObjectLogicTest, ANewLogicObjectModifiesNothingInWorldSpace) {
    const auto logic = QVModelObjectLogic::create();
    const std::vector<std::string> line = attributeLine(*logic);
    ASSERT_EQ(line.size(), 16u);
    // Eight lines come before the modifiers, and eight are listed here, which accounts for the
    // whole sixteen asserted above. That assertion also keeps the iterators within the list.
    EXPECT_THAT(std::vector<std::string>(line.begin() + 8, line.end()),
                ElementsAre("QVAttributePoint Position Modifier", "QVAttributeFloat Rotation Modifier",
                            "QVAttributePoint Scale Modifier", "QVAttributeBool World Space",
                            "QVAttributePoint Linear Velocity Modifier", "QVAttributeFloat Angular Velocity Modifier",
                            "QVAttributeStringList Affected asset", "QVAttributeStringList Affect operation"));
    EXPECT_EQ(logic->name(), "Transform");
    EXPECT_THAT(modifiers(*logic), Each(false));
    EXPECT_TRUE(logic->isWorldSpace());
    EXPECT_EQ(logic->getAffectOperation(), "");
    EXPECT_EQ(logic->getAffectedAsset(), 0);
    EXPECT_EQ(logic->getPositionModifier(), CCPoint(0, 0));
    EXPECT_EQ(logic->getRotationModifier(), 0);
}

TEST_F(QVModelObjectLogicTest, AModifierCountsOnlyWhereItIsNotEmpty) {
    // The dictionary maps the names to the keys used in the record. It is filled before the object
    // is made and cleared only after unpack(), so both work with the same keys.
    QVKeyDictionary::setKeys({{"Linear Velocity Modifier", kFirstAttributeName}, {"isXEmpty", kIsXEmpty}});
    const auto logic = QVModelObjectLogic::create();
    logic->attribute<QVAttributePoint>("Position Modifier")->setValue(CCPoint(3, 4));
    EXPECT_FALSE(logic->hasPositionModifierX()) << "a value alone leaves the axis empty";
    EXPECT_EQ(logic->getPositionModifier(), CCPoint(3, 4));

    // The record clears emptiness for X alone. Y is not mentioned and stays empty, while the test
    // for the velocity as a whole is already true with one axis.
    const PackRecord record(mpMap({{kFirstAttributeName, mpMap({{kIsXEmpty, mpBool(false)}})}}));
    logic->unpack(record.map);
    QVKeyDictionary::clear();
    EXPECT_TRUE(logic->hasLinearVelocityModifierX());
    EXPECT_FALSE(logic->hasLinearVelocityModifierY());
    EXPECT_TRUE(logic->hasLinearVelocityModifier());

    // Once an attribute may not be empty, its modifiers count even though no value was set. For
    // the point this covers both axes, and the untouched angular velocity remains off.
    logic->attribute<QVAttributePoint>("Scale Modifier")->setMayBeEmpty(false);
    logic->attribute<QVAttributeFloat>("Rotation Modifier")->setMayBeEmpty(false);
    EXPECT_TRUE(logic->hasScaleModifierX());
    EXPECT_TRUE(logic->hasScaleModifierY());
    EXPECT_TRUE(logic->hasRotationModifier());
    EXPECT_FALSE(logic->hasAngularVelocityModifier());
}

TEST_F(QVModelObjectLogicTest, TheAffectedAssetIsTheNumberItsTextBeginsWith) {
    const auto logic = QVModelObjectLogic::create();
    auto* text = logic->attribute<QVAttributeStringList>("Affected asset");
    const struct {
        const char* text;
        // The id is signed, so "-7" stays -7. The last text is too large for 32 bits and gives
        // INT32_MAX, 2147483647, instead of wrapping round.
        int32_t id;
    } cases[] = {{"42", 42}, {" 42", 42}, {"42abc", 42}, {"abc", 0}, {"", 0}, {"-7", -7}, {"99999999999", INT32_MAX}};
    for (const auto& test : cases) {
        text->setValue(test.text);
        EXPECT_EQ(logic->getAffectedAsset(), test.id) << '"' << test.text << '"';
    }
}

TEST_F(QVModelObjectLogicTest, ALogicObjectAndItsCloneEachHaveASixtyPointBox) {
    const auto logic = QVModelObjectLogic::create();
    EXPECT_THAT(cornersOf(*logic), ElementsAreArray(boxOf(60)));
    EXPECT_TRUE(logic->getSize(0).equals(CCSize(60, 60)));
    const auto clone = castModel<QVModelObjectLogic>(logic->clone(false, false));
    ASSERT_TRUE(clone);
    // The clone needs a shape of its own: with a shared one, a change to one object's box would
    // alter the other's too. The corners are compared separately to show that the two boxes are
    // equal.
    EXPECT_NE(clone->getCollisionShape(), logic->getCollisionShape());
    EXPECT_THAT(cornersOf(*clone), ElementsAreArray(boxOf(60)));
    EXPECT_THAT(modifiers(*clone), Each(false)) << "emptiness is copied";
}

} // namespace
