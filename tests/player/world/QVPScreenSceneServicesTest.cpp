/*
 * Runs two services of the world scene in a real world that stands still and has no interface: the
 * kill of all enemies and the adoption of a spawned object. Units are described as models first,
 * the harness then enters the world, and the tests look up or create the runtime objects belonging
 * to those models. The kill is checked through object states straight after the call, before a
 * frame can remove anything. The spawn is checked through parent, depth, transform and physics
 * body.
 */
#include "player/world/QVPScreenScene.h"

#include "model/QVAttributeAnimation.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPRuntimeObjectFactory.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

using namespace cocos2d;

namespace {

// A still world with a long platform and units placed by each test, no character.
class QVPScreenSceneServicesTest : public ModelTest {
protected:
    QVPScreenSceneServicesTest() {
        harness.setGameSpeed(0);
        harness.addPlatform(start, CCPoint(1000, 100), CCSize(2000, 40));
    }

    // A sensor unit of that object and destroy type, out of everyone's way.
    std::shared_ptr<QVModelObjectAssetUnit> addUnit(const CCPoint& position, const std::string& objectType,
                                                    const std::string& destroyType) {
        // A platform already comes with an asset and a size, so only the three type attributes are
        // overwritten to turn it into the wanted unit.
        const auto unit = harness.addPlatform(start, position, CCSize(20, 20));
        unit->attribute<QVAttributeStringList>("Object Type")->setValue(objectType);
        unit->attribute<QVAttributeStringList>("Destroy Type")->setValue(destroyType);
        unit->attribute<QVAttributeStringList>("Collision Type")->setValue("kNoCollision");
        return unit;
    }

    // Compares by order, so a state numbered after dying counts as well.
    static bool isDying(const QVPObject* object) { return object->getState() >= QVPObject::kStateDying; }

    // Must stay declared before start, whose initializer already calls addSection on it; members
    // are built in declaration order.
    WorldHarness harness{false};
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
};

TEST_F(QVPScreenSceneServicesTest, KillingAllEnemiesTakesOnlyVisibleActivatedEnemiesThatDieByCollision) {
    // Apart from its place, each later row changes one property of the first: the object type, the
    // destroy type, or a position far to the right. A wrong result therefore points to the
    // condition that failed.
    const struct {
        const char* what;
        const char* objectType;
        const char* destroyType;
        CCPoint position;
        bool dies;
    } rows[] = {
        {"an enemy", "kEnemyObjectType", "kDestroyCollision", CCPoint(400, 300), true},
        {"a platform", "kPlatformObjectType", "kDestroyCollision", CCPoint(450, 300), false},
        {"an enemy killed by enemies", "kEnemyObjectType", "kDestroyEnemyCollision", CCPoint(500, 300), false},
        {"an enemy never destroyed", "kEnemyObjectType", "kDestroyNo", CCPoint(550, 300), false},
        {"an enemy out of view", "kEnemyObjectType", "kDestroyCollision", CCPoint(1800, 300), false},
    };
    // Filled in row order, because the check below pairs units[i] with rows[i].
    std::vector<std::shared_ptr<QVModelObjectAssetUnit>> units;
    for (const auto& row : rows) units.push_back(addUnit(row.position, row.objectType, row.destroyType));
    // An enemy inside another unit's idle animation is found too.
    const auto holder = addUnit(CCPoint(600, 300), "kDecorationObjectType", "kDestroyNo");
    // This model is never placed in the section; it exists only as an image of the holder's idle
    // animation, so its runtime object has to be fetched through that animation further down.
    const auto inner = QVModelObjectAssetUnit::create();
    inner->setAsset(units[0]->getAsset());
    inner->attribute<QVAttributeStringList>("Object Type")->setValue("kEnemyObjectType");
    inner->attribute<QVAttributeStringList>("Destroy Type")->setValue("kDestroyCollision");
    const auto holding = QVModelAnimation::create();
    holding->addChild(inner);
    // The cast is unchecked and relies on addPlatform giving its units an obstacle asset. The
    // animation has to be in place before the world is entered, since the holder's runtime object
    // is asked for its first image later.
    std::static_pointer_cast<QVModelAssetObstacle>(holder->getAsset())
        ->attribute<QVAttributeAnimation>("Idle Animation")
        ->setValue(holding, true);
    ASSERT_TRUE(harness.enter());
    harness.tick(2);
    auto* holderUnit = dynamic_cast<QVPObjectAssetUnit*>(harness.objectFor(holder));
    ASSERT_NE(holderUnit, nullptr);
    auto* innerUnit = dynamic_cast<QVPObject*>(holderUnit->getIdleAnimation()->getImageAt(0));
    ASSERT_NE(innerUnit, nullptr);
    // Activated by hand, because the kill passes over enemies that are not active.
    innerUnit->activate();

    harness.world()->killAllEnemies();
    for (std::size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        // The object must still exist here: the kill only changes its state, and removal is left
        // to later frames. Ticking before this loop would make the lookup of the first row return
        // null.
        const QVPObject* unit = harness.objectFor(units[i]);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(isDying(unit), rows[i].dies);
    }
    EXPECT_TRUE(isDying(innerUnit));
    // The holder is a decoration that is never destroyed, so the search has to go into its
    // animation without taking the holder itself.
    EXPECT_FALSE(isDying(holderUnit));
    harness.tick(2);
    EXPECT_EQ(harness.objectFor(units[0]), nullptr) << "without a defeated animation it goes";
}

// The group sits at (500, 300), turned by 90 degrees and scaled by 2, with the spawner at (10, 0)
// inside it. Scaling gives (20, 0), the clockwise turn gives (0, -20), and so the copy belongs at
// (500, 280) in the layer.
TEST_F(QVPScreenSceneServicesTest, ASpawnedObjectTakesItsSpawnersPlacementAndItsParentsDepth) {
    const auto model = addUnit(CCPoint(0, 0), "kEnemyObjectType", "kDestroyCollision");
    ASSERT_TRUE(harness.enter());
    QVPScreenScene* scene = harness.world();
    QVPGameFieldCamera* layer = harness.camera();
    // Shifts the layer so that layer and screen coordinates differ. The copy is expected at x 500;
    // taking the screen position by mistake would give 400.
    layer->setPosition(CCPoint(-100, 0));
    QVPObject* group = createRuntimeObject(model, nullptr);
    group->setPosition(CCPoint(500, 300));
    group->setRotation(90);
    group->setScale(2);
    layer->addChild(group, 5);
    QVPObject* spawner = createRuntimeObject(model, nullptr);
    spawner->setPosition(CCPoint(10, 0));
    group->addChild(spawner);

    QVPObject* copy = createRuntimeObject(model, nullptr);
    // A depth of its own shows that the depths are added: 3 here plus the group's 5 gives 8.
    copy->setZOrder(3);
    scene->addSpawnedObject(copy, spawner);
    EXPECT_EQ(copy->getParent(), layer);
    EXPECT_EQ(copy->getZOrder(), 8) << "its own plus its spawner's parent's";
    EXPECT_NEAR(copy->getPositionX(), 500, 0.01f);
    EXPECT_NEAR(copy->getPositionY(), 280, 0.01f) << "a quarter turn clockwise, twice as far";
    EXPECT_NEAR(copy->getRotation(), 90, 0.01f);
    EXPECT_NEAR(copy->getScaleX(), 2, 0.01f);
    EXPECT_NEAR(copy->getScaleY(), 2, 0.01f);
    ASSERT_NE(copy->getBody(), nullptr);
    // The body has to follow the new placement too, in Box2D units of 0.05 per point: 280 points
    // become 14.
    EXPECT_NEAR(copy->getBody()->GetPosition().y, 280 * 0.05f, 0.001f);
    EXPECT_EQ(copy->getWorldLayer(), layer);

    QVPObject* loose = createRuntimeObject(model, nullptr);
    // Without a spawner there is no parent to take a depth from, and the object lands at 1000 in
    // the same layer.
    scene->addSpawnedObject(loose, nullptr);
    EXPECT_EQ(loose->getZOrder(), 1000);
    EXPECT_EQ(loose->getParent(), layer);
    // A null object leaves nothing to compare; the call just has to return.
    scene->addSpawnedObject(nullptr, spawner);
}

} // namespace
