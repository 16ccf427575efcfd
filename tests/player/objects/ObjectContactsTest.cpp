/*
 * Checks that what an object asks for while a Box2D contact begins, its removal or a new collision
 * shape, is carried out at a later update and not inside the step. The contact listener passes the
 * contact of a character and the platform under it to the platform, whose hook then makes the
 * request. Each test first steps the world and sees that nothing has changed yet, then updates the
 * holder or the platform and sees the change. Standard error is captured meanwhile and must not
 * contain the word "refused".
 */
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPContactListener.h"
#include "player/world/QVPPhysics.h"
#include "model/game/QVModelPolygon.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace cocos2d;

namespace {

// A platform that asks for something when a contact begins, as a
// contact's handler does: inside the step.
class AskingPlatform : public QVPObjectAssetUnit {
public:
    using QVPObjectAssetUnit::QVPObjectAssetUnit;
    void beginContact(QVPObject* other) override {
        QVPObjectAssetUnit::beginContact(other);
        ++begins;
        // Calling an empty std::function throws, so a platform without a hook only counts.
        if (onBegin) onBegin(*this);
    }
    void endContact(QVPObject* other) override {
        QVPObjectAssetUnit::endContact(other);
        ++ends;
        // A contact also ends when one of its bodies is destroyed, which here happens in an
        // update. The exact flags show that the other object can still be asked about itself at
        // that moment.
        EXPECT_EQ(other->getTypeFlags(), kTypeCharacter) << "the character is whole";
    }
    std::function<void(AskingPlatform&)> onBegin;
    int begins = 0;
    int ends = 0;
};

// A character standing on a platform, both children of one object node,
// in a world with the contact listener.
class ObjectContactsTest : public ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        // The base fixture's world has no gravity; this pull keeps the character pressed on the
        // platform.
        world.SetGravity(b2Vec2(0, -10));
        world.SetContactListener(&listener);
        holder = new QVPObject(QVModelObject::create());
        auto unitModel = QVModelObjectAssetUnit::create();
        unitModel->setAsset(obstacle(true)); // a 40 × 20 box: top at y 110
        unitModel->setCollisionType("kCharacterCollision");
        unitModel->attribute<QVAttributePoint>("Position")->setValue(CCPoint(100, 100), true);
        platform = new AskingPlatform(unitModel);
        // The platform starts with the reference of its creation, handed to the autorelease pool
        // here. The holder's reference is then the one that keeps it, so removal from the holder
        // can destroy it.
        platform->autorelease();
        holder->addChild(platform);
        platform->createPhysicsBody(world, false);

        auto asset = QVModelAssetCharacter::create();
        asset->setCollisionShapeBox(CCSize(20, 40), CCPoint(0, 0));
        auto characterModel = QVModelObjectAssetCharacter::create();
        characterModel->setAsset(asset);
        // The character is 40 high and centred at y 130, so its feet are at 130 - 20 = 110,
        // exactly the platform's top. The contact therefore begins in the first step.
        characterModel->attribute<QVAttributePoint>("Position")->setValue(CCPoint(100, 130), true);
        character = QVPObjectAssetCharacter::create(characterModel);
        holder->addChild(character);
        character->createPhysicsBody(world, false);
    }
    void TearDown() override {
        // The children go while the listener and the world still exist, as destroying a body can
        // still report the end of a contact. The input controller follows after the character.
        holder->removeAllChildrenWithCleanup(true);
        holder->release();
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    QVPContactListener listener;
    QVPObject* holder = nullptr;
    AskingPlatform* platform = nullptr;
    QVPObjectAssetCharacter* character = nullptr;
};

TEST_F(ObjectContactsTest, AnObjectAskingForItsRemovalInAContactGoesAfterTheStep) {
    platform->onBegin = [](AskingPlatform& self) { self.requestState(QVPObject::kStateDestroyed); };
    ASSERT_NE(platform->getBody(), nullptr);
    ASSERT_NE(character->getBody(), nullptr);
    testing::internal::CaptureStderr();
    stepWorld(world, 1.0f / 60, 6, 6);
    EXPECT_EQ(platform->begins, 1);
    // The request is only noted during the step: the state is unchanged and both bodies are still
    // in the world.
    EXPECT_EQ(platform->getState(), QVPObject::kStateIdle) << "asked for, not yet entered";
    EXPECT_EQ(world.GetBodyCount(), 2);

    // Keeps the platform readable after its holder has dropped it. The matching release() may
    // destroy it, so nothing after that may use the pointer.
    platform->retain();
    holder->update(1.0f / 60); // the platform enters state 5 and its holder removes it
    EXPECT_EQ(platform->getParent(), nullptr);
    EXPECT_EQ(platform->getBody(), nullptr);
    EXPECT_EQ(world.GetBodyCount(), 1);
    EXPECT_EQ(platform->ends, 1) << "the contact ended while both objects were whole";
    platform->release();

    // One more step with the character alone, to show that the world still runs after the removal.
    stepWorld(world, 1.0f / 60, 6, 6);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
}

TEST_F(ObjectContactsTest, ANewShapeAskedForInAContactIsGivenAtTheObjectsNextUpdate) {
    // The hook captures this by reference, so it has to outlive the step in which the contact
    // begins.
    const auto wider = QVModelPolygon::create();
    wider->makeBox(CCSize(60, 20), CCPoint(0, 0));
    platform->onBegin = [&wider](AskingPlatform& self) {
        self.addStateAnimation(QVPObjectAsset::kHealthAnimation, nullptr, wider);
    };
    // Measures the first fixture in physics units, where 20 points make one unit: 40 points give 2
    // and 60 give 3. The tolerance of 0.05 leaves room for the thin skin Box2D adds around
    // polygons.
    const auto width = [this] {
        const b2AABB box = platform->getBody()->GetFixtureList()->GetAABB(0);
        return box.upperBound.x - box.lowerBound.x;
    };
    testing::internal::CaptureStderr();
    stepWorld(world, 1.0f / 60, 6, 6);
    EXPECT_EQ(platform->begins, 1);
    EXPECT_NEAR(width(), 2, 0.05f) << "the shape of 40 points";
    // The platform's own update is enough here. No second step is needed before the new width can
    // be read.
    platform->update(1.0f / 60);
    EXPECT_NEAR(width(), 3, 0.05f) << "the shape of 60 points";
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
}

} // namespace
