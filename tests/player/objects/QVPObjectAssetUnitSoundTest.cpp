/*
 * Checks when a unit starts and stops its wake-up and death sounds. Each unit is built in full,
 * with asset, wake-up rule, world layer and body, and is then driven by activate or setState. The
 * results are read from the unit's own sound or by counting the live sounds that play a given
 * model.
 */
#include "player/objects/QVPObjectAssetUnit.h"

#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelComponentWakeup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectImage.h"
#include "player/QVSound.h"
#include "player/world/WorldObjectFixture.h"

#include "CCPoolManager.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "engine/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using namespace cocos2d;

namespace {

// Units whose wake-up and death sounds are sound models 1 and 2, the test tone.
class QVPObjectAssetUnitSoundTest : public WorldSoundFixture {
protected:
    void SetUp() override {
        WorldSoundFixture::SetUp();
        // Writes the tones for ids 1 and 2 before a unit refers to them.
        writeTones(2);
    }

    // Both sounds are set on every unit whatever its rule, so a silent unit is silent because of
    // the rule and not for lack of a sound. The layer is assigned and the unit added to it before
    // the test changes any state.
    QVPObjectAssetUnit* soundingUnit(const std::string& wakeUp) {
        const auto asset = QVModelAssetObstacle::create();
        asset->setCollisionShapeBox(CCSize(40, 20), CCPointZero);
        const auto animation = QVModelAnimation::create();
        animation->addChild(QVModelObjectImage::create());
        asset->setIdleAnimation(animation);
        asset->attribute<QVAttributeSound>("WakeUp Sound")->setValue(sound(1));
        asset->attribute<QVAttributeSound>("Death Sound")->setValue(sound(2));
        const auto model = QVModelObjectAssetUnit::create();
        model->setAsset(asset);
        const auto wakeup = QVModelComponentWakeup::create();
        wakeup->attribute<QVAttributeStringList>("Wake Up")->setValue(wakeUp);
        model->addChild(wakeup);
        QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
        unit->setWorldLayer(layer);
        layer->addChild(unit);
        unit->createPhysicsBody(world, false);
        return unit;
    }

    static std::shared_ptr<QVModelSound> sound(uint32_t id) {
        const auto model = QVModelSound::create();
        model->setId(id);
        return model;
    }

    // How many live sounds play the model of that id.
    static long playing(uint32_t id) {
        const auto& sounds = QVSound::liveSounds();
        // A live sound may have no model, hence the null check before its id is read. Stopped
        // sounds stay out of the count even while they are still listed.
        return std::count_if(sounds.begin(), sounds.end(), [id](QVSound* live) {
            return live->getModel() && live->getModel()->id() == id && live->getState() == QVSound::kPlaying;
        });
    }

};

TEST_F(QVPObjectAssetUnitSoundTest, WakingPlaysTheWakeUpSoundOnlyWithAWakeUpRuleAndDestructionStopsIt) {
    QVPObjectAssetUnit* silent = soundingUnit("kNoWakeup");
    // The sound exists even without a wake-up rule, so the stopped state below shows that activate
    // chose not to play it.
    ASSERT_NE(silent->getWakeUpSound(), nullptr);
    silent->activate();
    EXPECT_EQ(silent->getWakeUpSound()->getState(), QVSound::kStopped);

    QVPObjectAssetUnit* unit = soundingUnit("kTimeBasedWakeup");
    unit->activate();
    EXPECT_EQ(unit->getWakeUpSound()->getState(), QVSound::kPlaying);
    unit->setState(QVPObject::kStateDestroyed);
    EXPECT_EQ(unit->getWakeUpSound()->getState(), QVSound::kStopped);
}

TEST_F(QVPObjectAssetUnitSoundTest, DyingPlaysTheDeathSoundOnce) {
    QVPObjectAssetUnit* unit = soundingUnit("kNoWakeup");
    // The count of 0 beforehand makes the 1 after dying mean exactly one new sound, not one left
    // over.
    EXPECT_EQ(playing(2), 0);
    unit->setState(QVPObject::kStateDying);
    EXPECT_EQ(playing(2), 1);
}

} // namespace
