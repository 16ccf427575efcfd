/*
 * Tests the health component through the object that owns it: which hits and heals are taken, the
 * window after a hit in which others are refused, the delayed death, the damage animation and the
 * meters that follow the health. Two kinds of time are kept apart. The window is measured by a
 * clock that the fixture replaces with a number the tests move by hand, while the death delay
 * counts the seconds passed to update(). Changes reach a meter through the component's single
 * listener, so the order in which meters and components are bound and released matters.
 */
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectMeter.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVComponentHealth.h"
#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/screens/QVPObjectMeter.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPObjectAsset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Ticks of 100 ns per millisecond.
constexpr int64_t kTicksPerMs = 10000;
// The fake time in ticks. It stands still unless a test moves it, and SetUp() puts it back to 1
// because it outlives the single test.
int64_t fakeNow = 1;
int64_t fakeClock() { return fakeNow; }

// A plain asset object whose obstacle asset carries one health component.
class HealthTest : public ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        fakeNow = 1;
        QVComponentHealth::setClock(fakeClock);
    }
    void TearDown() override {
        for (QVPObjectAsset* object : objects) object->release();
        // Ends the use of the fake clock once the objects are gone, so that later tests do not
        // read it.
        QVComponentHealth::setClock(nullptr);
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    static std::shared_ptr<QVModelComponentHealth> healthModel(float health, float deathDelay = 0) {
        auto model = QVModelComponentHealth::create();
        model->attribute<QVAttributeFloat>("Health")->setValue(health, true);
        model->attribute<QVAttributeFloat>("Death Delay")->setValue(deathDelay, true);
        return model;
    }

    // Kept until the test ends.
    QVPObjectAsset* objectWith(const std::vector<std::shared_ptr<QVModelComponent>>& components) {
        auto asset = obstacle(false);
        for (const auto& component : components) asset->addChild(component);
        auto model = QVModelObjectAsset::create();
        model->setAsset(asset);
        auto* object = new QVPObjectAsset(model);
        objects.push_back(object);
        return object;
    }

    // Makes a new object on each call and points owner at it. Earlier objects stay on the list, so
    // references from earlier calls remain valid until TearDown().
    QVComponentHealth& healthOf(float health, float deathDelay = 0) {
        owner = objectWith({healthModel(health, deathDelay)});
        return *owner->getHealthComponent();
    }

    QVComponentHealth& healthWithDamageAnimation() {
        auto model = healthModel(5);
        model->attribute<QVAttributeAnimation>("Taking Damage Anim.")->setValue(oneFrameAnimation(), true);
        owner = objectWith({model});
        return *owner->getHealthComponent();
    }

    QVPObjectAsset* owner = nullptr;
    std::vector<QVPObjectAsset*> objects;
};

TEST_F(HealthTest, HitsHealsAndWindowsFollowTheRules) {
    // One call of applyDamage(): the clock first moves on by laterMs, then the amount is applied
    // with a window of that many seconds. A negative amount heals. The last two fields are the
    // expected result and the health afterwards.
    struct Step {
        int64_t laterMs;
        int32_t amount;
        float seconds;
        bool taken;
        int32_t health;
    };
    struct Case {
        const char* name;
        float modelHealth;
        std::vector<Step> steps;
    };
    // In the first row 5 - 3 leaves 2 and opens a window of 500 ms. The hit at 499 ms is refused
    // and the one at exactly 500 ms is taken. A heal returns false even when it works: 2 + 10 is
    // capped at 5. The smallest 32-bit amount would overflow if it were subtracted in 32 bits, and
    // a window of 1e30 seconds does not fit a 64-bit count of ticks, so both must end at a limit
    // and not wrap round.
    const Case cases[] = {
        {"a hit, then a second within the window", 5, {{0, 3, 0.5f, true, 2}, {499, 1, 0, false, 2}, {1, 1, 0, true, 1}}},
        {"health of 0 or less starts and stays at 1", -4, {{0, -10, 0, false, 1}}},
        {"damage beyond the health clamps at 0", 5, {{0, 9, 0, true, 0}, {1, -3, 0, false, 0}}},
        {"a heal is capped at the maximum", 5, {{0, 3, 0, true, 2}, {1, -10, 0, false, 5}}},
        {"a heal is refused inside a window", 5, {{0, 3, 1, true, 2}, {10, -1, 0, false, 2}}},
        {"damage 0 opens a window", 5, {{0, 0, 1, true, 5}, {10, 1, 0, false, 5}}},
        {"the extreme amounts", 5, {{0, std::numeric_limits<int32_t>::min(), 0, false, 5},
                                    {0, std::numeric_limits<int32_t>::max(), 0, true, 0}}},
        {"a window of NaN seconds is none", 5, {{0, 1, NAN, true, 4}, {0, 1, 0, true, 3}}},
        {"a window of 1e30 seconds lasts", 5, {{0, 1, 1e30f, true, 4}, {1000000000, 1, 0, false, 4}}},
        {"a negative window is none", 5, {{0, 1, -1e30f, true, 4}, {0, 1, 0, true, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own component and so starts without a window. The clock is not reset
        // between rows; only the time passed within a row counts.
        QVComponentHealth& health = healthOf(c.modelHealth);
        for (const Step& step : c.steps) {
            fakeNow += step.laterMs * kTicksPerMs;
            EXPECT_EQ(health.applyDamage(step.amount, step.seconds), step.taken);
            EXPECT_EQ(health.health, step.health);
        }
    }
}

// The model's health is cut to a whole number, 7.9 to 7, and then raised to at least 1.
TEST_F(HealthTest, TheMaximumIsAtLeastOne) {
    EXPECT_EQ(healthOf(0).getMaxHealth(), 1);
    EXPECT_EQ(healthOf(7.9f).getMaxHealth(), 7);
}

TEST_F(HealthTest, TheWindowRunsWhilePausedBecauseOnlyTheClockCounts) {
    QVComponentHealth& health = healthOf(5);
    // Opens a window of one second. The updates that follow leave the clock alone, so the next hit
    // is still refused; 1000 ms are 10,000,000 ticks, which ends the window.
    ASSERT_TRUE(health.applyDamage(1, 1));
    for (int frame = 0; frame < 120; ++frame) owner->update(0); // paused frames
    EXPECT_FALSE(health.applyDamage(1, 0));
    fakeNow += 1000 * kTicksPerMs;
    EXPECT_TRUE(health.applyDamage(1, 0));
}

TEST_F(HealthTest, AFatalHitAsksForTheDeathAfterTheDelay) {
    struct Case {
        float delay;
        int updatesBeforeDeath;
    };
    // With updates of 0.25 s, a delay of 0.5 is reached by the second (0.25 + 0.25) and one of 0.6
    // by the third, at 0.75. No delay and a delay of NaN both need one update, since the hit
    // itself does not mark the owner for death.
    const Case cases[] = {{0, 1}, {NAN, 1}, {0.5f, 2}, {0.6f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        QVComponentHealth& health = healthOf(2, c.delay);
        ASSERT_TRUE(health.applyDamage(5, 0));
        EXPECT_TRUE(health.isDeathPending());
        int updates = 0;
        // The limit of 10 keeps a death that never comes from hanging the test.
        while (!owner->isPendingDeath() && updates < 10) {
            health.update(0.25f);
            ++updates;
        }
        EXPECT_EQ(updates, c.updatesBeforeDeath);
        // Once the request has reached the owner, the component no longer counts the death as
        // pending.
        EXPECT_FALSE(health.isDeathPending());
    }
}

// Even 100 updates of a whole second each do not use up such a delay, though the health is already
// 0.
TEST_F(HealthTest, AHugeDeathDelayKeepsTheObjectAlive) {
    QVComponentHealth& health = healthOf(1, 1e30f);
    ASSERT_TRUE(health.applyDamage(1, 0));
    for (int frame = 0; frame < 100; ++frame) health.update(1);
    EXPECT_FALSE(owner->isPendingDeath());
}

TEST_F(HealthTest, TheDamageAnimationIsShownAtPriorityZeroUntilItEnds) {
    QVComponentHealth& health = healthWithDamageAnimation();
    QVPAnimationObject* animation = health.getDamageAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->isVisible());

    // A hit of 0 counts as taken and brings up the animation too, without changing the health.
    ASSERT_TRUE(health.applyDamage(0, 0));
    EXPECT_EQ(owner->getCurrentAnimationNode(), nullptr) << "shown at the next update";
    health.update(0);
    EXPECT_EQ(owner->getCurrentAnimationNode(), animation);
    EXPECT_EQ(owner->getCurrentAnimationKey(), int(QVPObjectAsset::kHealthAnimation));

    // The end of the animation is reported by hand, so the test does not have to play it through.
    health.onDamageAnimationFinished();
    EXPECT_NE(owner->getCurrentAnimationNode(), animation);
    EXPECT_FALSE(animation->isVisible());
}

TEST_F(HealthTest, DyingTakesTheDamageAnimationAway) {
    QVComponentHealth& health = healthWithDamageAnimation();
    health.applyDamage(1, 0);
    // The animation appears only at an update, so this has to come before the change of state;
    // otherwise there would be nothing to take away.
    health.update(0);
    owner->setState(QVPObject::kStateDying);
    EXPECT_NE(owner->getCurrentAnimationNode(), health.getDamageAnimation());
}

TEST_F(HealthTest, TheListenerHearsEveryChange) {
    QVComponentHealth& health = healthOf(5);
    std::vector<float> heard;
    // The listener gets the new health and not the amount: 5 - 2 gives 3, the heal 4 and the third
    // hit 3 again. That hit opens a window of 10 seconds, which refuses the last one.
    health.listener = [&heard](float value) { heard.push_back(value); };
    health.applyDamage(2, 0);
    health.applyDamage(-1, 0);
    health.applyDamage(1, 10);
    health.applyDamage(1, 0); // refused: nothing heard
    EXPECT_EQ(heard, (std::vector<float>{3, 4, 3}));
}

// Meters bound to health components, each held by the test alone.
class HealthMeterTest : public HealthTest {
protected:
    // Returns a meter with a single reference, so that the test's release() destroys it at once.
    // Popping the pool drops the meter's autorelease reference, but also those of everything else
    // waiting there; an object needed after this call must have another owner.
    QVPObjectMeter* meter() {
        QVPObjectMeter* made = QVPObjectMeter::create(QVModelObjectMeter::create());
        made->retain();
        // The test's release is then the last.
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        return made;
    }
};

TEST_F(HealthMeterTest, AMeterShowsTheHealthAndFollowsIt) {
    QVComponentHealth& health = healthOf(10);
    // The hit comes before the binding, so the meter must read the current health, 10 - 4 = 6,
    // when it is bound. The later hit reaches it through the listener, without an update.
    health.applyDamage(4, 0);
    QVPObjectMeter* bar = meter();
    bar->bindHealthComponent(*owner);
    EXPECT_FLOAT_EQ(bar->getShownValue(), 6);
    EXPECT_FLOAT_EQ(bar->getMaximum(), 10);
    health.applyDamage(1, 0);
    EXPECT_FLOAT_EQ(bar->getShownValue(), 5);
    bar->release();
}

// The object has no health component to bind, so the meter keeps showing its initial 1.
TEST_F(HealthMeterTest, AnObjectWithoutHealthLeavesTheMeterAsItWas) {
    QVPObjectMeter* bar = meter();
    bar->bindHealthComponent(*objectWith({}));
    EXPECT_FLOAT_EQ(bar->getShownValue(), 1);
    bar->release();
}

TEST_F(HealthMeterTest, NeitherSideCallsTheOtherAfterItIsGone) {
    QVComponentHealth& health = healthOf(10);
    QVPObjectMeter* first = meter();
    QVPObjectMeter* last = meter();
    first->bindHealthComponent(*owner);
    // The component has one listener, so this binding replaces the first. When the first meter
    // goes it must leave the listener alone, as it now belongs to the last.
    last->bindHealthComponent(*owner);
    first->release();
    health.applyDamage(3, 0);
    EXPECT_FLOAT_EQ(last->getShownValue(), 7) << "the meter bound last still hears";
    last->release();
    health.applyDamage(3, 0); // reaches no meter (ASan)

    QVPObjectMeter* outliving = meter();
    outliving->bindHealthComponent(*owner);
    // The owner made by healthOf() is the last entry on the list, so this removes exactly that one
    // and TearDown() does not release it again. The meter released afterwards must not reach for
    // the component it was bound to.
    objects.pop_back(); // the component goes first
    owner->release();
    owner = nullptr;
    outliving->release();
}

} // namespace

namespace {

// A character with health in the input controller when meters are made.
class CharacterMeterTest : public HealthMeterTest {
protected:
    void SetUp() override {
        HealthMeterTest::SetUp();
        // The character is registered with the input controller before a meter is made, since a
        // new meter looks there for its health. It is not on the objects list, so TearDown() does
        // not release it with the others.
        auto asset = QVModelAssetCharacter::create();
        asset->setCollisionShapeBox(cocos2d::CCSize(20, 40), cocos2d::CCPoint(0, 0));
        asset->addChild(healthModel(8));
        auto model = QVModelObjectAssetCharacter::create();
        model->setAsset(asset);
        character = QVPObjectAssetCharacter::create(model);
        QVPInputController::shared()->addCharacter(character);
    }

    QVComponentHealth& health() const { return *character->getHealthComponent(); }

    QVPObjectAssetCharacter* character = nullptr;
};

TEST_F(CharacterMeterTest, AMeterBindsToTheFirstCharacterAndUnbindsOnlyItself) {
    QVPObjectMeter* first = meter();
    // The maximum of 8 is the character's: the meter was bound when it was made, without a call of
    // bindHealthComponent().
    EXPECT_FLOAT_EQ(first->getMaximum(), 8);
    QVPObjectMeter* last = meter();
    first->release();
    ASSERT_TRUE(health().listener) << "the meter bound last still hears";
    health().applyDamage(2, 0);
    EXPECT_FLOAT_EQ(last->getShownValue(), 6);
    last->release();
    // The meter bound last clears the listener when it goes, so the component has nobody left to
    // call.
    EXPECT_FALSE(health().listener);
}

} // namespace
