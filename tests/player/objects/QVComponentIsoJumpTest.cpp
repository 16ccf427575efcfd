/*
 * Drives an iso-jump component through a placed asset object and checks its flight, its landing,
 * its sounds and its effect on the owner. A test configures a jump model, jumper puts it into an
 * asset and gives the placed object a body, and send passes a button code from the shared control
 * node to the input controller. The tests look at the outcome after a following update. Height is
 * read from the animation nodes, since the body takes it over only when the owner dies in the air.
 */
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelComponentIsoJump.h"
#include "model/objects/QVModelObjectButtonControl.h"
#include "model/objects/QVModelObjectImage.h"
#include "player/QVPInputController.h"
#include "player/objects/QVComponentHealth.h"
#include "player/objects/QVComponentIsoJump.h"
#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/screens/QVObjectModelHolder.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/WorldObjectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kPressed = 11;
constexpr int kReleased = 12;
constexpr int kJumpKey = QVPObjectAsset::kIsoJumpAnimation;

// Objects in the world layer whose asset jumps on the control named "A";
// sound models 1 and 2 are the jump and double-jump sounds.
class IsoJumpTest : public WorldSoundFixture {
protected:
    void SetUp() override {
        WorldSoundFixture::SetUp();
        writeTones(2);
        // The autorelease gives up the reference that came from new once the pool drains. The
        // retain below is the one that keeps the node until TearDown.
        auto* node = new CCNode();
        node->autorelease();
        auto model = QVModelObjectButtonControl::create();
        model->setName("A");
        node->setUserObject(QVObjectModelHolder::create(model));
        control = node;
        control->retain();
    }
    void TearDown() override {
        control->release();
        WorldSoundFixture::TearDown();
    }

    // An animation of one image frame lasting that long.
    static std::shared_ptr<QVModelAnimation> frames(float duration = 10) {
        // The default of ten seconds equals the 600 frames that framesToLanding waits at most, at
        // 60 frames a second.
        auto model = animation(duration, 1);
        model->addChild(QVModelObjectImage::create());
        return model;
    }

    static std::shared_ptr<QVModelSound> sound(uint32_t id) {
        auto model = QVModelSound::create();
        model->setId(id);
        return model;
    }

    static std::shared_ptr<QVModelComponentIsoJump> jumpModel(bool withAnimation = true) {
        auto model = QVModelComponentIsoJump::create();
        model->attribute<QVAttributeStringList>("Event")->setValue("kButton-A-0", true);
        if (withAnimation) model->attribute<QVAttributeAnimation>("Animation")->setValue(frames(), true);
        // The two ids are what playing looks up, so the first jump and a jump in the air can be
        // told apart by sound.
        model->attribute<QVAttributeSound>("Jump Sound")->setValue(sound(1), true);
        model->attribute<QVAttributeSound>("Double Jump Sound")->setValue(sound(2), true);
        return model;
    }

    template <class Attribute, class Value>
    static void set(QVModel& model, const char* name, Value value) {
        model.attribute<Attribute>(name)->setValue(value, true);
    }

    TestAsset* jumper(const std::vector<std::shared_ptr<QVModelComponent>>& components) {
        auto model = boxModel(CCPoint(100, 100));
        for (const auto& component : components) model->getAsset()->addChild(component);
        TestAsset* object = place(model);
        object->createPhysicsBody(world, false);
        return object;
    }

    static QVComponentIsoJump& jumpOf(QVPObject& object) {
        // Searches by type and not by position, because a test may put another component first, as
        // the health test does. A missing jump throws and so fails the test instead of handing
        // back an invalid reference.
        for (QVComponent* component : object.getComponents())
            if (auto* jump = dynamic_cast<QVComponentIsoJump*>(component)) return *jump;
        throw std::logic_error("no iso-jump");
    }

    void send(int code) const { QVPInputController::shared()->notifyActionSubscribers(control, code, 0); }
    void tap() const {
        send(kPressed);
        send(kReleased);
    }

    // Frames until the jump lands; -1 when it has not after that many.
    static int framesToLanding(TestAsset& object, int most = 600) {
        // The check follows the update, so the result includes the landing update: a jump that
        // ends in the third update gives 3. An object already on the ground gives 1, so a positive
        // result proves a landing only after a jump was seen.
        for (int i = 1; i <= most; ++i) {
            object.update(kFrame);
            if (!jumpOf(object).isJumping()) return i;
        }
        return -1;
    }

    static long playing(uint32_t id) {
        const auto& sounds = QVSound::liveSounds();
        // Counts over the live sounds of the whole program, not of one object. A live sound may
        // lack a model or may have stopped, hence the null check and the look at the state.
        return std::count_if(sounds.begin(), sounds.end(), [id](QVSound* live) {
            return live->getModel() && live->getModel()->id() == id && live->getState() == QVSound::kPlaying;
        });
    }

    CCNode* control = nullptr;
};

TEST_F(IsoJumpTest, DoubleJumpsStackUpToTheCountAndLandTogether) {
    auto model = jumpModel();
    set<QVAttributeFloat>(*model, "Jump Count", 2.0f);
    TestAsset* object = jumper({model});
    QVComponentIsoJump& jump = jumpOf(*object);

    send(kPressed);
    object->update(kFrame);
    EXPECT_TRUE(jump.isJumping());
    EXPECT_EQ(object->getCurrentAnimationKey(), kJumpKey);
    EXPECT_FALSE(object->isActive()) << "the owner's self-movement pauses";
    EXPECT_EQ(playing(1), 1);
    EXPECT_EQ(playing(2), 0);
    object->update(kFrame);
    EXPECT_TRUE(jump.isActive());

    // The release makes the next press a new one while the object is still in the air. Both codes
    // go out before one update, which raises the count to 2.
    send(kReleased);
    send(kPressed);
    object->update(kFrame);
    EXPECT_EQ(jump.getJumpCount(), 2);
    EXPECT_EQ(playing(2), 1);
    // The test sets no velocity, so 50 is what a jump begins with by default. Reading it straight
    // after the restarting update shows that this update takes nothing off yet.
    EXPECT_FLOAT_EQ(jump.getVelocity().y, 50) << "the velocity starts again";
    tap();
    object->update(kFrame);
    EXPECT_EQ(jump.getJumpCount(), 2) << "a third request is ignored";

    // One entry per jump: taking one away leaves the other shown.
    object->removeStateAnimation(kJumpKey, jump.getJumpAnimation(), model->getCollisionShape());
    EXPECT_EQ(object->getCurrentAnimationKey(), kJumpKey);

    EXPECT_GT(framesToLanding(*object), 0);
    // One of the two entries was taken away by hand above, so landing has to clear the one that is
    // left. The key -1 stands for no state animation.
    EXPECT_EQ(object->getCurrentAnimationKey(), -1);
    EXPECT_EQ(jump.getJumpCount(), 0);
    EXPECT_TRUE(object->isActive());
    EXPECT_FALSE(jump.getJumpAnimation()->isVisible());
    EXPECT_EQ(playing(1) + playing(2), 0) << "landing stops both sounds";
}

TEST_F(IsoJumpTest, WithoutAnAnimationARequestDoesNothing) {
    // The control binding and the sounds are still set, so the missing animation alone must
    // prevent the jump, the owner's pause and the sound.
    TestAsset* object = jumper({jumpModel(false)});
    send(kPressed);
    object->update(kFrame);
    EXPECT_FALSE(jumpOf(*object).isJumping());
    EXPECT_TRUE(object->isActive());
    EXPECT_EQ(object->getCurrentAnimationKey(), -1);
    EXPECT_EQ(playing(1), 0);
}

TEST_F(IsoJumpTest, AShortDurationSnapsTheLiftedNodesBack) {
    auto model = jumpModel();
    set<QVAttributeFloat>(*model, "Jump Duration", 0.1f);
    TestAsset* object = jumper({model});
    QVPAnimationObject* attached = QVPAnimationObject::create(frames(), object, false);
    object->attachObject(attached);
    QVComponentIsoJump& jump = jumpOf(*object);
    send(kPressed);
    object->update(kFrame);
    object->update(kFrame);
    EXPECT_GT(jump.getJumpAnimation()->getPositionY(), 0);
    EXPECT_FLOAT_EQ(attached->getPositionY(), jump.getJumpAnimation()->getPositionY());
    // At 60 frames a second 0.1 s is 6 frames. Two updates have already run, so about 4 remain,
    // and the bounds 3 and 6 leave room for rounding and for how the starting update counts.
    const int landing = framesToLanding(*object);
    EXPECT_GE(landing, 3);
    EXPECT_LE(landing, 6) << "the flight would last longer than 0.1 s";
    EXPECT_TRUE(jump.getJumpAnimation()->getPosition().equals(CCPointZero));
    EXPECT_TRUE(attached->getPosition().equals(CCPointZero));
}

TEST_F(IsoJumpTest, AHeldContinuousJumpStartsAgainAfterEachLanding) {
    auto model = jumpModel();
    set<QVAttributeBool>(*model, "Continuous Jump", true);
    // 0.05 s is 3 frames, so within the 30 updates even a cycle of 6 frames yields the 5 starts
    // asked for.
    set<QVAttributeFloat>(*model, "Jump Duration", 0.05f);
    TestAsset* object = jumper({model});
    send(kPressed);
    int starts = 0;
    bool wasJumping = false;
    for (int i = 0; i < 30; ++i) {
        object->update(kFrame);
        if (jumpOf(*object).isJumping() && !wasJumping) ++starts;
        wasJumping = jumpOf(*object).isJumping();
    }
    EXPECT_GE(starts, 5);
    send(kReleased);
    // Lets a jump that was in flight at the release finish. The result is not used, since the
    // object may already be on the ground.
    framesToLanding(*object);
    for (int i = 0; i < 10; ++i) object->update(kFrame);
    EXPECT_FALSE(jumpOf(*object).isJumping()) << "released, it stays on the ground";
}

TEST_F(IsoJumpTest, TheCurrentAppearanceIsTheNodeLifted) {
    auto health = QVModelComponentHealth::create();
    set<QVAttributeFloat>(*health, "Health", 5.0f);
    health->attribute<QVAttributeAnimation>("Taking Damage Anim.")->setValue(frames(), true);
    TestAsset* object = jumper({health, jumpModel()});
    object->getHealthComponent()->applyDamage(1, 0);
    object->update(kFrame);
    QVPAnimationObject* damage = object->getHealthComponent()->getDamageAnimation();
    // The damage animation must be the shown node before the jump starts, otherwise the height
    // below would be checked on the wrong node.
    ASSERT_EQ(object->getCurrentAnimationNode(), damage);
    send(kPressed);
    for (int i = 0; i < 5; ++i) object->update(kFrame);
    EXPECT_TRUE(jumpOf(*object).isJumping());
    EXPECT_GT(damage->getPositionY(), 0);
    EXPECT_FLOAT_EQ(jumpOf(*object).getJumpAnimation()->getPositionY(), 0);
}

TEST_F(IsoJumpTest, NoUpwardVelocityLandsAtOnceEvenWithSynchronisedFrames) {
    for (float top : {0.0f, -5.0f}) {
        SCOPED_TRACE(top);
        auto model = jumpModel();
        set<QVAttributeBool>(*model, "Syncronize Animation", true);
        // The sideways speed of 10 makes the position check cover x as well: a jump that ends in
        // its first update must leave no offset on either axis.
        set<QVAttributePoint>(*model, "Jump Velocity", CCPoint(10, top));
        TestAsset* object = jumper({model});
        send(kPressed);
        object->update(kFrame);
        EXPECT_FALSE(jumpOf(*object).isJumping());
        EXPECT_TRUE(jumpOf(*object).getJumpAnimation()->getPosition().equals(CCPointZero));
        send(kReleased);
    }
}

TEST_F(IsoJumpTest, AnOwnerDyingInTheAirIsMovedToWhereItWasShown) {
    TestAsset* object = jumper({jumpModel()});
    QVComponentIsoJump& jump = jumpOf(*object);
    send(kPressed);
    for (int i = 0; i < 10; ++i) object->update(kFrame);
    const float lift = jump.getJumpAnimation()->getPositionY();
    ASSERT_GT(lift, 0);
    const float bodyY = object->getBody()->GetPosition().y;
    const float nodeY = object->getPositionY();
    object->setState(QVPObject::kStateDying);
    // The factor 0.05 turns points into body units, so a lift of 10 points raises the body by 0.5.
    // The object's node takes over the same lift in points while the animation node returns to
    // zero, which keeps the shown height unchanged.
    EXPECT_NEAR(object->getBody()->GetPosition().y, bodyY + lift * 0.05f, 1e-4);
    EXPECT_FLOAT_EQ(object->getPositionY(), nodeY + lift);
    EXPECT_FALSE(jump.isJumping());
    EXPECT_EQ(object->getCurrentAnimationKey(), -1);
    EXPECT_TRUE(jump.getJumpAnimation()->getPosition().equals(CCPointZero));
    EXPECT_FALSE(jump.getJumpAnimation()->isVisible());
    tap();
    object->update(kFrame);
    EXPECT_FALSE(jump.isJumping()) << "a dying owner jumps no more";
}

TEST_F(IsoJumpTest, AnObjectThatIsNoCharacterLandsIdle) {
    TestAsset* object = jumper({jumpModel()});
    send(kPressed);
    object->update(kFrame);
    // The owner leaves idle while it is airborne, so the idle state at the end has to come from
    // the landing.
    object->setState(QVPObject::kStateMoving);
    EXPECT_GT(framesToLanding(*object), 0);
    EXPECT_EQ(object->getState(), QVPObject::kStateIdle);
}

TEST_F(IsoJumpTest, AGroundAnimationShowsAtTheFeetWhileAirborne) {
    auto model = jumpModel();
    model->attribute<QVAttributeAnimation>("Ground")->setValue(frames(), true);
    TestAsset* object = jumper({model});
    // The node exists before any jump and is a child of the owner, not of the jump animation, so
    // raising that animation does not carry it along.
    QVPAnimationObject* ground = jumpOf(*object).getGroundAnimation();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getParent(), object);
    EXPECT_FALSE(ground->isVisible());
    send(kPressed);
    object->update(kFrame);
    EXPECT_TRUE(ground->isVisible());
    framesToLanding(*object);
    EXPECT_FALSE(ground->isVisible());
}

// A character lands as from a fall: on the ground, its own jumps counted
// afresh, idle.
TEST_F(IsoJumpTest, ACharacterLandsOnTheGround) {
    auto asset = QVModelAssetCharacter::create();
    asset->setCollisionShapeBox(CCSize(20, 40), CCPointZero);
    asset->addChild(jumpModel());
    auto model = QVModelObjectAssetCharacter::create();
    model->setAsset(asset);
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(model);
    layer->addChild(character);
    QVComponentIsoJump& jump = jumpOf(*character);
    send(kPressed);
    // Updates the jump alone and not the character, so the character's own update cannot change
    // the ground flag or the state checked below.
    jump.update(kFrame);
    ASSERT_TRUE(jump.isJumping());
    // Puts the character into the air by hand; the landing has to set both values back.
    character->setOnGround(false);
    character->setState(QVPObject::kStateJumping);
    for (int i = 0; i < 600 && jump.isJumping(); ++i) jump.update(kFrame);
    EXPECT_FALSE(jump.isJumping());
    EXPECT_TRUE(character->isOnGround());
    EXPECT_EQ(character->getJumpCount(), 0);
    EXPECT_EQ(character->getState(), QVPObject::kStateIdle);
}

} // namespace
