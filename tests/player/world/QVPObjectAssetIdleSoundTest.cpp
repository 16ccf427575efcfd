/*
 * Checks when a placed object's idle sound plays and how loud it is. Each test places a unit whose
 * asset carries the test tone, then calls update, which starts or stops the sound and sets its
 * volume from the unit's place and state. The volume falls in a straight line with distance, and
 * fades with time instead once no character is alive.
 */
#include "WorldObjectFixture.h"

#include "player/QVSound.h"
#include "player/world/QVPRuntimeObjectFactory.h"

#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/store/QVModelController.h"

#include "CCPoolManager.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "engine/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

using namespace cocos2d;

namespace {

constexpr float kCentreX = 568;
constexpr float kCentreY = 320;
// Half the 1136-point window plus 300.
constexpr float kRange = 868;

// Units whose obstacle asset has sound model 1, the test tone, as its idle sound.
class QVPObjectAssetIdleSoundTest : public WorldSoundFixture {
protected:
    void SetUp() override {
        WorldSoundFixture::SetUp();
        writeTones(1);
    }

    // The sound's id has to match the tone written during setup. The asset gets its sound before
    // the model is placed, as the node is made from the model.
    TestAsset* soundingUnit(const CCPoint& position) const {
        const auto sound = QVModelSound::create();
        sound->setId(1);
        const auto asset = QVModelAssetObstacle::create();
        asset->attribute<QVAttributeSound>("Idle Sound")->setValue(sound);
        const auto model = QVModelObjectAssetUnit::create();
        model->setAsset(asset);
        model->setPosition(position);
        return place(model);
    }

};

TEST_F(QVPObjectAssetIdleSoundTest, TheVolumeFallsWithTheDistanceFromTheScreenCentreAlongThePlayDirection) {
    struct Case {
        CCPoint offset;
        bool playing;
        float volume;
    };
    // The volume is 1 - |dx| / 868: 434 points to either side give 0.5 and 217 give 0.75. The 2000
    // points of height in the third case change nothing, and one point past the range the sound
    // does not play.
    const Case cases[] = {
        {{434, 0}, true, 0.5f},
        {{-434, 0}, true, 0.5f},
        {{217, 2000}, true, 0.75f},
        {{kRange + 1, 0}, false, 0},
    };
    for (const Case& c : cases) {
        TestAsset* unit = soundingUnit(CCPoint(kCentreX, kCentreY) + c.offset);
        ASSERT_NE(unit->getIdleSound(), nullptr);
        unit->update(1.0f / 60);
        EXPECT_EQ(unit->getIdleSound()->getState() == QVSound::kPlaying, c.playing) << c.offset.x;
        if (c.playing) {
            EXPECT_NEAR(unit->getIdleSound()->getVolume(), c.volume, 0.01f) << c.offset.x;
        }
    }
}

TEST_F(QVPObjectAssetIdleSoundTest, AnObjectMovedToAPlaceThatIsNotANumberFallsSilent) {
    TestAsset* unit = soundingUnit(CCPoint(kCentreX, kCentreY));
    unit->update(1.0f / 60);
    ASSERT_EQ(unit->getIdleSound()->getState(), QVSound::kPlaying);
    // Ordered comparisons with NaN are false, so a plain test for being out of range would let the
    // sound play on.
    unit->setPosition(CCPoint(std::numeric_limits<float>::quiet_NaN(), kCentreY));
    unit->update(1.0f / 60);
    EXPECT_EQ(unit->getIdleSound()->getState(), QVSound::kStopped);
}

TEST_F(QVPObjectAssetIdleSoundTest, OnlyAnIdleObjectStartsItsSoundAndLeavingIdleStopsIt) {
    TestAsset* unit = soundingUnit(CCPoint(kCentreX, kCentreY));
    unit->setState(QVPObject::kStateMoving);
    unit->update(1.0f / 60);
    EXPECT_EQ(unit->getIdleSound()->getState(), QVSound::kStopped);
    unit->setState(QVPObject::kStateIdle);
    unit->update(1.0f / 60);
    EXPECT_EQ(unit->getIdleSound()->getState(), QVSound::kPlaying);
    // Leaving idle stops the sound at once, inside the state change, while starting it takes an
    // update.
    unit->setState(QVPObject::kStateJumping);
    EXPECT_EQ(unit->getIdleSound()->getState(), QVSound::kStopped);
}

TEST_F(QVPObjectAssetIdleSoundTest, WithNoCharacterAliveTheSoundFadesOneUnitPerSecond) {
    TestAsset* unit = soundingUnit(CCPoint(kCentreX + 434, kCentreY));
    // Sets the starting volume by distance: 1 - 434 / 868 = 0.5.
    unit->update(1.0f / 60);
    const auto characterAsset = QVModelController::shared().createModel<QVModelAssetCharacter>();
    characterAsset->setCollisionShapeBox(CCSize(20, 20), CCPointZero);
    const auto placed = QVModelController::shared().createModel<QVModelObjectAssetCharacter>();
    placed->setAsset(characterAsset);
    QVPObject* character = createRuntimeObject(placed, QVPInputController::shared());
    ASSERT_NE(character, nullptr);
    character->setState(QVPObject::kStateDying);
    ASSERT_FALSE(QVPInputController::shared()->isAnyCharacterAlive());
    // At the centre the distance rule would give 1. With no character alive the volume falls from
    // 0.5 by the frame time instead: 0.25 s leaves 0.25, and another 0.25 s reaches 0, which stops
    // the sound.
    unit->setPosition(CCPoint(kCentreX, kCentreY));
    unit->update(0.25f);
    EXPECT_NEAR(unit->getIdleSound()->getVolume(), 0.25f, 0.01f);
    unit->update(0.25f);
    EXPECT_EQ(unit->getIdleSound()->getState(), QVSound::kStopped);
}

} // namespace
