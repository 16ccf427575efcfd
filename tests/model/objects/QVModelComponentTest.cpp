/*
 * Checks the component models from outside: which attributes they list, what a new one holds, how
 * setters notify and what a clone keeps. The tests reach a component's state two ways, through
 * typed getters and setters and through attribute lookups by display name, so those names are part
 * of what is fixed here. Writing on one path and reading on the other shows that a getter is tied
 * to the right attribute. The components stand alone; no test here adds one to a controller.
 */
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelComponentCharacterIcon.h"
#include "model/objects/QVModelComponentDamage.h"
#include "model/objects/QVModelComponentDeletionThreshold.h"
#include "model/objects/QVModelComponentForcedMovement.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelComponentScore.h"
#include "model/objects/QVModelComponentSpawner.h"
#include "model/objects/QVModelComponentWakeup.h"

#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelSound.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include "CCRandom.h"

#include <gmock/gmock.h>

#include <limits>

using cocos2d::CCPoint;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

using QVModelComponentTest = ModelTest;

// Gives the new component as a plain QVModel pointer, so that different component types fit into
// one table.
template <class Component>
QVModel::Pointer fresh() {
    return Component::create();
}

TEST_F(QVModelComponentTest, EachComponentHasItsNameAndAttributesInOrder) {
    struct Case {
        QVModel::Pointer model;
        const char* className;
        // Holds what follows the Name entry, which the loop puts in front. An entry is the
        // attribute's type, a space and its display name.
        std::vector<std::string> attributes;
    };
    const Case cases[] = {
        {fresh<QVModelComponentHealth>(), "QVModelComponentHealth",
         {"QVAttributeAnimation Taking Damage Anim.", "QVAttributeSound Taking Damage Sound",
          "QVAttributeFloat Death Delay", "QVAttributeFloat Health", "QVAttributeFloat Lives"}},
        {fresh<QVModelComponentScore>(), "QVModelComponentScore",
         {"QVAttributeBool Reset Coins", "QVAttributeBool Reset Points", "QVAttributeBool Reset Distance"}},
        {fresh<QVModelComponentDamage>(), "QVModelComponentDamage",
         {"QVAttributeFloat Damage", "QVAttributeFloat Damage delay"}},
        {fresh<QVModelComponentDeletionThreshold>(), "QVModelComponentDeletionThreshold",
         {"QVAttributeFloat Back Deletion Threshold", "QVAttributeFloat Sides Deletion Threshold"}},
        {fresh<QVModelComponentForcedMovement>(), "QVModelComponentForcedMovement",
         {"QVAttributeFloat Froce Min", "QVAttributeFloat Force Max", "QVAttributeFloat Force Increase"}},
        {fresh<QVModelComponentCharacterGameplaySettings>(), "QVModelComponentCharacterGameplaySettings",
         {"QVAttributePoint Max Speed", "QVAttributePoint Bounce Force", "QVAttributePoint Jump Force",
          "QVAttributeFloat Jump Timeout", "QVAttributeFloat Jump Counter", "QVAttributeFloat Ground Threshold",
          "QVAttributeBool Jump From Ground", "QVAttributeFloat Left Lean Force",
          "QVAttributeFloat Right Lean Force", "QVAttributeFloat Platform Friction",
          "QVAttributeFloat Rotation Drag", "QVAttributePoint Air Drag", "QVAttributeBool Direct Movement",
          "QVAttributeBool Forced Movement", "QVAttributeBool Fixed Rotation", "QVAttributeBool Image Direction"}},
        {fresh<QVModelComponentCharacterIcon>(), "QVModelComponentCharacterIcon",
         {"QVAttributeAnimation Regular Icon", "QVAttributeAnimation Locked Icon",
          "QVAttributeAnimation Selected Icon"}},
        {fresh<QVModelComponentSpawner>(), "QVModelComponentSpawner",
         {"QVAttributeFloat Spawn Rate", "QVAttributeStringList Spawn Action"}},
        {fresh<QVModelComponentWakeup>(), "QVModelComponentWakeup",
         {"QVAttributeStringList Wake Up", "QVAttributeFloat Wakeup Distance", "QVAttributeStringList Sleep",
          "QVAttributeFloat Sleep Distance"}},
    };
    for (const Case& c : cases) {
        // Damage has two entries in the table, so three are expected. The match is by position and
        // exact spelling: a renamed or reordered attribute fails it.
        std::vector<std::string> expected = {"QVAttributeString Name"};
        expected.insert(expected.end(), c.attributes.begin(), c.attributes.end());
        EXPECT_THAT(attributeLine(*c.model), ElementsAreArray(expected)) << c.className;
        EXPECT_EQ(c.model->className(), c.className);
        EXPECT_TRUE(c.model->isKindOf(QVModelComponent::staticTypeId())) << c.className;
        // The kind check above would also pass for a bare QVModelComponent; the differing type ids
        // show that the component has a type of its own.
        EXPECT_NE(c.model->typeId(), QVModelComponent::staticTypeId()) << c.className;
        const auto component = castModelKindOf<QVModelComponent>(c.model);
        EXPECT_FALSE(component->getSpriteContainer()) << c.className;
        for (const QVBaseAttribute* attribute : c.model->attributes()) {
            // Spawn Rate alone carries flag value 1. The loop covers Name too, which has to be 0.
            EXPECT_EQ(attribute->flags(), attribute->name() == "Spawn Rate" ? 1u : 0u) << attribute->name();
        }
    }
    EXPECT_EQ(QVModelComponentForcedMovement::create()->name(), "Forced Movement");
    EXPECT_EQ(QVModelComponentDeletionThreshold::create()->name(), "Object Deletion Threshold");
    EXPECT_EQ(QVModelComponentWakeup::create()->name(), "Wake Up");
}

TEST_F(QVModelComponentTest, NewComponentsGiveTheirDefaults) {
    const auto health = QVModelComponentHealth::create();
    EXPECT_EQ(health->getHealth(), 1);
    EXPECT_EQ(health->getLives(), 1);
    EXPECT_EQ(health->getDeathDelay(), 0);
    EXPECT_FALSE(health->getTakingDamageAnimation());
    EXPECT_FALSE(health->getTakingDamageSound());

    const auto damage = QVModelComponentDamage::create();
    EXPECT_EQ(damage->getDamage(), 1);
    EXPECT_EQ(damage->getDamageDelay(), 0);

    const auto thresholds = QVModelComponentDeletionThreshold::create();
    EXPECT_EQ(thresholds->getBackDeletionThreshold(), 300);
    EXPECT_EQ(thresholds->getSidesDeletionThreshold(), 550);

    const auto forced = QVModelComponentForcedMovement::create();
    EXPECT_EQ(forced->getForceMin(), 3);
    EXPECT_EQ(forced->getForceMax(), 10);
    EXPECT_FLOAT_EQ(forced->getForceIncrease(), 0.1f);

    const auto score = QVModelComponentScore::create();
    EXPECT_FALSE(score->isResetCoins() || score->isResetPoints() || score->isResetDistance());

    const auto icon = QVModelComponentCharacterIcon::create();
    EXPECT_FALSE(icon->getRegularIcon() || icon->getLockedIcon() || icon->getSelectedIcon());

    const auto wakeup = QVModelComponentWakeup::create();
    EXPECT_EQ(wakeup->getWakeUp(), "");
    EXPECT_EQ(wakeup->getSleep(), "");
    EXPECT_EQ(wakeup->getWakeupDistance() + wakeup->getSleepDistance(), 0);
}

// The icon part needs three separate animations: with a shared one, a getter that read its
// neighbour's attribute would still pass. Pointers are compared, so a getter has to give back the
// linked model itself, not a copy.
TEST_F(QVModelComponentTest, LinkGettersAnswerTheModelOfTheirOwnAttribute) {
    const auto icon = QVModelComponentCharacterIcon::create();
    const auto regular = QVModelAnimation::create();
    const auto locked = QVModelAnimation::create();
    const auto selected = QVModelAnimation::create();
    icon->attribute<QVAttributeAnimation>("Regular Icon")->setValue(regular);
    icon->attribute<QVAttributeAnimation>("Locked Icon")->setValue(locked);
    icon->attribute<QVAttributeAnimation>("Selected Icon")->setValue(selected);
    EXPECT_EQ(icon->getRegularIcon(), regular);
    EXPECT_EQ(icon->getLockedIcon(), locked);
    EXPECT_EQ(icon->getSelectedIcon(), selected);

    const auto health = QVModelComponentHealth::create();
    const auto animation = QVModelAnimation::create();
    const auto sound = QVModelSound::create();
    health->attribute<QVAttributeAnimation>("Taking Damage Anim.")->setValue(animation);
    health->attribute<QVAttributeSound>("Taking Damage Sound")->setValue(sound);
    EXPECT_EQ(health->getTakingDamageAnimation(), animation);
    EXPECT_EQ(health->getTakingDamageSound(), sound);
}

TEST_F(QVModelComponentTest, CharacterGameplaySettingsStartForcedWithTheWorldsUsualValues) {
    const auto settings = QVModelComponentCharacterGameplaySettings::create();
    EXPECT_TRUE(settings->isForcedMovement());
    EXPECT_FALSE(settings->isJumpFromGround() || settings->isDirectMovement() || settings->isFixedRotation() ||
                 settings->isImageDirection());
    EXPECT_EQ(settings->getMaxSpeed(), CCPoint(27, 0));
    EXPECT_EQ(settings->getBounceForce(), CCPoint(0, 50));
    EXPECT_EQ(settings->getJumpForce(), CCPoint(0, 0));
    EXPECT_EQ(settings->getAirDrag(), CCPoint(1, 1));
    EXPECT_EQ(settings->getRotationDrag(), 1);
    EXPECT_EQ(settings->getJumpTimeout(), 0.25f);
    // Plain equality works only while the getter gives back the very float 0.01f, with no
    // arithmetic on the way.
    EXPECT_EQ(settings->getGroundThreshold(), 0.01f);
    EXPECT_EQ(settings->getJumpCounter() + settings->getLeftLeanForce() + settings->getRightLeanForce() +
                  settings->getPlatformFriction(),
              0);
}

// The attributes hold floats while these getters give whole numbers. Converting a float outside
// the range of int is undefined in C++, so such values must be dealt with before the cast.
// Rounding would turn 2.9 into 3 and flooring would turn -3.7 into -4; the table asks for 2 and
// -3. 1e20 and minus infinity end at the limits of int, and NaN, which compares false with both
// limits, becomes 0.
TEST_F(QVModelComponentTest, WholeNumbersTruncateTowardZeroAndSaturate) {
    struct Case {
        float value;
        int whole;
    };
    const Case cases[] = {
        {2.9f, 2},
        {-0.5f, 0},
        {-3.7f, -3},
        {1e20f, std::numeric_limits<int>::max()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        const auto health = QVModelComponentHealth::create();
        health->attribute<QVAttributeFloat>("Health")->setValue(c.value, true);
        health->attribute<QVAttributeFloat>("Lives")->setValue(c.value, true);
        const auto damage = QVModelComponentDamage::create();
        damage->attribute<QVAttributeFloat>("Damage")->setValue(c.value, true);
        EXPECT_EQ(health->getHealth(), c.whole) << c.value;
        EXPECT_EQ(health->getLives(), c.whole) << c.value;
        EXPECT_EQ(damage->getDamage(), c.whole) << c.value;
    }
}

TEST_F(QVModelComponentTest, SettersNotifyOnlyWhenTheValueChanges) {
    // Declared before the components, so it is destroyed after the local pointers to them, which
    // matters because they are given its bare address.
    RecordingListener listener;
    const auto damage = QVModelComponentDamage::create();
    damage->addListener(&listener);
    // A new Damage is 1, so 3 is a real change and gives the first notice; the same 3 below adds
    // none.
    damage->setDamage(3);
    EXPECT_EQ(damage->attribute<QVAttributeFloat>("Damage")->value(), 3.0f);
    damage->setDamage(3);
    EXPECT_THAT(listener.notices, SizeIs(1));

    const auto spawner = QVModelComponentSpawner::create();
    spawner->addListener(&listener);
    // A new spawner already has rate 1, so this call gives no notice. The 4 and the first action
    // text give one each, the repeated text none; with the one left from damage that makes 3.
    spawner->setSpawnRate(1);
    spawner->setSpawnRate(4);
    spawner->setSpawnAction("kShootingSpawning");
    spawner->setSpawnAction("kShootingSpawning");
    EXPECT_THAT(listener.notices, SizeIs(3));
    EXPECT_EQ(spawner->getSpawnAction(), "kShootingSpawning");
}

// The getter shifts the rate by a random part of the variable value. A draw from 0 to 32767 is
// mapped to the range -1 to 1 and multiplied by the variable value: with rate 2 and variable value
// 0.5, draw 0 gives 1.5 and draw 32767 gives 2.5. Before a variable value is set, the rate comes
// back exactly.
TEST_F(QVModelComponentTest, TheSpawnRateIsSpreadByItsVariableValueAtEachCall) {
    const auto spawner = QVModelComponentSpawner::create();
    EXPECT_EQ(spawner->getSpawnRate(), 1);
    auto* rate = spawner->attribute<QVAttributeFloat>("Spawn Rate");
    rate->setValue(2);
    EXPECT_EQ(spawner->getSpawnRate(), 2);

    rate->setVariableValue(0.5f);
    // Seeding, drawing once and seeding again with the same number tells the test which draw the
    // getter will use. Nothing may take a random number between the second seeding and the call.
    cocos2d::seedRandom15(11);
    const int draw = cocos2d::random15();
    cocos2d::seedRandom15(11);
    EXPECT_FLOAT_EQ(spawner->getSpawnRate(), 2 + (static_cast<float>(draw) / 32767 * 2 - 1) * 0.5f);
    // There is no new seed here, so the calls run on through the sequence. Both bounds are allowed
    // because the extreme draws reach them.
    for (int i = 0; i < 100; ++i) {
        const float value = spawner->getSpawnRate();
        EXPECT_GE(value, 1.5f);
        EXPECT_LE(value, 2.5f);
    }
}

TEST_F(QVModelComponentTest, ClonesCopyTheValuesAndReadTheirOwnAttributes) {
    const auto source = QVModelComponentCharacterGameplaySettings::create();
    // Both values differ from the defaults, (27, 0) and true, so a clone that merely started
    // afresh would be caught.
    source->attribute<QVAttributePoint>("Max Speed")->setValue(CCPoint(5, 6));
    source->attribute<QVAttributeBool>("Forced Movement")->setValue(false);
    const auto copy = castModel<QVModelComponentCharacterGameplaySettings>(source->clone(false, false));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->id(), source->id());
    EXPECT_EQ(copy->getMaxSpeed(), CCPoint(5, 6));
    EXPECT_FALSE(copy->isForcedMovement());

    // Changes on both sides show that nothing is shared: the copy's 9 leaves the source at 1, and
    // the source's (0, 0) leaves the copy at (5, 6). If a clone took over pointers to the source's
    // attributes, its getters would read the source and fail here.
    copy->attribute<QVAttributeFloat>("Rotation Drag")->setValue(9);
    source->attribute<QVAttributePoint>("Max Speed")->setValue(CCPoint(0, 0));
    EXPECT_EQ(copy->getRotationDrag(), 9);
    EXPECT_EQ(source->getRotationDrag(), 1);
    EXPECT_EQ(copy->getMaxSpeed(), CCPoint(5, 6));

    const auto spawner = QVModelComponentSpawner::create();
    spawner->setSpawnAction("kPermanentSpawning");
    const auto spawnerCopy = castModel<QVModelComponentSpawner>(spawner->clone(false, false));
    ASSERT_TRUE(spawnerCopy);
    EXPECT_EQ(spawnerCopy->getSpawnAction(), "kPermanentSpawning");
    EXPECT_EQ(spawnerCopy->attribute("Spawn Rate")->flags(), 1u);
}

}  // namespace
