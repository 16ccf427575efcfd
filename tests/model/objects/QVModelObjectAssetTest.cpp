/*
 * Checks how an object backed by an asset answers for its size, sprite container, collision shape
 * and sound, and how linkers join objects into chains. The object passes such questions on to its
 * asset, which answers from its animation, shape or sound; an instance adds one more step by
 * referring to the object. The linker tests join pairs of objects and then collect the linkers
 * reachable from one of them. Tests that compare controller notices add the model first and clear
 * the list, so that only later calls count.
 */
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectInstance.h"

#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"
#include "support/model/TestImageObject.h"

#include <gmock/gmock.h>

#include <pthread.h>

#include <functional>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

using QVModelObjectAssetTest = ModelTest;

// Runs the work on a thread with a stack of that many bytes, so that work
// whose depth follows the data overflows it.
void runOnStackOf(size_t bytes, std::function<void()> work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    const auto run = [](void* data) -> void* {
        (*static_cast<std::function<void()>*>(data))();
        return nullptr;
    };
    // The thread gets the address of the parameter work, which stays valid because the join holds
    // this function until the thread is done. ASSERT_EQ leaves only this function, so the calling
    // test goes on even if no thread was started.
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST_F(QVModelObjectAssetTest, WithoutAnAssetAnObjectAssetShowsNothingAndMeasuresTheDefault) {
    const auto object = QVModelObjectAsset::create();
    EXPECT_EQ(object->className(), "QVModelObjectAsset");
    EXPECT_EQ(object->attributes().back()->name(), "Asset");
    EXPECT_FALSE(object->getSpriteContainer());
    EXPECT_FALSE(object->getCollisionShape());
    EXPECT_FALSE(object->getIdleSound());
    EXPECT_FALSE(object->hasValidCollisionShape());
    EXPECT_TRUE(object->getSize(0).equals(CCSize(100, 100)));
}

TEST_F(QVModelObjectAssetTest, EachPlacedAssetShowsAndMeasuresItsAssetsDisplayAnimation) {
    struct Case {
        std::shared_ptr<QVModelObjectAsset> object;
        std::shared_ptr<QVModelAsset> asset;
        const char* animation;
    };
    const Case cases[] = {
        {QVModelObjectAssetCharacter::create(), QVModelAssetCharacter::create(), "Default Animation"},
        {QVModelObjectAssetUnit::create(), QVModelAssetObstacle::create(), "Idle Animation"},
        {QVModelObjectAssetPowerup::create(), QVModelAssetPowerup::create(), "Idle Animation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->className());
        const auto frames = TestImageObject::create();
        // A frame has two sizes and getSize is expected to give the second, so 48 by 24 and not 40
        // by 20. The frames differ as well, to test the time argument: 0 gives the first frame,
        // 1/30 the second.
        frames->addFrame(CCSize(40, 20), CCSize(48, 24));
        frames->addFrame(CCSize(30, 10), CCSize(36, 12));
        c.asset->attribute<QVAttributeAnimation>(c.animation)->setAnimation(frames->image);
        c.object->setAsset(c.asset);
        EXPECT_EQ(c.object->getSpriteContainer(), frames->image);
        EXPECT_TRUE(c.object->getSize(0).equals(CCSize(48, 24)));
        EXPECT_TRUE(c.object->getSize(1.0f / 30).equals(CCSize(36, 12)));

        // The instance reaches the same frames through its Reference: instance, object, asset,
        // animation. No shape was set on the asset, so there is none to pass on.
        const auto instance = QVModelObjectInstance::create();
        instance->attribute<QVAttributeObjectAsset>("Reference")->setValue(c.object);
        EXPECT_EQ(instance->getSpriteContainer(), frames->image);
        EXPECT_TRUE(instance->getSize(1.0f / 30).equals(CCSize(36, 12)));
        EXPECT_FALSE(instance->getCollisionShape());
    }
}

TEST_F(QVModelObjectAssetTest, TheAssetGivesTheShapeValidAtTheObjectsScale) {
    const auto asset = QVModelAssetCharacter::create();
    const auto object = QVModelObjectAsset::create();
    controller.addModel(object, QVModelController::kAppend);
    controller.notices.clear();
    object->setAsset(asset);
    // Setting the same asset again must neither notify nor add a second reference; both checks
    // below expect a single entry.
    object->setAsset(asset);
    EXPECT_THAT(controller.notices, ElementsAre("attributeChanged 2.Asset 0"));
    EXPECT_THAT(asset->referencingAttributes(), ElementsAre(object->attribute("Asset")));

    asset->attribute<QVAttributeShape>("Collision Shape")->setValue(QVModelPolygon::create());
    // The triangle's legs of 0.5 are too small at the object's starting scale. Scale 3 makes them
    // 1.5, and the same polygon becomes valid. The object hands out the asset's own polygon, so
    // its points stay unscaled.
    for (const CCPoint& point : {CCPoint(0, 0), CCPoint(0.5f, 0), CCPoint(0, 0.5f)}) {
        asset->getCollisionShape()->addPoint(point);
    }
    EXPECT_EQ(object->getCollisionShape(), asset->getCollisionShape());
    EXPECT_FALSE(object->hasValidCollisionShape());
    object->setScale(CCPoint(3, 3));
    EXPECT_TRUE(object->hasValidCollisionShape());
}

TEST_F(QVModelObjectAssetTest, APlacedPowerupReadsItsPowerupAssetAndOnlyThat) {
    const auto powerup = QVModelAssetPowerup::create();
    powerup->attribute<QVAttributeFloat>("Reward Coins")->setValue(7.8f);
    powerup->attribute<QVAttributeStringList>("Powerup Type")->setValue("kPowerupMagnet");
    powerup->attribute<QVAttributeBool>("Show points reward")->setValue(true);
    const auto sound = QVModelSound::create();
    powerup->attribute<QVAttributeSound>("Idle Sound")->setValue(sound);
    const auto object = QVModelObjectAssetPowerup::create();
    object->setAsset(powerup);
    EXPECT_EQ(object->getAssetPowerup(), powerup);
    // 7.8 is cut to 7, not rounded to 8.
    EXPECT_EQ(object->getRewardCoins(), 7);
    EXPECT_EQ(object->getPowerupType(), "kPowerupMagnet");
    EXPECT_TRUE(object->isShowPointsReward());
    EXPECT_EQ(object->getIdleSound(), sound);

    // With a character asset there is no powerup asset to read, and the getters answer as a new
    // one would. Comparing with a fresh asset keeps the test right when a default changes.
    object->setAsset(QVModelAssetCharacter::create());
    EXPECT_FALSE(object->getAssetPowerup());
    const auto fresh = QVModelAssetPowerup::create();
    EXPECT_EQ(object->getRewardCoins(), fresh->getRewardCoins());
    EXPECT_EQ(object->getPowerupType(), fresh->getPowerupType());
    EXPECT_EQ(object->isShowPointsReward(), fresh->isShowPointsReward());
    EXPECT_EQ(object->getDuration(), fresh->getDuration());
    EXPECT_FALSE(object->getIdleSound());
    EXPECT_FALSE(object->getIdleAnimation());
}

TEST_F(QVModelObjectAssetTest, ANewLinkerHasTheDefaultTorqueAndNoMotor) {
    const auto linker = QVModelLinker::create();
    EXPECT_EQ(linker->className(), "QVModelLinker");
    EXPECT_THAT(attributeLine(*linker),
                ElementsAre("QVAttributeString Name", "QVAttributeObject Object A", "QVAttributeObject Object B",
                            "QVAttributeFloat Speed", "QVAttributeFloat Torque", "QVAttributeBool Button Activated"));
    EXPECT_FALSE(linker->isKindOf(QVModelCompound::staticTypeId()));
    EXPECT_EQ(linker->getTorque(), 200.0f);
    EXPECT_EQ(linker->getSpeed(), 0.0f);
    EXPECT_FALSE(linker->isButtonActivated());
    EXPECT_FALSE(linker->getObjectA());
}

TEST_F(QVModelObjectAssetTest, SettingTheObjectsNotifiesOnceUnlessSilent) {
    const auto linker = QVModelLinker::create();
    const auto a = QVModelObject::create();
    const auto b = QVModelObject::create();
    controller.addModel(linker, QVModelController::kAppend);
    controller.notices.clear();
    linker->setObjects(a, b);
    EXPECT_THAT(controller.notices, ElementsAre("modelChanged 1"));
    // The third argument keeps the swap silent: the list was not cleared, and still holds just the
    // notice from the first call.
    linker->setObjects(b, a, true);
    EXPECT_EQ(linker->getObjectA(), b);
    EXPECT_EQ(linker->getObjectB(), a);
    EXPECT_THAT(controller.notices, ElementsAre("modelChanged 1"));
}

// The joins form the chain a, ab, b, bc, c. With false only linkers touching the given object are
// found; with true the walk goes on to the object at the far end, so a reaches bc through b. Since
// ab leads from b to a and back again, the walk must not list a linker twice.
TEST_F(QVModelObjectAssetTest, LinkersAreCollectedAlongTheChainOfJoinedObjects) {
    const auto a = QVModelObject::create();
    const auto b = QVModelObject::create();
    const auto c = QVModelObject::create();
    const auto ab = QVModelLinker::create();
    const auto bc = QVModelLinker::create();
    const auto aa = QVModelLinker::create();
    ab->setObjects(a, b);
    bc->setObjects(b, c);

    EXPECT_THAT(collectModelLinkers(a, false), ElementsAre(ab));
    EXPECT_THAT(collectModelLinkers(a, true), ElementsAre(ab, bc));
    EXPECT_THAT(collectModelLinkers(b, false), UnorderedElementsAre(ab, bc));
    EXPECT_THAT(collectModelLinkers(b, true), UnorderedElementsAre(ab, bc));
    EXPECT_THAT(collectModelLinkers(nullptr, true), IsEmpty());

    const auto d = QVModelObject::create();
    // This linker refers to d at both ends, yet is listed once and must not keep the walk going
    // round.
    aa->setObjects(d, d);
    EXPECT_THAT(collectModelLinkers(d, false), ElementsAre(aa));
    EXPECT_THAT(collectModelLinkers(d, true), ElementsAre(aa));
}

// 256 KiB spread over 10000 linkers leaves about 26 bytes for each, less than a nested call per
// linker would need. A recursive walk would overflow the stack and crash the test program.
TEST_F(QVModelObjectAssetTest, ALongChainOfLinkersIsCollectedWithoutDeepening) {
    const size_t length = 10000;
    std::vector<std::shared_ptr<QVModelObject>> objects{QVModelObject::create()};
    std::vector<std::shared_ptr<QVModelLinker>> linkers;
    for (size_t i = 0; i < length; ++i) {
        objects.push_back(QVModelObject::create());
        linkers.push_back(QVModelLinker::create());
        linkers.back()->setObjects(objects[i], objects[i + 1], true);
    }
    // Written by the thread and read after the join. It stays 0, and the check fails, if the
    // thread could not start.
    size_t found = 0;
    runOnStackOf(256 * 1024, [&] { found = collectModelLinkers(objects.front(), true).size(); });
    EXPECT_EQ(found, length);
}

} // namespace
