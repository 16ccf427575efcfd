/*
 * Packs a small linked world into a test game package, loads it and checks that the links and
 * values survive. The package is built once per test while the fixture is constructed, and only
 * the ids of its models are kept for later. After a load, the models are fetched from the
 * controller by those ids and compared with each other. One check function serves both ways of
 * loading, from a folder and from a package, so the two have to give the same world.
 */
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectGroup.h"
#include "model/objects/QVModelObjectInstance.h"

#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using ::testing::ElementsAre;

namespace {

// A world's objects and assets, one model of each class, in a game package:
// a unit showing an obstacle with a box, a placed character in a group, a
// placed powerup, an instance of the unit and a linker of unit and character.
class QVModelObjectPackageTest : public PackageTest {
protected:
    // makeGame() runs while the members are being initialised and writes to ids, so ids has to be
    // declared before game.
    QVModelObjectPackageTest() : game(makeGame()) {}

    QVTestGamePackage makeGame() {
        // The controller is emptied before the world is built, so that no model from earlier
        // set-up gets mixed in with it.
        controller.reset();
        QVTestGamePackage package("7");
        auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue("7", true);
        settings->attribute<QVAttributeUInt>("Last ID")->setValue(100, true);
        const auto hero = QVModelAssetCharacter::create();
        const auto coin = QVModelAssetPowerup::create();
        coin->attribute<QVAttributeFloat>("Reward Coins")->setValue(5);
        const auto rock = QVModelAssetObstacle::create();
        rock->setCollisionShapeBox(CCSize(20, 10), CCPoint(0, 0));
        const auto unit = QVModelObjectAssetUnit::create();
        unit->attribute<QVAttributeStringList>("Object Type")->setValue("kBulletObjectType", true);
        unit->setDestroyType("kDestroyNo");
        unit->setAsset(rock);
        const auto character = QVModelObjectAssetCharacter::create();
        character->setAsset(hero);
        const auto powerup = QVModelObjectAssetPowerup::create();
        powerup->setAsset(coin);
        const auto group = QVModelObjectGroup::create();
        group->addChild(character, true);
        // This second child is a plain object. It lets the check after loading tell the number of
        // children, two, from the number of characters, one.
        group->addChild(QVModelObject::create(), true);
        const auto instance = QVModelObjectInstance::create();
        instance->attribute<QVAttributeObjectAsset>("Reference")->setValue(unit);
        const auto linker = QVModelLinker::create();
        linker->setObjects(unit, character, true);
        // These two are linked to nothing; they are packed so that their classes are loaded as
        // well.
        const auto plainAsset = QVModelAsset::create();
        const auto plainObjectAsset = QVModelObjectAsset::create();
        package.addPacks("QVModelGeneralSettings.0", {settings})
            .addPacks("QVModelPolygon.0", {rock->getCollisionShape()})
            .addPacks("QVModelAsset.0", {plainAsset})
            .addPacks("QVModelAssetCharacter.0", {hero})
            .addPacks("QVModelAssetPowerup.0", {coin})
            .addPacks("QVModelAssetObstacle.0", {rock})
            .addPacks("QVModelObjectAsset.0", {plainObjectAsset})
            .addPacks("QVModelObjectAssetUnit.0", {unit})
            .addPacks("QVModelObjectAssetCharacter.0", {character})
            .addPacks("QVModelObjectAssetPowerup.0", {powerup})
            .addPacks("QVModelObject.0", {group->children().back()})
            .addPacks("QVModelObjectGroup.0", {group})
            .addPacks("QVModelObjectInstance.0", {instance})
            .addPacks("QVModelLinker.0", {linker});
        // stored() picks models by their position in this list, from 0 for the hero to 10 for the
        // plain object asset. A new id belongs at the end, or the indices in
        // expectTheLoadedWorld() have to move with it.
        ids = {hero->id(),  coin->id(),     rock->id(),     unit->id(),     character->id(),
               powerup->id(), group->id(), instance->id(), linker->id(), plainAsset->id(),
               plainObjectAsset->id()};
        // The second reset empties the controller again, so that what the checks find there comes
        // from loading and not from the building above.
        controller.reset();
        return package;
    }

    template <class T>
    std::shared_ptr<T> stored(size_t index) const {
        // An index beyond the list throws from at() and does not read past the end.
        return controller.getModel<T>(ids.at(index));
    }

    // What the loaded world says of itself.
    void expectTheLoadedWorld() const {
        const auto hero = stored<QVModelAssetCharacter>(0);
        const auto coin = stored<QVModelAssetPowerup>(1);
        const auto rock = stored<QVModelAssetObstacle>(2);
        const auto unit = stored<QVModelObjectAssetUnit>(3);
        const auto character = stored<QVModelObjectAssetCharacter>(4);
        const auto powerup = stored<QVModelObjectAssetPowerup>(5);
        const auto group = stored<QVModelObjectGroup>(6);
        const auto instance = stored<QVModelObjectInstance>(7);
        const auto linker = stored<QVModelLinker>(8);
        // The pointers are dereferenced below, so a model that was not found must end the function
        // here. ASSERT returns from this function alone, which therefore has to be void.
        ASSERT_TRUE(hero && coin && rock && unit && character && powerup && group && instance && linker);
        EXPECT_TRUE(stored<QVModelAsset>(9));
        EXPECT_TRUE(stored<QVModelObjectAsset>(10));

        EXPECT_TRUE(hero->isCastShadow());
        EXPECT_EQ(coin->name(), "Powerup");
        EXPECT_TRUE(coin->attribute<QVAttributeFloat>("Ground Threshold")->isEmpty());
        // The 5 was set on the coin and is read through the placed powerup, so this also proves
        // that the link between them was restored.
        EXPECT_EQ(powerup->getRewardCoins(), 5);
        // The link checks compare pointers: the unit must refer to the same rock object that the
        // controller holds, not to an equal copy.
        EXPECT_EQ(unit->getAssetObstacle(), rock);
        EXPECT_EQ(unit->getObjectType(), "kBulletObjectType");
        EXPECT_EQ(unit->getDestroyType(), "kDestroyNo");
        EXPECT_EQ(unit->getLinearVelocity(), CCPoint(0, 0));
        EXPECT_TRUE(unit->hasValidCollisionShape());
        // The 20 by 10 box was packed as a polygon in a pack of its own, and it has to come back
        // to the rock with four corners.
        EXPECT_EQ(rock->getCollisionShape()->pointCount(), 4);
        EXPECT_EQ(character->getAssetCharacter(), hero);
        EXPECT_EQ(group->getCharacterCount(), 1u);
        EXPECT_EQ(group->children().front(), character);
        EXPECT_EQ(group->getSortOrder(), "");
        EXPECT_EQ(instance->getReference(), unit);
        // The torque was never set while building, so 200 is the linker's default and has to hold
        // after loading too.
        EXPECT_EQ(linker->getTorque(), 200.0f);
        // The search starts from the unit, so the linker must be found through its first object,
        // and the next line checks its second.
        EXPECT_THAT(collectModelLinkers(unit, false), ElementsAre(linker));
        EXPECT_EQ(linker->getObjectB(), character);
    }

    // Filled by makeGame() during construction, so this must stay above game: members are
    // initialised in the order of declaration, and the vector has to exist first.
    std::vector<uint32_t> ids;
    QVTestGamePackage game;
};

TEST_F(QVModelObjectPackageTest, TheWorldsObjectsAndAssetsLoadAlikeFromTheFolderAndThePackage) {
    // The checks are passed as a callback, to be run against what has been loaded. They must hold
    // for either source and so cannot depend on where the world came from.
    expectLoadsFromFolderAndPackage(game, [this] { expectTheLoadedWorld(); });
}

} // namespace
