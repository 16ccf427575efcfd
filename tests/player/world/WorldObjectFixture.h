#pragma once

#include "model/game/MediaModelTest.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAsset.h"
#include "model/objects/QVModelObjectAsset.h"
#include "player/QVPInputController.h"
#include "player/QVSound.h"
#include "player/QVPSettingsController.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPObjectAsset.h"

#include "CCPoolManager.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "engine/ScopedEnvironment.h"

#include <box2d/box2d.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <memory>

// An asset object whose rules a test sets directly.
class TestAsset : public QVPObjectAsset {
public:
    static TestAsset* create(std::shared_ptr<QVModelObjectAsset> model) {
        auto* object = new TestAsset(std::move(model));
        object->autorelease();
        return object;
    }

    using QVPObjectAsset::addComponent;
    using QVPObjectAsset::setCollisionType;
    using QVPObjectAsset::setDestroyType;
    using QVPObjectAsset::setLinearMovement;
    using QVPObjectAsset::setSleepType;

    float getMoveDistanceLimit() override { return moveDistanceLimit; }
    bool isInvincible() const override { return invincible; }

    float moveDistanceLimit = 0;
    bool invincible = false;

private:
    using QVPObjectAsset::QVPObjectAsset;
};

// A running scene whose world layer is a game-field camera at the origin,
// a Box2D world without gravity beside it, and the gameplay settings the
// objects read: play direction +x, velocity scale 1, no deletion margins.
class WorldObjectFixture : public MediaModelTest {
protected:
    void SetUp() override {
        MediaModelTest::SetUp();
        QVPGameplaySettings& settings = QVPGameplaySettings::shared();
        saved = {settings.getGameplayAngleDirection(), settings.getVelocityScale(),
                 settings.getBackDeletionThreshold(), settings.getSidesDeletionThreshold()};
        settings.setGameplayAngleDirection(0);
        settings.setVelocityScale(1);
        settings.setBackDeletionThreshold(0);
        settings.setSidesDeletionThreshold(0);
        layer = QVPGameFieldCamera::create();
        scene->addChild(layer);
    }

    void TearDown() override {
        // Bodies go while their world exists.
        layer->removeAllChildrenWithCleanup(true);
        QVPGameplaySettings& settings = QVPGameplaySettings::shared();
        settings.setGameplayAngleDirection(saved.angle);
        settings.setVelocityScale(saved.velocityScale);
        settings.setBackDeletionThreshold(saved.back);
        settings.setSidesDeletionThreshold(saved.sides);
        QVPSettingsController::destroyInstance();
        QVPInputController::destroyInstance();
        MediaModelTest::TearDown();
    }

    // A placed object of an asset whose collision shape is a box of that size.
    static std::shared_ptr<QVModelObjectAsset> boxModel(const cocos2d::CCPoint& position,
                                                        const cocos2d::CCSize& box = cocos2d::CCSize(40, 40)) {
        const auto asset = QVModelAsset::create();
        asset->setCollisionShapeBox(box, cocos2d::CCPointZero);
        const auto model = QVModelObjectAsset::create();
        model->setAsset(asset);
        model->setPosition(position);
        return model;
    }

    // An object of the model in the world layer, with no body yet.
    TestAsset* place(const std::shared_ptr<QVModelObjectAsset>& model) const {
        TestAsset* object = TestAsset::create(model);
        object->setWorldLayer(layer);
        layer->addChild(object);
        return object;
    }

    // The same with its body.
    TestAsset* placeWithBody(const cocos2d::CCPoint& position) {
        TestAsset* object = place(boxModel(position));
        object->createPhysicsBody(world, false);
        return object;
    }

    static std::shared_ptr<QVModelAnimation> animation(float duration, float speed, bool loop = true) {
        const auto model = QVModelAnimation::create();
        model->setDuration(duration);
        model->attribute<QVAttributeFloat>("Speed")->setValue(speed);
        model->setLoop(loop);
        return model;
    }

    struct SavedSettings {
        float angle, velocityScale, back, sides;
    };

    b2World world{b2Vec2(0, 0)};
    QVPGameFieldCamera* layer = nullptr;
    SavedSettings saved{};
};

// A world fixture whose sound models 1 to n play the test tone on the dummy
// audio output; teardown stops every sound and closes the audio engines.
class WorldSoundFixture : public WorldObjectFixture {
protected:
    void writeTones(int count) {
        for (int id = 1; id <= count; ++id) {
            folder.write("data/sounds/QVModelSound_ID" + std::to_string(id) + ".mp3", beep());
        }
    }

    void TearDown() override {
        layer->removeAllChildrenWithCleanup(true);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        QVSound::stopAll(QVSound::kAllGroups);
        cocos2d::experimental::AudioEngine::end();
        CocosDenshion::SimpleAudioEngine::end();
        WorldObjectFixture::TearDown();
    }

private:
    static std::string beep() {
        const char* root = std::getenv("QV_TEST_DATA");
        std::ifstream in(std::string(root ? root : "tests/data") + "/audio/beep.mp3", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    ScopedEnvironment dummyOutput{"SDL_AUDIODRIVER", std::string("dummy")};
};
