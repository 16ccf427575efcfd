#include "player/objects/QVPObjectAssetPowerup.h"

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSound.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPInputController.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"
#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/screens/QVPScreenController.h"
#include "player/world/QVPScreenScene.h"
#include "support/model/ModelTest.h"
#include "support/world/GameplaySettingsGuard.h"
#include "support/world/WorldHarness.h"
#include "player/world/FrameEdgeState.h"

#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "engine/MediaFolder.h"
#include "engine/ScopedEnvironment.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// A still world: a 40 x 40 character standing at (300, 140) on a long
// platform, and powerups placed by each test. A powerup placed where the
// character stands is picked up at the first step.
class QVPObjectAssetPowerupWorldTest : public ModelTest {
protected:
    QVPObjectAssetPowerupWorldTest() {
        harness.setGameSpeed(0);
        harness.addPlatform(start, CCPoint(1000, 100), CCSize(2000, 40));
        characterModel = harness.addCharacter(start, kStand);
    }

    static constexpr float kLongDuration = 100.0f;
    const CCPoint kStand = CCPoint(300, 140);
    // Out of the character's reach.
    const CCPoint kAway = CCPoint(700, 140);

    std::shared_ptr<QVModelObjectAssetPowerup> addPowerup(const std::string& type, const CCPoint& position,
                                                          float duration) {
        const auto model = harness.addPowerup(start, position, type);
        asset(model)->attribute<QVAttributeFloat>("Duration")->setValue(duration, true);
        return model;
    }

    static std::shared_ptr<QVModelAssetPowerup> asset(const std::shared_ptr<QVModelObjectAssetPowerup>& model) {
        return model->getAssetPowerup();
    }
    static void setRewards(const std::shared_ptr<QVModelObjectAssetPowerup>& model, float coins, float points) {
        asset(model)->attribute<QVAttributeFloat>("Reward Coins")->setValue(coins, true);
        asset(model)->attribute<QVAttributeFloat>("Reward Points")->setValue(points, true);
    }

    QVPObjectAssetPowerup* powerup(const std::shared_ptr<QVModelObjectAssetPowerup>& model) const {
        return dynamic_cast<QVPObjectAssetPowerup*>(harness.objectFor(model));
    }
    QVPObjectAssetCharacter* character() const {
        return dynamic_cast<QVPObjectAssetCharacter*>(harness.objectFor(characterModel));
    }
    b2Vec2 gravity() const { return harness.world()->getWorld()->GetGravity(); }

    GameplaySettingsGuard guard;
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
    std::shared_ptr<QVModelObjectAssetCharacter> characterModel;
};

TEST_F(QVPObjectAssetPowerupWorldTest, ACoinCountsItsRewardsOnceInBothRecordsAndGoesWithinTwoFrames) {
    const auto coin = addPowerup("kPowerupCoin", kStand, 0);
    setRewards(coin, 5, 10);
    ASSERT_TRUE(harness.enter());
    harness.tick(2);
    EXPECT_EQ(powerup(coin), nullptr) << "gone";
    for (int pass = 0; pass < 2; ++pass) {
        const QVPWorldScores& global = QVPScoreStore::getWorldScores("");
        const QVPWorldScores& world = QVPScoreStore::getCurrentWorldScores();
        EXPECT_EQ(global.coins.current, 5);
        EXPECT_EQ(global.points.current, 10);
        EXPECT_EQ(world.coins.current, 5);
        EXPECT_EQ(world.points.current, 10);
        EXPECT_EQ(global.coins.best, 5);
        harness.tick(60);
    }
}

TEST_F(QVPObjectAssetPowerupWorldTest, RunTwiceWithOneSeedPickUpsAndTheMagnetMoveTheSame) {
    addPowerup("kPowerupMagnet", kStand, 0.5f);
    for (int i = 0; i < 4; ++i) addPowerup("kPowerupCoin", CCPoint(450 + 60 * i, 160), 0);
    const auto run = [this] {
        EXPECT_TRUE(harness.enter(3));
        harness.press(QVPInputController::kMoveRight);
        harness.tick(60);
        harness.release(QVPInputController::kMoveRight);
        harness.tick(30);
        return harness.bodyHash();
    };
    const uint64_t first = run();
    EXPECT_EQ(run(), first);
}

TEST_F(QVPObjectAssetPowerupWorldTest, ASpawnedCopyADyingCharacterOrAUnitCollectsNothing) {
    const auto platform = harness.addPlatform(start, CCPoint(900, 300), CCSize(20, 20));
    const auto coin = addPowerup("kPowerupCoin", kAway, 0);
    setRewards(coin, 1, 0);
    const struct {
        const char* who;
        std::function<QVPObject*()> prepare;
    } rows[] = {
        {"a spawned copy",
         [this] {
             character()->setTypeFlags(QVPObject::kTypeCharacter | QVPObject::kTypeSpawnedCopy);
             return character();
         }},
        {"a dying character",
         [this] {
             character()->setState(QVPObject::kStateDying);
             return character();
         }},
        {"a unit", [this, platform] { return harness.objectFor(platform); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.who);
        ASSERT_TRUE(harness.enter());
        ASSERT_NE(powerup(coin), nullptr);
        powerup(coin)->beginContact(row.prepare());
        harness.tick(2);
        // A run without living characters is over at once and ends every
        // powerup: it is not picked up all the same.
        ASSERT_NE(powerup(coin), nullptr);
        EXPECT_NE(powerup(coin)->getState(), QVPObject::kStateMoving);
        EXPECT_EQ(powerup(coin)->getCollector(), nullptr);
        EXPECT_EQ(QVPScoreStore::getWorldScores("").coins.current, 0);
    }
}

TEST_F(QVPObjectAssetPowerupWorldTest, ASecondGameplayPowerupEndsTheFirstSoThatOneOverrideLevelHolds) {
    const auto first = addPowerup("kPowerupGameplay", kAway, kLongDuration);
    const auto second = addPowerup("kPowerupGameplay", kAway, 0.5f);
    asset(first)->attribute<QVAttributePoint>("Gravity")->setValue(CCPoint(0, -5), true);
    asset(second)->attribute<QVAttributePoint>("Gravity")->setValue(CCPoint(0, -20), true);
    ASSERT_TRUE(harness.enter());
    const b2Vec2 original = gravity();
    powerup(first)->beginContact(character());
    harness.tick();
    ASSERT_NE(powerup(first), nullptr);
    EXPECT_EQ(powerup(first)->getState(), QVPObject::kStateMoving);
    EXPECT_EQ(gravity(), b2Vec2(0, -5));

    QVPObjectAssetPowerup* older = powerup(first);
    older->retain();
    powerup(second)->beginContact(character());
    harness.tick();
    EXPECT_FALSE(older->isEffectActive());
    EXPECT_EQ(older->getState(), QVPObject::kStateDestroyed);
    older->release();
    EXPECT_EQ(powerup(second)->getState(), QVPObject::kStateMoving);
    EXPECT_EQ(gravity(), b2Vec2(0, -20)) << "pushed, popped, pushed";

    harness.tick(40);
    EXPECT_EQ(powerup(second), nullptr);
    EXPECT_EQ(gravity(), original) << "every push popped";
}

TEST_F(QVPObjectAssetPowerupWorldTest, EachTypeTakesEffectOnApplyAndUndoesItOnEnd) {
    const auto enemy = harness.addPlatform(start, CCPoint(600, 300), CCSize(20, 20));
    enemy->attribute<QVAttributeStringList>("Object Type")->setValue("kEnemyObjectType");
    enemy->attribute<QVAttributeStringList>("Destroy Type")->setValue("kDestroyCollision");
    enemy->attribute<QVAttributeStringList>("Collision Type")->setValue("kNoCollision");
    QVPScreenScene* scene = nullptr;
    const struct {
        const char* type;
        std::function<bool()> inEffect;
        bool afterEnd;
    } rows[] = {
        {"kPowerupMagnet", [&] { return scene->isMagnetActive(); }, false},
        {"kPowerupStrike", [&] { return character()->isInvincible(); }, false},
        {"kPowerupInvincibility", [&] { return character()->isInvincible(); }, false},
        {"kPowerupKillAllEnemies", [&] { return !harness.objectFor(enemy) || harness.objectFor(enemy)->getState() != 0; },
         true},
        {"kPowerupGameplay", [&] { return gravity() == b2Vec2(0, -3); }, false},
        {"kPowerupCoin", [&] { return QVPScoreStore::getWorldScores("").coins.current == 2; }, true},
        {"kPowerupNone", [&] { return QVPScoreStore::getWorldScores("").coins.current == 2; }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        const auto model = addPowerup(row.type, kAway, 0.5f);
        setRewards(model, 2, 0);
        asset(model)->attribute<QVAttributePoint>("Gravity")->setValue(CCPoint(0, -3), true);
        ASSERT_TRUE(harness.enter());
        scene = harness.world();
        harness.tick();
        EXPECT_FALSE(row.inEffect()) << "before";
        powerup(model)->beginContact(character());
        harness.tick();
        EXPECT_TRUE(row.inEffect());
        harness.tick(40);
        EXPECT_EQ(powerup(model), nullptr) << "ended and gone";
        EXPECT_EQ(row.inEffect(), row.afterEnd);
        start->removeChild(model);
        QVPScoreStore::clear();
    }
}

TEST_F(QVPObjectAssetPowerupWorldTest, RunControlTypesAskTheWorldForTheirCheckpointRequestOrEnd) {
    QVPScreenScene* scene = nullptr;
    const struct {
        const char* type;
        std::function<bool()> asked;
    } rows[] = {
        {"kPowerupCheckpoint",
         [&] {
             const QVPCheckpoint* checkpoint = QVPCheckpointStore::getCurrentCheckpoint();
             return checkpoint && checkpoint->position.fuzzyEquals(kAway, 0.5f);
         }},
        {"kPowerupRestartCheckpoint", [&] { return scene->getPendingRequest() == QVPScreenScene::kRequestWorldUiScreen; }},
        {"kPowerupNextCheckpoint", [&] { return scene->getPendingRequest() == QVPScreenScene::kRequestWorldUiScreen; }},
        {"kPowerupEndGame", [&] { return scene->hasPendingJump(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        const auto model = addPowerup(row.type, kAway, kLongDuration);
        ASSERT_TRUE(harness.enter());
        scene = harness.world();
        harness.tick();
        EXPECT_FALSE(row.asked()) << "before";
        powerup(model)->beginContact(character());
        harness.tick();
        EXPECT_TRUE(row.asked());
        start->removeChild(model);
        QVPCheckpointStore::clear();
    }
}

TEST_F(QVPObjectAssetPowerupWorldTest, OnTheCharacterTheStartAnimationReplacesOrOverlaysItsLookUntilItEnds) {
    const struct {
        const char* behaviour;
        bool replaces;
    } rows[] = {{"kReplaceBehaviour", true}, {"kOverlayBehaviour", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.behaviour);
        const auto model = addPowerup("kPowerupInvincibility", kAway, 3);
        asset(model)->attribute<QVAttributeStringList>("Animation Placement")->setValue("kPowerupCharacterConstraint");
        asset(model)->attribute<QVAttributeStringList>("Animation Behaviour")->setValue(row.behaviour);
        const auto once = harness.animation(CCSize(60, 60));
        once->attribute<QVAttributeBool>("Loop")->setValue(false, true);
        asset(model)->attribute<QVAttributeAnimation>("Start Animation")->setValue(once, true);
        ASSERT_TRUE(harness.enter());
        QVPObjectAssetPowerup* star = powerup(model);
        QVPObjectAssetCharacter* collector = character();
        star->retain();
        star->beginContact(collector);
        harness.tick();
        QVPAnimationObject* shown = star->getStartAnimation();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getParent(), collector);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(collector->getCurrentAnimationNode() == shown, row.replaces);
        EXPECT_EQ(star->getIdleAnimation()->getParent(), nullptr) << "the idle look goes";
        harness.tick(10);
        EXPECT_TRUE(star->getPosition().fuzzyEquals(collector->getPosition(), 0.01f)) << "it follows the collector";

        // The one-second start animation does not loop: at its end it leaves
        // the character while the effect runs on.
        harness.tick(60);
        EXPECT_TRUE(star->isEffectActive());
        EXPECT_NE(shown->getParent(), collector);
        EXPECT_EQ(collector->getCurrentAnimationNode(), nullptr);
        harness.tick(120);
        EXPECT_EQ(star->getState(), QVPObject::kStateDestroyed);
        EXPECT_EQ(shown->getParent(), nullptr);
        star->release();
        start->removeChild(model);
    }
}

TEST_F(QVPObjectAssetPowerupWorldTest, OnTheScreenTheStartAnimationFillsTheWindowCentre) {
    const auto model = addPowerup("kPowerupInvincibility", kAway, kLongDuration);
    asset(model)->attribute<QVAttributeStringList>("Animation Placement")->setValue("kPowerupScreenConstraint");
    asset(model)->attribute<QVAttributeAnimation>("Start Animation")->setValue(harness.animation(CCSize(320, 160)), true);
    ASSERT_TRUE(harness.enter());
    harness.camera()->setPosition(CCPoint(-50, 0));
    QVPObjectAssetPowerup* star = powerup(model);
    star->beginContact(character());
    harness.tick();
    EXPECT_EQ(star->getStartAnimation()->getParent(), star);
    EXPECT_TRUE(star->getStartAnimation()->isVisible());
    const CCPoint layer = harness.camera()->getPosition();
    EXPECT_NEAR(star->getPositionX(), 568 - layer.x, 0.01f);
    EXPECT_NEAR(star->getPositionY(), 320 - layer.y, 0.01f);
    EXPECT_NEAR(star->getScale(), 3.55f, 0.01f) << "the window's width over the animation's";
}

TEST_F(QVPObjectAssetPowerupWorldTest, DurationsAndRewardsFromAPackageNeverAbortNorOverflow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        float duration, coins, flash;
        bool stillRunning;
        int gained;
    } rows[] = {
        {"a duration that is not a number lasts until the reset", nan, 1, 0, true, 1},
        {"an infinite duration too", inf, 1, nan, true, 1},
        {"a huge one", 1e30f, 1, inf, true, 1},
        {"a negative one ends at once", -5, 1, -1, false, 1},
        {"rewards that are not a number give none", 0, nan, 1e30f, false, 0},
        {"huge rewards saturate", 0, 1e30f, 0, false, std::numeric_limits<int>::max()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto model = addPowerup("kPowerupInvincibility", kAway, row.duration);
        setRewards(model, row.coins, row.coins);
        asset(model)->attribute<QVAttributeFloat>("Camera Flash")->setValue(row.flash, true);
        asset(model)->attribute<QVAttributeFloat>("Camera Shake")->setValue(row.flash, true);
        ASSERT_TRUE(harness.enter());
        QVPScoreStore::getWorldScores("").coins.add(5);
        powerup(model)->beginContact(character());
        harness.tick(120);
        EXPECT_EQ(powerup(model) != nullptr, row.stillRunning);
        EXPECT_EQ(character()->isInvincible(), row.stillRunning);
        EXPECT_EQ(QVPScoreStore::getWorldScores("").points.current, row.gained);
        const int coinsBefore = 5;
        EXPECT_EQ(QVPScoreStore::getWorldScores("").coins.current,
                  row.gained > std::numeric_limits<int>::max() - coinsBefore ? row.gained : row.gained + coinsBefore)
            << "added with saturation";
        start->removeChild(model);
        QVPScoreStore::clear();
    }
}

TEST_F(QVPObjectAssetPowerupWorldTest, ADeadlyEdgeKillsAnInvincibleCharacterThroughItsDeathSequence) {
    setFrameEdgeState(*harness.worldModel(), QVPGameFieldCamera::kEdgeRight, QVObjectFrameEdgeStateDeadly);
    characterModel->getAssetCharacter()->attribute<QVAttributeFloat>("Camera Flash")->setValue(0.5f, true);
    const auto star = addPowerup("kPowerupInvincibility", kStand, kLongDuration);
    ASSERT_TRUE(harness.enter());
    harness.tick();
    ASSERT_TRUE(character()->isInvincible());
    testing::internal::CaptureStderr();
    character()->setBodyPosition(CCPoint(1300, 140));
    harness.tick(2);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(character(), nullptr);
    EXPECT_EQ(character()->getState(), QVPObject::kStateDying);
    EXPECT_TRUE(character()->getDefeatedNode()->isVisible());
    EXPECT_NE(log.find("[QVPScreenScene] - flash: 0.5"), std::string::npos) << log;
    ASSERT_NE(powerup(star), nullptr);
    powerup(star)->setState(QVPObject::kStateDying);
    EXPECT_FALSE(character()->isInvincible());
}

TEST_F(QVPObjectAssetPowerupWorldTest, TheMagnetDrawsPowerupsWithinReachTowardsTheCharacters) {
    const auto magnet = addPowerup("kPowerupMagnet", kStand, 1);
    const struct {
        float distance;
        float pulledTo;
    } rows[] = {{200, 175}, {20, 2.85f}, {400, 400}, {600, 600}};
    std::vector<std::shared_ptr<QVModelObjectAssetPowerup>> pulled;
    for (std::size_t i = 0; i < std::size(rows); ++i)
        pulled.push_back(addPowerup("kPowerupNone", CCPoint(1500, 300 + 40 * i), kLongDuration));
    ASSERT_TRUE(harness.enter());
    harness.tick(2);
    QVPScreenScene* scene = harness.world();
    EXPECT_TRUE(scene->isMagnetActive());
    const CCPoint centre = scene->getInputController()->getCharactersCenter();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        QVPObject* object = powerup(pulled[i]);
        ASSERT_NE(object, nullptr);
        const CCPoint position = centre + CCPoint(rows[i].distance, 0);
        object->setPosition(position);
        object->getBody()->SetTransform(b2Vec2(position.x * 0.05f, position.y * 0.05f), 0);
    }
    scene->pullPowerups();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].distance);
        const b2Vec2& body = powerup(pulled[i])->getBody()->GetPosition();
        EXPECT_NEAR(body.x / 0.05f - centre.x, rows[i].pulledTo, 0.01f);
        EXPECT_NEAR(body.y / 0.05f, centre.y, 0.01f);
    }
    harness.tick(60);
    EXPECT_EQ(powerup(magnet), nullptr);
    EXPECT_FALSE(scene->isMagnetActive()) << "its end clears the flag";
}

TEST_F(QVPObjectAssetPowerupWorldTest, AGrantedPowerupIsCollectedByTheFirstCharacterAndWithoutOneOnlyPlaced) {
    const auto model = addPowerup("kPowerupInvincibility", kAway, kLongDuration);
    const std::shared_ptr<QVModelAssetPowerup> granted = asset(model);
    granted->attribute<QVAttributeFloat>("Reward Coins")->setValue(3, true);
    start->removeChild(model);
    ASSERT_TRUE(harness.enter());
    harness.tick(2);
    QVPScreenScene* scene = harness.world();
    QVPInputController* input = scene->getInputController();
    const int characterZ = character()->getZOrder();

    scene->applyPowerup(granted, true);
    std::vector<QVPObject*> powerups = harness.objectsOfType(QVPObject::kTypePowerup);
    ASSERT_EQ(powerups.size(), 1u);
    auto* collected = dynamic_cast<QVPObjectAssetPowerup*>(powerups[0]);
    EXPECT_EQ(collected->getCollector(), character());
    EXPECT_EQ(collected->getState(), QVPObject::kStateMoving);
    EXPECT_EQ(collected->getZOrder(), characterZ + 1);
    EXPECT_TRUE(character()->isInvincible());
    EXPECT_EQ(QVPScoreStore::getWorldScores("").coins.current, 3);

    const CCPoint lastCentre = input->getCharactersCenter();
    character()->setState(QVPObject::kStateDestroyed);
    ASSERT_EQ(input->getCharacters()->count(), 0u);
    scene->applyPowerup(granted, false);
    powerups = harness.objectsOfType(QVPObject::kTypePowerup);
    ASSERT_EQ(powerups.size(), 2u);
    auto* placed = dynamic_cast<QVPObjectAssetPowerup*>(powerups[1]);
    EXPECT_EQ(placed->getCollector(), nullptr);
    EXPECT_EQ(placed->getState(), QVPObject::kStateMoving);
    EXPECT_NEAR(placed->getPositionX(), lastCentre.x, 0.01f);
    EXPECT_NEAR(placed->getPositionY(), lastCentre.y, 0.01f);
    EXPECT_EQ(collected->getState(), QVPObject::kStateDestroyed) << "the newer of the type ends the older";
    EXPECT_EQ(QVPScoreStore::getWorldScores("").coins.current, 6) << "the rewards count without a collector";
    scene->applyPowerup(nullptr, true);
}

TEST_F(QVPObjectAssetPowerupWorldTest, ResettingOrLeavingTheWorldWithEffectsActiveEndsThemWhileItIsWhole) {
    addPowerup("kPowerupMagnet", kStand, kLongDuration);
    const auto gameplay = addPowerup("kPowerupGameplay", kStand, kLongDuration);
    asset(gameplay)->attribute<QVAttributePoint>("Gravity")->setValue(CCPoint(0, -7), true);
    addPowerup("kPowerupInvincibility", kStand, kLongDuration);
    const CCPoint original = QVPGameplaySettings::shared().getGravity();
    ASSERT_TRUE(harness.enter());
    harness.tick(2);
    EXPECT_TRUE(harness.world()->isMagnetActive());
    EXPECT_TRUE(character()->isInvincible());
    EXPECT_EQ(gravity(), b2Vec2(0, -7));

    // The reset ends them and its first steps pick the new ones up.
    harness.world()->resetWorld();
    harness.tick(2);
    EXPECT_EQ(gravity(), b2Vec2(0, -7)) << "one level pushed";
    EXPECT_TRUE(character()->isInvincible());

    QVPScreenController& screens = QVPScreenController::shared();
    screens.resetToScene(QVPScreenController::kStartScreenKey);
    CCDirector::sharedDirector()->replaceScene(screens.getCurrentScene());
    // The world scene is gone: the harness no longer reads it.
    harness.tick(2);
    EXPECT_EQ(QVPGameplaySettings::shared().getGravity(), original) << "every push popped";
}

} // namespace

namespace {

// The world above with a font for the reward labels and a sound that plays
// (on SDL's dummy output) as the powerups' start sound.
class QVPObjectAssetPowerupMediaTest : public QVPObjectAssetPowerupWorldTest {
protected:
    QVPObjectAssetPowerupMediaTest() {
        folder.writeFont(font->fontPath());
        folder.write(sound->soundPath(), readWholeFile(std::string(dataRoot()) + "/audio/beep.mp3"));
    }
    ~QVPObjectAssetPowerupMediaTest() override {
        QVSound::stopAll(QVSound::kAllGroups);
        EXPECT_TRUE(QVSound::liveSounds().empty());
        experimental::AudioEngine::end();
        CocosDenshion::SimpleAudioEngine::end();
        QVPSettingsController::destroyInstance();
    }

    static const char* dataRoot() {
        const char* root = std::getenv("QV_TEST_DATA");
        return root ? root : "tests/data";
    }

    std::shared_ptr<QVModelObjectAssetPowerup> addSoundingPowerup(float duration) {
        const auto model = addPowerup("kPowerupInvincibility", kAway, duration);
        asset(model)->attribute<QVAttributeSound>("Start Sound")->setValue(sound, true);
        return model;
    }

    ScopedEnvironment dummyOutput{"SDL_AUDIODRIVER", std::string("dummy")};
    MediaFolder folder;
    std::shared_ptr<QVModelFont> font = controller.createModel<QVModelFont>();
    std::shared_ptr<QVModelSound> sound = controller.createModel<QVModelSound>();
};

TEST_F(QVPObjectAssetPowerupMediaTest, WithBothRewardLabelsItEndsWhenTheirOneSecondRiseIsOver) {
    const struct {
        bool coins, points;
        int framesDying;
    } rows[] = {{true, true, 60}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "coins " << row.coins << ", points " << row.points);
        const auto model = addPowerup("kPowerupCoin", kAway, 0);
        setRewards(model, 5, 10);
        asset(model)->attribute<QVAttributeBool>("Show coin reward")->setValue(row.coins, true);
        asset(model)->attribute<QVAttributeBool>("Show points reward")->setValue(row.points, true);
        ASSERT_TRUE(harness.enter());
        QVPObjectAssetPowerup* coin = powerup(model);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->getCoinLabel() != nullptr, row.coins);
        EXPECT_EQ(coin->getPointsLabel() != nullptr, row.points);
        coin->retain();
        coin->beginContact(character());
        harness.tick();
        int dying = 0;
        while (coin->getState() == QVPObject::kStateDying && dying < 100) {
            if (dying == 29) {
                EXPECT_TRUE(coin->getCoinLabel()->isVisible());
                EXPECT_NEAR(coin->getCoinLabel()->getPositionX(), 30, 0.5f);
                EXPECT_NEAR(coin->getCoinLabel()->getPositionY(), 50, 0.5f) << "half way up its rise";
                EXPECT_EQ(std::string(coin->getPointsLabel()->getString()), "10");
            }
            harness.tick();
            ++dying;
        }
        EXPECT_EQ(coin->getState(), QVPObject::kStateDestroyed);
        EXPECT_NEAR(dying, row.framesDying, 1);
        coin->release();
        EXPECT_EQ(QVPScoreStore::getWorldScores("").coins.current, 5) << "counted once";
        start->removeChild(model);
        QVPScoreStore::clear();
    }
}

TEST_F(QVPObjectAssetPowerupMediaTest, TheStartSoundIsForgottenWhenAResetStopsItAndTheCollectorGoesAfterwards) {
    const auto model = addSoundingPowerup(kLongDuration);
    ASSERT_TRUE(harness.enter());
    QVPObjectAssetPowerup* star = powerup(model);
    star->beginContact(character());
    harness.tick();
    ASSERT_NE(star->getStartSound(), nullptr);
    EXPECT_EQ(star->getStartSound()->getState(), QVSound::kPlaying);

    QVSound::stopAll(QVSound::kWorldGroup);
    EXPECT_EQ(star->getStartSound(), nullptr) << "the sound went and told it";
    character()->setState(QVPObject::kStateDestroyed);
    EXPECT_EQ(star->getCollector(), nullptr);
    harness.tick();
    harness.world()->resetWorld();
    harness.tick(2);
    EXPECT_TRUE(QVSound::liveSounds().empty());
}

TEST_F(QVPObjectAssetPowerupMediaTest, TheStartSoundFadesOutOnceNoCharacterLivesAndAMutedOneIsNeverHeld) {
    const auto model = addSoundingPowerup(kLongDuration);
    ASSERT_TRUE(harness.enter());
    QVPObjectAssetPowerup* star = powerup(model);
    star->retain();
    star->beginContact(character());
    harness.tick();
    ASSERT_NE(star->getStartSound(), nullptr);
    character()->clearActivePowerups();
    character()->setState(QVPObject::kStateDying);
    // The run is over at once and the world stands still: the powerup is
    // updated by hand.
    const auto updates = [star](int count) {
        for (int i = 0; i < count; ++i) star->update(1.0f / 60);
    };
    updates(30);
    ASSERT_NE(star->getStartSound(), nullptr);
    EXPECT_NEAR(star->getStartSound()->getVolume(), 0.5f, 0.05f);
    updates(31);
    EXPECT_EQ(star->getStartSound(), nullptr);
    EXPECT_TRUE(QVSound::liveSounds().empty());
    star->release();

    QVPSettingsController::shared()->muteEffectsSound = true;
    ASSERT_TRUE(harness.enter());
    star = powerup(model);
    star->beginContact(character());
    harness.tick();
    EXPECT_EQ(star->getStartSound(), nullptr);
    QVPSettingsController::shared()->muteEffectsSound = false;
}

} // namespace
