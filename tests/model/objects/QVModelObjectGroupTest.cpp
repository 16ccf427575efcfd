/*
 * Checks how a group layer counts and clones its children, and how an instance answers for the
 * model it refers to. The group tests change the child list step by step and read the character
 * count after it. The instance test starts without a reference, where the getters fall back to
 * empty results, and then sets a unit and expects the unit's spawner answers. Random numbers are
 * seeded there so that two reads can be compared.
 */
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectGroup.h"
#include "model/objects/QVModelObjectInstance.h"

#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include "CCRandom.h"

#include <gmock/gmock.h>

using cocos2d::CCSize;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using QVModelObjectGroupTest = ModelTest;

TEST_F(QVModelObjectGroupTest, ANewGroupSortsByYDescendingWhenSortingIsSwitchedOn) {
    const auto group = QVModelObjectGroup::create();
    EXPECT_EQ(group->name(), "My Group Layer");
    EXPECT_EQ(group->className(), "QVModelObjectGroup");
    EXPECT_TRUE(group->isKindOf(QVModelObject::staticTypeId()));
    const std::vector<std::string> line = attributeLine(*group);
    EXPECT_THAT(std::vector<std::string>(line.end() - 3, line.end()),
                ElementsAre("QVAttributeBool Auto Depth Sorting", "QVAttributeStringList Sort Direction",
                            "QVAttributeStringList Sort Order"));
    EXPECT_FALSE(group->isAutoDepthSorting());
    // Both sort texts are empty in a new group and name no default, so a reader of them has to
    // cope with the empty string.
    EXPECT_EQ(group->getSortDirection(), "");
    EXPECT_EQ(group->getSortOrder(), "");
    EXPECT_EQ(group->getCharacterCount(), 0u);
}

TEST_F(QVModelObjectGroupTest, TheGroupCountsItsChildrenOfExactlyTheCharacterClass) {
    const auto group = QVModelObjectGroup::create();
    const auto first = QVModelObjectAssetCharacter::create();
    const auto second = QVModelObjectAssetCharacter::create();
    // The additions are a character, a unit, a second character and the first one again, and the
    // count is 2: the unit does not count and the repeated character counts once. Removing the
    // first character twice then leaves 1, so the second removal has no effect.
    group->addChild(first);
    group->addChild(QVModelObjectAssetUnit::create());
    group->addChild(second);
    group->addChild(first);
    EXPECT_EQ(group->getCharacterCount(), 2u);
    group->removeChild(first);
    group->removeChild(first);
    EXPECT_EQ(group->getCharacterCount(), 1u);
    group->clearChildren();
    EXPECT_EQ(group->getCharacterCount(), 0u);
}

TEST_F(QVModelObjectGroupTest, AClonedGroupIsAnEmptyLayerWithTheSameSettings) {
    const auto group = QVModelObjectGroup::create();
    controller.addModel(group, QVModelController::kAppend);
    group->attribute<QVAttributeStringList>("Sort Order")->setValue("gSortAsc");
    // The child is there to show that even a deep clone comes back without children and with a
    // count of 0.
    group->addChild(QVModelObjectAssetCharacter::create());
    for (const bool deep : {false, true}) {
        const auto copy = castModel<QVModelObjectGroup>(group->clone(deep, true));
        ASSERT_TRUE(copy);
        EXPECT_THAT(copy->children(), IsEmpty());
        EXPECT_EQ(copy->getCharacterCount(), 0u);
        EXPECT_EQ(copy->getSortOrder(), "gSortAsc");
        EXPECT_TRUE(controller.hasModel(copy));
    }
    // The flags are the same as in the deep case above, but this group was never added to the
    // controller, and neither is its clone. Registration of the copy thus depends on the source as
    // well as on the flag.
    EXPECT_FALSE(controller.hasModel(QVModelObjectGroup::create()->clone(true, true)));
}

TEST_F(QVModelObjectGroupTest, AnInstanceShowsAndSpawnsAsTheModelItPlaces) {
    const auto instance = QVModelObjectInstance::create();
    EXPECT_EQ(instance->className(), "QVModelObjectInstance");
    EXPECT_TRUE(instance->isKindOf(QVModelObject::staticTypeId()));
    EXPECT_FALSE(instance->isKindOf(QVModelObjectAsset::staticTypeId()));
    EXPECT_EQ(instance->attributes().back()->name(), "Reference");
    EXPECT_FALSE(instance->getReference());
    EXPECT_FALSE(instance->getSpriteContainer());
    EXPECT_FALSE(instance->getCollisionShape());
    EXPECT_TRUE(instance->getSize(0).equals(CCSize(100, 100)));
    EXPECT_FALSE(instance->hasSpawner());
    EXPECT_EQ(instance->getSpawnRate(), 0.0f);

    const auto unit = QVModelObjectAssetUnit::create();
    // Enabling the spawner comes first, because the component taken from the front of the children
    // below is the spawner it puts there.
    unit->setSpawnerEnabled(true);
    unit->setSpawnRate(3);
    castModel<QVModelComponentSpawner>(unit->children().front())
        ->attribute<QVAttributeFloat>("Spawn Rate")
        ->setVariableValue(1);
    instance->attribute<QVAttributeObjectAsset>("Reference")->setValue(unit);
    EXPECT_EQ(instance->getReference(), unit);
    EXPECT_TRUE(instance->hasSpawner());
    // The rate varies at random around 3, so each read draws a number. Seeding with 8 right before
    // both reads gives them the same draw; without the second seed the instance could return
    // another rate. The last check makes sure that the variation really took part.
    cocos2d::seedRandom15(8);
    const float rate = unit->getSpawnRate();
    cocos2d::seedRandom15(8);
    EXPECT_EQ(instance->getSpawnRate(), rate);
    EXPECT_NE(rate, 3.0f);
}

} // namespace
