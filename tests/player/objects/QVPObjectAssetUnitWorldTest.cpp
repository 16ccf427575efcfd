#include "player/objects/QVPObjectAssetUnit.h"

#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/QVPInputController.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPContactListener.h"
#include "player/world/QVPScreenScene.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Runs a call at the first begin of a contact, inside the step, on top of
// the world's own contact handling.
class CallingListener : public QVPContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        QVPContactListener::BeginContact(contact);
        if (onBegin) onBegin();
        onBegin = nullptr;
    }
    std::function<void()> onBegin;
};

// A running world with a spawner template on a long platform.
class QVPObjectAssetUnitWorldTest : public ModelTest {
protected:
    QVPObjectAssetUnitWorldTest() {
        harness.addPlatform(start, CCPoint(1000, 100), CCSize(2000, 40));
        spawnerModel = harness.addPlatform(start, CCPoint(400, 300), CCSize(40, 40));
        spawnerModel->setSpawnerEnabled(true);
        spawnerModel->setSpawnAction("kShootingSpawning");
        spawnerModel->setSpawnRate(0.25f);
    }

    QVPObjectAssetUnit* spawner() const { return dynamic_cast<QVPObjectAssetUnit*>(harness.objectFor(spawnerModel)); }

    // Declared first: the world keeps it until it goes.
    CallingListener listener;
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
    std::shared_ptr<QVModelObjectAssetUnit> spawnerModel;
};

TEST_F(QVPObjectAssetUnitWorldTest, ASpawnRefusedInsideTheStepFiresOnALaterFrame) {
    ASSERT_TRUE(harness.enter());
    QVPObjectAssetUnit* unit = spawner();
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->isSpawner());
    ASSERT_NE(unit->getBody(), nullptr);
    EXPECT_TRUE(unit->getBody()->GetFixtureList()->IsSensor());
    EXPECT_FALSE(unit->getIdleAnimation()->isVisible()) << "a template stays hidden";

    // A falling box reaches the template's sensor: the spawn asked for in
    // that contact is dropped.
    b2World& world = *harness.world()->getWorld();
    world.SetContactListener(&listener);
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(400 * 0.05f, 330 * 0.05f);
    b2Body* box = world.CreateBody(&definition);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    box->CreateFixture(&shape, 1);
    bool called = false;
    listener.onBegin = [&] {
        called = true;
        unit->spawn();
        EXPECT_EQ(unit->getShotTimer(), 0) << "refused inside the step";
    };
    harness.tick(30);
    EXPECT_TRUE(called);

    // Held shoot: a copy at once, then one every 0.25 s: four in a second.
    harness.press(QVPInputController::kShoot);
    EXPECT_TRUE(unit->isShootPressed());
    int fired = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const float before = unit->getShotTimer();
        harness.tick();
        if (unit->getShotTimer() > before) ++fired;
    }
    EXPECT_EQ(fired, 4);
    harness.release(QVPInputController::kShoot);
    EXPECT_FALSE(unit->isShootPressed());
    world.DestroyBody(box);
}

// With a spawn rate of 0 every call fires, up to the bound; the copies
// here never enter the world, so they go when the frame's pool drains.
TEST_F(QVPObjectAssetUnitWorldTest, ASpawnerKeepsAtMostItsBoundOfLiveCopies) {
    spawnerModel->setSpawnRate(0);
    ASSERT_TRUE(harness.enter());
    QVPObjectAssetUnit* unit = spawner();
    ASSERT_NE(unit, nullptr);
    testing::internal::CaptureStderr();
    for (std::size_t i = 0; i < QVPObjectAssetUnit::kMaxLiveCopies + 2; ++i) unit->spawn();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(unit->getLiveCopyCount(), QVPObjectAssetUnit::kMaxLiveCopies);
    const std::size_t first = log.find("live copies");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("live copies", first + 1), std::string::npos) << "logged once";
    const std::vector<QVPObject*> copies = harness.objectsOfType(QVPObject::kTypeUnit | QVPObject::kTypeSpawnedCopy);
    EXPECT_EQ(copies.size(), QVPObjectAssetUnit::kMaxLiveCopies) << "every copy placed in the world";
    for (QVPObject* copy : copies) copy->setState(QVPObject::kStateDestroyed);
    harness.tick();
    EXPECT_EQ(unit->getLiveCopyCount(), 0u);
    unit->spawn();
    EXPECT_EQ(unit->getLiveCopyCount(), 1u) << "fires again";

    // The spawner goes before its copy: the copy's end no longer reaches it.
    unit->retain();
    unit->removeFromParentAndCleanup(true);
    unit->release();
    harness.tick();
    EXPECT_EQ(spawner(), nullptr);
}

} // namespace
