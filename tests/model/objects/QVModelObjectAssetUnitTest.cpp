/*
 * Exercises placed units and placed characters through their attributes, child components and
 * assigned asset. Choosing an object type writes one attribute, and the tests read the result back
 * from the others it fills in. Wake-up and spawner values come from child components, with fixed
 * answers while the child is absent. The sound, animation and shadow getters read the assigned
 * asset, provided it is of the kind they expect. The fixture's controller records the notices and
 * knows which models exist.
 */
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"

#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include "CCDictionary.h"
#include "CCPoolManager.h"
#include "CCRandom.h"

#include <gmock/gmock.h>

using cocos2d::CCPoint;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

using QVModelObjectAssetUnitTest = ModelTest;

// A wake-up component of a class of its own.
class TestWakeupKind : public QVModelClass<TestWakeupKind, QVModelComponentWakeup> {
public:
    static constexpr const char* kClassName = "TestWakeupKind";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};

// Sets the type with the one-argument setValue, which is the form that makes the unit fill in its
// other settings. The loading test passes a second argument of true instead, and there no settings
// are filled in.
void chooseObjectType(QVModelObjectAssetUnit& unit, const std::string& type) {
    unit.attribute<QVAttributeStringList>("Object Type")->setValue(type);
}

TEST_F(QVModelObjectAssetUnitTest, ANewUnitHasItsTypeAttributesAheadOfTheNameAndNoSettings) {
    const auto unit = QVModelObjectAssetUnit::create();
    EXPECT_EQ(unit->className(), "QVModelObjectAssetUnit");
    EXPECT_EQ(unit->name(), "");
    // ElementsAre compares the whole list in order, so adding, removing or moving an attribute
    // breaks this test. The two type lists have to stay ahead of Name.
    EXPECT_THAT(attributeLine(*unit),
                ElementsAre("QVAttributeStringList Object Type", "QVAttributeStringList Movement Type",
                            "QVAttributeString Name", "QVAttributePoint Position", "QVAttributeFloat Rotation",
                            "QVAttributePoint Scale", "QVAttributeFloat Opacity", "QVAttributeInt Z Depth",
                            "QVAttributeBool Hidden", "QVAttributeAsset Asset", "QVAttributePoint Linear Velocity",
                            "QVAttributeFloat Angular Velocity", "QVAttributeStringList Collision Type",
                            "QVAttributeStringList Destroy Type"));
    // The two velocities carry flag 1 while Destroy Type carries none, so a change to how the
    // attributes are declared shows up here.
    EXPECT_EQ(unit->attribute("Linear Velocity")->flags(), 1u);
    EXPECT_EQ(unit->attribute("Angular Velocity")->flags(), 1u);
    EXPECT_EQ(unit->attribute("Destroy Type")->flags(), 0u);
    EXPECT_EQ(unit->getObjectType(), "");
    EXPECT_EQ(unit->getMovementType(), "");
    EXPECT_EQ(unit->getLinearVelocity(), CCPoint(0, 0));
    EXPECT_EQ(unit->getAngularVelocity(), 0.0f);

    // A copy has to declare the same attributes in the same order as its source.
    const auto copy = QVModelObjectAssetUnit::createCopy(*unit);
    EXPECT_EQ(attributeLine(*copy), attributeLine(*unit));
}

TEST_F(QVModelObjectAssetUnitTest, ChoosingAnObjectTypeFillsInItsSettings) {
    struct Case {
        const char* type;
        const char* collision;
        const char* destroy;
        const char* movement;
        CCPoint velocity;
    };
    // Every row starts from the text "kOld" and the velocity (3, 4). A row that expects (3, 4)
    // therefore says that the type leaves the velocity alone, and the last row says that an
    // unrecognized type changes nothing at all.
    const Case cases[] = {
        {"kDecorationObjectType", "kNoCollision", "kDestroyNo", "kMovementLinear", {3, 4}},
        {"kPlatformObjectType", "kCharacterCollision", "kDestroyNo", "kMovementLinear", {3, 4}},
        {"kPhysicsObjectType", "kCharacterCollision", "kDestroyNo", "kMovementPhysics", {3, 4}},
        {"kEnemyObjectType", "kCharacterCollision", "kDestroyCollision", "kMovementLinear", {3, 4}},
        {"kBulletObjectType", "kNoCollision", "kDestroyCollision", "kMovementLinear", {-20, 0}},
        {"kBulletCharacterObjectType", "kNoCollision", "kDestroyEnemyCollision", "kMovementLinear", {20, 0}},
        {"kWheelObjectType", "kCharacterCollision", "kDestroyNo", "kMovementPhysics", {3, 4}},
        {"kUnknownObjectType", "kOld", "kOld", "kOld", {3, 4}},
    };
    for (const Case& c : cases) {
        const auto unit = QVModelObjectAssetUnit::create();
        // The old values go in before the type is chosen. Set afterwards, they would overwrite
        // what the type filled in.
        unit->setCollisionType("kOld");
        unit->setDestroyType("kOld");
        unit->setMovementType("kOld");
        unit->setLinearVelocity(CCPoint(3, 4));
        unit->attribute<QVAttributeFloat>("Angular Velocity")->setValue(5);
        chooseObjectType(*unit, c.type);
        EXPECT_EQ(unit->getCollisionType(), c.collision) << c.type;
        EXPECT_EQ(unit->getDestroyType(), c.destroy) << c.type;
        EXPECT_EQ(unit->getMovementType(), c.movement) << c.type;
        EXPECT_EQ(unit->getLinearVelocity(), c.velocity) << c.type;
        // The angular velocity follows the linear one: the two bullet types replace (3, 4) and
        // also reset the 5 to 0, while the other types keep both. For kBulletObjectType the
        // velocity is (-20, 0), so 0 is expected; for kPlatformObjectType it is still (3, 4), so 5
        // is expected.
        EXPECT_EQ(unit->getAngularVelocity(), c.velocity == CCPoint(3, 4) ? 5.0f : 0.0f) << c.type;
    }
}

TEST_F(QVModelObjectAssetUnitTest, ALaterTypeChangesTheTextsButKeepsTheBulletVelocity) {
    const auto unit = QVModelObjectAssetUnit::create();
    // The unit has to be in the controller for its attribute changes to show up as notices under
    // the id 1.
    controller.addModel(unit, QVModelController::kAppend);
    chooseObjectType(*unit, "kBulletObjectType");
    // Drops the notices of the first choice, so that the list below holds those of the second
    // choice alone.
    controller.notices.clear();
    chooseObjectType(*unit, "kPlatformObjectType");
    // The platform type sets no velocity of its own, so the value left by the bullet type stays.
    EXPECT_EQ(unit->getLinearVelocity(), CCPoint(-20, 0));
    EXPECT_EQ(unit->getCollisionType(), "kCharacterCollision");
    EXPECT_EQ(unit->getDestroyType(), "kDestroyNo");
    // Movement Type is missing from the list because both types use kMovementLinear, so its text
    // does not change. The notice for Object Type comes before those for the settings that follow
    // from it.
    EXPECT_THAT(controller.notices,
                ElementsAre("attributeChanged 1.Object Type 0", "attributeChanged 1.Collision Type 0",
                            "attributeChanged 1.Destroy Type 0"));
    // The settings depend on the object type and not on each other: changing the collision text by
    // hand leaves the destroy text as it was.
    unit->setCollisionType("kNoCollision");
    EXPECT_EQ(unit->getDestroyType(), "kDestroyNo");
}

TEST_F(QVModelObjectAssetUnitTest, ALoadedUnitKeepsTheStoredTextsOfItsType) {
    const auto source = QVModelObjectAssetUnit::create();
    // With true as the second argument the type is stored without filling in its settings.
    // Otherwise the source would hold the bullet velocity (-20, 0), and the zero velocity expected
    // after loading would fail.
    source->attribute<QVAttributeStringList>("Object Type")->setValue("kBulletObjectType", true);
    // This differs on purpose from the kDestroyCollision that a bullet gets by choice, so the test
    // can tell a restored text from a freshly filled-in one.
    source->attribute<QVAttributeStringList>("Destroy Type")->setValue("kDestroyNo", true);
    const auto loaded = QVModelObjectAssetUnit::create();
    loaded->loadFromDictionary(source->saveToDictionary());
    EXPECT_EQ(loaded->getObjectType(), "kBulletObjectType");
    EXPECT_EQ(loaded->getDestroyType(), "kDestroyNo");
    // Loading the bullet type must not act like choosing it, so the velocity stays at the stored
    // zero.
    EXPECT_EQ(loaded->getLinearVelocity(), CCPoint(0, 0));
    // Empties the autorelease pools, since no main loop runs here to do it. It has to stay last,
    // after the saved dictionary has been read.
    cocos2d::CCPoolManager::sharedPoolManager()->finalize();
}

TEST_F(QVModelObjectAssetUnitTest, WithoutComponentsTheUnitAnswersFixedValues) {
    const auto unit = QVModelObjectAssetUnit::create();
    EXPECT_EQ(unit->getWakeUp(), "kNoWakeup");
    EXPECT_EQ(unit->getSleep(), "kNoSleep");
    EXPECT_EQ(unit->getWakeupDistance(), 0.0f);
    EXPECT_EQ(unit->getSleepDistance(), 0.0f);
    EXPECT_EQ(unit->getSpawnAction(), "");
    EXPECT_FALSE(unit->hasSpawner());
    EXPECT_EQ(unit->getSpawnRate(), 1.0f);
    // Without a spawner child the setters have nowhere to store a value. They must not create the
    // child on their own, so the children stay empty and the action still reads as an empty text.
    unit->setSpawnRate(4);
    unit->setSpawnAction("kShootingSpawning");
    EXPECT_THAT(unit->children(), IsEmpty());
    EXPECT_EQ(unit->getSpawnAction(), "");
}

TEST_F(QVModelObjectAssetUnitTest, TheComponentsAreTheChildrenOfExactlyTheirClasses) {
    const auto unit = QVModelObjectAssetUnit::create();
    // TestWakeupKind derives from QVModelComponentWakeup, yet the unit must not take it for its
    // wake-up component. A lookup that accepted derived classes would fail here.
    const auto kind = TestWakeupKind::create();
    unit->addChild(kind);
    EXPECT_EQ(unit->getWakeUp(), "kNoWakeup");

    const auto wakeup = QVModelComponentWakeup::create();
    wakeup->attribute<QVAttributeStringList>("Wake Up")->setValue("kTimeBasedWakeup");
    wakeup->attribute<QVAttributeFloat>("Sleep Distance")->setValue(40);
    unit->addChild(wakeup);
    EXPECT_EQ(unit->getWakeUp(), "kTimeBasedWakeup");
    EXPECT_EQ(unit->getSleepDistance(), 40.0f);
    // components() is wider than the wake-up lookup: it lists the derived kind too, in the order
    // in which the children were added.
    EXPECT_THAT(unit->components(), ElementsAre(kind, wakeup));
    unit->removeChild(wakeup);
    EXPECT_EQ(unit->getWakeUp(), "kNoWakeup");

    // Puts the component back and adds a spawner, so that clearChildren is tested as a second way
    // of losing components besides removeChild. After either one the getters must fall back to the
    // fixed values and not answer from a child that is gone.
    unit->addChild(wakeup);
    unit->setSpawnerEnabled(true);
    unit->clearChildren();
    EXPECT_EQ(unit->getWakeUp(), "kNoWakeup");
    EXPECT_FALSE(unit->hasSpawner());
}

TEST_F(QVModelObjectAssetUnitTest, TheSpawnerIsMadeOnceStoredAndRemovedAgain) {
    const auto unit = QVModelObjectAssetUnit::create();
    unit->setSpawnerEnabled(true);
    // Enabling twice must leave one spawner, which the size check below confirms.
    unit->setSpawnerEnabled(true);
    ASSERT_THAT(unit->children(), SizeIs(1));
    const auto spawner = castModel<QVModelComponentSpawner>(unit->children().front());
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->name(), "Spawner");
    // The spawner is known to the controller even though this test never adds the unit itself.
    EXPECT_TRUE(controller.hasModel(spawner));
    EXPECT_TRUE(unit->hasSpawner());

    unit->setSpawnAction("kPermanentSpawning");
    unit->setSpawnRate(2.5f);
    EXPECT_EQ(unit->getSpawnAction(), "kPermanentSpawning");
    EXPECT_EQ(unit->getSpawnRate(), 2.5f);

    unit->setSpawnerEnabled(false);
    EXPECT_FALSE(unit->hasSpawner());
    EXPECT_THAT(unit->children(), IsEmpty());
    // Disabling again finds no spawner to remove and must simply return.
    unit->setSpawnerEnabled(false);
}

TEST_F(QVModelObjectAssetUnitTest, TheSpawnRateIsSpreadByOneDrawOfTheGenerator) {
    const auto unit = QVModelObjectAssetUnit::create();
    unit->setSpawnerEnabled(true);
    unit->setSpawnRate(2);
    auto* rate = castModel<QVModelComponentSpawner>(unit->children().front())->attribute<QVAttributeFloat>("Spawn Rate");
    // The variable value is the half-width of the spread: with a rate of 2 and a variation of 0.5
    // the result lies between 1.5 and 2.5.
    rate->setVariableValue(0.5f);
    // The first seeding lets the test read the draw in advance. The second one rewinds the
    // generator, so getSpawnRate receives the same number; a draw made in between would break the
    // comparison.
    cocos2d::seedRandom15(3);
    const float r = static_cast<float>(cocos2d::random15());
    cocos2d::seedRandom15(3);
    // Maps the draw from 0..32767 to -1..1 before scaling it. A draw of 0 gives 2 - 0.5 = 1.5, and
    // 32767 gives 2 + 0.5 = 2.5.
    EXPECT_FLOAT_EQ(unit->getSpawnRate(), 2 + 0.5f * (2 * r / 32767 - 1));
}

TEST_F(QVModelObjectAssetUnitTest, AClonedUnitHasItsOwnComponents) {
    const auto unit = QVModelObjectAssetUnit::create();
    controller.addModel(unit, QVModelController::kAppend);
    unit->setSpawnerEnabled(true);
    unit->setSpawnAction("kJumpingSpawning");
    const auto copy = castModel<QVModelObjectAssetUnit>(unit->clone(true, true));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->hasSpawner());
    EXPECT_EQ(copy->getSpawnAction(), "kJumpingSpawning");
    // Writing to the copy and reading the original shows that the two do not share a spawner. The
    // comparison of the child pointers below confirms it.
    copy->setSpawnAction("kShootingSpawning");
    EXPECT_EQ(unit->getSpawnAction(), "kJumpingSpawning");
    EXPECT_NE(copy->children().front(), unit->children().front());
}

TEST_F(QVModelObjectAssetUnitTest, TheObstacleGettersReadOnlyAnObstacleAsset) {
    const auto unit = QVModelObjectAssetUnit::create();
    const auto obstacle = QVModelAssetObstacle::create();
    const auto sound = QVModelSound::create();
    const auto animation = QVModelAnimation::create();
    obstacle->attribute<QVAttributeSound>("WakeUp Sound")->setValue(sound);
    obstacle->attribute<QVAttributeSound>("Idle Sound")->setValue(sound);
    obstacle->attribute<QVAttributeAnimation>("Defeated Animation")->setValue(animation);
    unit->setAsset(obstacle);
    EXPECT_EQ(unit->getAssetObstacle(), obstacle);
    EXPECT_EQ(unit->getWakeUpSound(), sound);
    EXPECT_EQ(unit->getIdleSound(), sound);
    EXPECT_EQ(unit->getDefeatedAnimation(), animation);
    // The asset is an obstacle, but no death sound was set on it, so the getter answers null.
    EXPECT_FALSE(unit->getDeathSound());

    // The unit still has an asset, just not an obstacle, so each of these getters has to check the
    // kind and answer null.
    unit->setAsset(QVModelAssetCharacter::create());
    EXPECT_FALSE(unit->getAssetObstacle());
    EXPECT_FALSE(unit->getWakeUpSound());
    EXPECT_FALSE(unit->getIdleSound());
    EXPECT_FALSE(unit->getDefeatedAnimation());
}

TEST_F(QVModelObjectAssetUnitTest, APlacedCharacterReadsOnlyACharacterAsset) {
    const auto character = QVModelObjectAssetCharacter::create();
    EXPECT_EQ(character->className(), "QVModelObjectAssetCharacter");
    const auto asset = QVModelAssetCharacter::create();
    asset->attribute<QVAttributeBool>("Cast Shadow")->setValue(false);
    asset->attribute<QVAttributeBool>("Auto Tilt")->setValue(true);
    asset->attribute<QVAttributeFloat>("Fall Attribute")->setValue(0.5f);
    const auto jump = QVModelSound::create();
    asset->attribute<QVAttributeSound>("Jump Sound")->setValue(jump);
    character->setAsset(asset);
    EXPECT_EQ(character->getAssetCharacter(), asset);
    EXPECT_FALSE(character->isCastShadow());
    EXPECT_TRUE(character->isAutoTilt());
    EXPECT_EQ(character->getFallAttribute(), 0.5f);
    EXPECT_EQ(character->getJumpSound(), jump);

    character->setAsset(QVModelAssetObstacle::create());
    EXPECT_FALSE(character->getAssetCharacter());
    // The expected fallbacks are read from a newly made asset instead of being written out, so
    // this test keeps holding when those defaults change.
    const auto fresh = QVModelAssetCharacter::create();
    EXPECT_EQ(character->isCastShadow(), fresh->isCastShadow());
    EXPECT_EQ(character->isAutoTilt(), fresh->isAutoTilt());
    EXPECT_EQ(character->getFallAttribute(), fresh->getFallAttribute());
    EXPECT_FALSE(character->getJumpSound());
    EXPECT_FALSE(character->getDefaultAnimation());
}

TEST_F(QVModelObjectAssetUnitTest, APlacedCharactersGameplaySettingsAreItsFirstSuchChild) {
    const auto character = QVModelObjectAssetCharacter::create();
    EXPECT_FALSE(character->getGameplaySettings());
    const auto first = QVModelComponentCharacterGameplaySettings::create();
    const auto second = QVModelComponentCharacterGameplaySettings::create();
    // A child of another class goes in first, so the lookup has to go by class and not by
    // position. Of the two matching children, the one added earlier wins.
    character->addChild(QVModelComponentWakeup::create());
    character->addChild(first);
    character->addChild(second);
    EXPECT_EQ(character->getGameplaySettings(), first);
}

} // namespace
