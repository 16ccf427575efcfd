/*
 * Checks a playable character against a real Box2D world: its states, jumps, movement, ground
 * test, fixtures, joints and visible animation. A test builds a character model, creates the
 * character from it, adds a body where physics matters, changes shared gameplay settings or calls
 * an input method, and then reads the outcome from the body, the node or the character. The
 * character applies much of its input inside update, so many tests call update before looking at
 * the body. The world advances only where a test steps it, which is why velocities can be compared
 * exactly after an update. Bodies have to be cleaned up while the world still exists, either by
 * the test itself or by the fixture's destructor.
 */
#include "player/objects/QVPObjectAssetCharacter.h"

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeShape.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelPolygon.h"
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPPhysics.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

// A character whose invincibility the test decides.
class TestCharacter : public QVPObjectAssetCharacter {
public:
    using QVPObjectAssetCharacter::QVPObjectAssetCharacter;
    // The character consults this virtual when it is asked to die, so flipping the flag between
    // two setState calls makes the second one refused or accepted without setting up a powerup.
    bool isInvincible() const override { return invincible; }
    bool invincible = false;
};

// The tests change the shared gameplay settings only between a push and its
// pop, which restores all a character's settings change but these.
class QVPObjectAssetCharacterTest : public ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        // The push has to come before any setting is changed, by the lines below or by creating a
        // character, since creating one can write its asset's settings into the shared object.
        settings.pushOverrides();
        // Read before setForcedMovement below overwrites one of them. The list fills the struct by
        // position, so its order has to match the field order of unsaved: three flags, then two
        // floats.
        unsaved = {settings.isFixedPosition(), settings.isForcedMovement(), settings.isAutoImageDirection(),
                   settings.getJumpGroundThreshold(), settings.getGameSpeedCurrent()};
        // A common starting point for the tests that compare exact velocities: nothing moves the
        // character by itself, landing does not bounce it, and friction is 1 on both axes. A test
        // that needs something else sets it after this.
        settings.setForcedMovement(false);
        settings.setBounceForce(CCPointZero);
        settings.setCharacterFriction(CCPoint(1, 1));
    }
    void TearDown() override {
        // The pop comes first and the five saved values are written after it, so these explicit
        // values are the ones that remain for the next test.
        settings.popOverrides();
        settings.setFixedPosition(unsaved.fixedPosition);
        settings.setForcedMovement(unsaved.forcedMovement);
        settings.setAutoImageDirection(unsaved.autoImageDirection);
        settings.setJumpGroundThreshold(unsaved.jumpGroundThreshold);
        settings.setGameSpeedCurrent(unsaved.gameSpeedCurrent);
        // The controller is a singleton holding the characters that tests added. Dropping it here
        // keeps them out of the next test, and lets go of them while the world and its bodies
        // still exist.
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    // A character asset with one-frame default and defeated animations and a 20 × 40 box.
    static std::shared_ptr<QVModelObjectAssetCharacter> characterModel(const CCPoint& position = CCPoint(100, 200)) {
        // Each call builds its own asset, so a test can add a component, clear an animation or
        // replace the shape without changing another character's model.
        const auto asset = QVModelAssetCharacter::create();
        asset->attribute<QVAttributeAnimation>("Default Animation")->setValue(oneFrameAnimation());
        asset->attribute<QVAttributeAnimation>("Defeated Animation")->setValue(oneFrameAnimation());
        // The point (0, 0) centres the box on the position. At (100, 200) it spans x 90 to 110 and
        // y 180 to 220. The tests use 20 pixels to a world unit, so the body is at (5, 10), 1 wide
        // and 2 high.
        asset->setCollisionShapeBox(CCSize(20, 40), CCPoint(0, 0));
        const auto model = QVModelObjectAssetCharacter::create();
        model->setAsset(asset);
        model->attribute<QVAttributePoint>("Position")->setValue(position, true);
        return model;
    }

    // Changes the model it is given and hands the same one back, so that it can be wrapped around
    // characterModel(). With no defeated animation to play, a character asked for state 4 goes on
    // to state 5 within the same call.
    static std::shared_ptr<QVModelObjectAssetCharacter> withoutDefeatedAnimation(
        std::shared_ptr<QVModelObjectAssetCharacter> model) {
        model->getAssetCharacter()->attribute<QVAttributeAnimation>("Defeated Animation")->setValue(nullptr);
        return model;
    }

    TestCharacter* makeCharacter(const std::shared_ptr<QVModelObjectAssetCharacter>& model) {
        auto* character = new TestCharacter(model);
        character->autorelease();
        return character;
    }

    // A character of the model with a body in the test's world.
    QVPObjectAssetCharacter* bodied(const std::shared_ptr<QVModelObjectAssetCharacter>& model) {
        // The settings are read while the character and its body are made, so a test has to set
        // things such as the fixed position before calling this. The result can have no body, when
        // the model has no collision shape.
        QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(model);
        character->createPhysicsBody(world, true);
        characters.push_back(character);
        // Keeps the character alive until the destructor, whatever the test or the controller
        // releases in between. The destructor's release balances it.
        character->retain();
        return character;
    }

    // The bodies go before the world.
    ~QVPObjectAssetCharacterTest() override {
        // Runs after TearDown and before the base fixture's members are destroyed. Some tests have
        // already cleaned up their characters, so cleanup has to tolerate a second call on the
        // same character.
        for (QVPObjectAssetCharacter* character : characters) {
            character->cleanup();
            character->release();
        }
    }

    static int count(const std::string& text, const std::string& part) {
        int found = 0;
        // The search resumes one character after the last match, so overlapping matches count too:
        // "aa" is found twice in "aaa". An empty text gives 0.
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
        return found;
    }

    // Holds one reference for each entry. Only characters made by bodied are listed; a test that
    // calls create and createPhysicsBody itself has to call cleanup itself.
    std::vector<QVPObjectAssetCharacter*> characters;

    QVPGameplaySettings& settings = QVPGameplaySettings::shared();
    struct {
        bool fixedPosition, forcedMovement, autoImageDirection;
        float jumpGroundThreshold, gameSpeedCurrent;
    } unsaved{};
};

TEST_F(QVPObjectAssetCharacterTest, IsAnActiveCollidingCharacterShowingItsDefaultAnimation) {
    const auto model = characterModel();
    // Set on the model before the character is created, because the test looks at how creation
    // passes the opacity on to the animation node.
    model->attribute<QVAttributeFloat>("Opacity")->setValue(0.5f, true);
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(model);
    EXPECT_TRUE(character->isActivated());
    EXPECT_EQ(character->getCollisionType(), QVPObjectAsset::kCharacterCollision);
    EXPECT_EQ(character->getDestroyType(), QVPObjectAsset::kDestroyEnemyCollision);
    EXPECT_EQ(character->getTypeFlags(), QVPObject::kTypeCharacter);
    EXPECT_FALSE(character->isLinearMovement());
    EXPECT_EQ(character->getCharacterModel(), model);

    QVPAnimationObject* node = character->getDefaultNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), character);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getOpacityFactor(), 0.5f);
}

TEST_F(QVPObjectAssetCharacterTest, TakesTheGameplaySettingsOfItsAsset) {
    const auto model = characterModel();
    const auto component = QVModelComponentCharacterGameplaySettings::create();
    component->attribute<QVAttributePoint>("Max Speed")->setValue(CCPoint(12, 3), true);
    component->attribute<QVAttributeBool>("Direct Movement")->setValue(true, true);
    // The component hangs below the asset, not below the placed object, and has to be there before
    // create. The move speed then shows up in the shared settings, while direct movement is asked
    // of the character.
    model->getAssetCharacter()->addChild(component);
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(model);
    EXPECT_EQ(settings.getMoveSpeed(), CCPoint(12, 3));
    EXPECT_TRUE(character->isDirectMovement());
}

TEST_F(QVPObjectAssetCharacterTest, HasADynamicBodyMeetingOnlyOrdinaryFixtures) {
    for (bool fixedRotation : {false, true}) {
        SCOPED_TRACE(fixedRotation ? "fixed rotation" : "free rotation");
        // Set before the body is made, since the flag is taken over into the body at that point.
        // Each pass therefore needs a new character.
        settings.setFixedRotation(fixedRotation);
        QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(characterModel());
        character->createPhysicsBody(world, true);
        b2Body* body = character->getBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        EXPECT_EQ(body->IsFixedRotation(), fixedRotation);
        const b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_FALSE(fixture->IsSensor());
        // Box2D lets two fixtures meet when each one's mask contains the other's category. Mask
        // 0x0001 admits fixtures with Box2D's default category and leaves out 0x0002, the
        // characters' own. The shared negative group rules out contact between characters as well,
        // and Box2D looks at the group before the masks.
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0002);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0001);
        EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
        EXPECT_EQ(character->getTargetPosition(), CCPoint(100, 200));
        // This character is not in the fixture's list, so its body is removed here, before the
        // next pass and before the world goes.
        character->cleanup();
    }
}

TEST_F(QVPObjectAssetCharacterTest, FollowsItsBodyEveryUpdate) {
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(characterModel());
    character->createPhysicsBody(world, true);
    // The body is moved behind the character's back and update copies it over: 7 × 20 = 140 and -2
    // × 20 = -40. The angle of 0.5 radians is 28.64789 degrees, negated because cocos2d counts
    // clockwise rotation as positive and Box2D counterclockwise.
    character->getBody()->SetTransform(b2Vec2(7, -2), 0.5f);
    character->update(1.0f / 60);
    EXPECT_FLOAT_EQ(character->getPosition().x, 140);
    EXPECT_FLOAT_EQ(character->getPosition().y, -40);
    EXPECT_NEAR(character->getRotation(), -28.647890f, 1e-4f);
    character->cleanup();
}

// Which state a character ends in when asked for another.
TEST_F(QVPObjectAssetCharacterTest, DyingAndDestroyedAreFinal) {
    struct Case {
        int from, to;
        bool invincible;
        int result;
    };
    // From state 4 only 5 is accepted, and from 5 nothing is. Invincibility blocks the step from 0
    // to 4 but not the one from 4 to 5, so a character that is already dying can still finish.
    // States 1 and 3 can be left freely.
    const Case cases[] = {
        {0, 3, false, 3}, {3, 1, false, 1}, {0, 4, false, 4}, {0, 4, true, 0}, {4, 0, false, 4},
        {4, 3, false, 4}, {4, 5, false, 5}, {4, 5, true, 5}, {5, 0, false, 5}, {5, 4, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << (c.invincible ? ", invincible" : ""));
        TestCharacter* character = makeCharacter(characterModel());
        // A character to be tested in state 5 passes through 4 first. It stays at 4 until told
        // otherwise because its model has a defeated animation.
        if (c.from == 5) character->setState(4);
        character->setState(c.from);
        // Switched on only after the starting state is reached; otherwise an invincible character
        // could not be brought to state 4 for the case that starts there.
        character->invincible = c.invincible;
        character->setState(c.to);
        EXPECT_EQ(character->getState(), c.result);
    }
}

TEST_F(QVPObjectAssetCharacterTest, DestroyedItLeavesTheControllerAndDestroysItsChildObjects) {
    QVPInputController* controller = QVPInputController::shared();
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(characterModel());
    // The second character shows that only the destroyed one leaves the controller, and that the
    // one left is the right one.
    QVPObjectAssetCharacter* other = QVPObjectAssetCharacter::create(characterModel());
    controller->addCharacter(character);
    controller->addCharacter(other);
    // A carried unit with a defeated animation stays dying until destroyed.
    auto unitModel = QVModelObjectAssetUnit::create();
    unitModel->setAsset(obstacle(true));
    // Without this animation the unit could pass straight to 5, and the test could not tell the
    // two states passed on by its parent apart.
    unitModel->getAssetObstacle()->attribute<QVAttributeAnimation>("Defeated Animation")->setValue(oneFrameAnimation());
    QVPObjectAssetUnit* carried = QVPObjectAssetUnit::create(unitModel);
    character->addChild(carried);

    character->setState(4);
    EXPECT_EQ(controller->getCharacters()->count(), 2u) << "a dying character stays";
    EXPECT_EQ(carried->getState(), 4);
    character->setState(5);
    ASSERT_EQ(controller->getCharacters()->count(), 1u);
    EXPECT_EQ(controller->getCharacters()->objectAtIndex(0), other);
    EXPECT_EQ(carried->getState(), 5);
}

// Placing a body by hand has to shift the bodies jointed to it by the same distance, or the joints
// would pull them together on the next step. Angles stay as they are, and a body with no joint to
// the character stays where it is.
TEST_F(QVPObjectAssetCharacterTest, ItsBodyIsPlacedWithWhatIsJointedToIt) {
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(characterModel(CCPoint(100, 100)));
    character->createPhysicsBody(world, true);
    b2Body* body = character->getBody();
    // A nonzero angle, so that a placement that reset the rotation would be noticed.
    body->SetTransform(body->GetPosition(), 0.3f);
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = b2Vec2(8, 5);
    definition.angle = 1.2f;
    b2Body* wheel = world.CreateBody(&definition);
    b2Body* loose = world.CreateBody(&definition);
    // Two joints to the wheel: it still moves once.
    for (int i = 0; i < 2; ++i) {
        b2DistanceJointDef joint;
        joint.Initialize(body, wheel, body->GetPosition(), wheel->GetPosition());
        world.CreateJoint(&joint);
    }

    // The body goes from (5, 5) to (15, 8), and the wheel from (8, 5) by the same (10, 3) to (18,
    // 8). Moving the wheel once for each of its two joints would have put it at (28, 11).
    character->setBodyPosition(CCPoint(300, 160)); // 10 units right, 3 up
    EXPECT_FLOAT_EQ(body->GetPosition().x, 15);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 8);
    EXPECT_FLOAT_EQ(body->GetAngle(), 0.3f);
    EXPECT_FLOAT_EQ(wheel->GetPosition().x, 18);
    EXPECT_FLOAT_EQ(wheel->GetPosition().y, 8);
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 1.2f);
    EXPECT_FLOAT_EQ(loose->GetPosition().x, 8) << "not jointed";
    character->cleanup();
}

TEST_F(QVPObjectAssetCharacterTest, JumpsByTheJumpRules) {
    struct Case {
        const char* name;
        bool fromGround;
        // Jumps made from the ground first, then whether it is on the ground.
        int jumpsBefore;
        bool onGround;
        float counter;
        CCPoint upForce;
        bool jumps;
    };
    const CCPoint up(0, 5);
    // With jumps tied to the ground, the character must be standing or have jumped already, and
    // the number of jumps must be below the counter. After one jump in the air with a counter of
    // 2, 1 is below 2 and the jump is made; after two it is not. When jumps are allowed anywhere,
    // a counter of 0 lets the sixth jump through. An up force of zero prevents the jump even on
    // the ground.
    const Case cases[] = {
        {"from the ground, in the air without a jump", true, 0, false, 0, up, false},
        {"from the ground, on the ground", true, 0, true, 0, up, true},
        {"from the ground, in the air after one of two", true, 1, false, 2, up, true},
        {"from the ground, both of two used", true, 2, false, 2, up, false},
        {"anywhere, in the air", false, 0, false, 0, up, true},
        {"a counter of 0 has no limit", false, 5, false, 0, up, true},
        {"no up force", false, 0, true, 1, CCPointZero, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.setUpForceFromGround(c.fromGround);
        settings.setUpForceCounter(c.counter);
        settings.setUpForce(c.upForce);
        QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(characterModel());
        // The earlier jumps are made while standing, so that the rule about the ground does not
        // refuse the first one. Landing sets the jump count back to 0, so this has to come before
        // them.
        character->setOnGround(true);
        for (int i = 0; i < c.jumpsBefore; ++i) character->jumpPressed();
        character->setOnGround(c.onGround);
        // Clears the held flag and the jumping state left by the earlier jumps. Without these two
        // calls, a refused jump would still look like one that was made.
        character->jumpReleased();
        character->setState(QVPObject::kStateIdle);
        // Compared with the count before the press rather than with a fixed number, since it is
        // the effect of this single press that counts.
        const int before = character->getJumpCount();
        character->jumpPressed();
        EXPECT_EQ(character->getJumpCount(), c.jumps ? before + 1 : before);
        EXPECT_EQ((character->getFlags() & QVPObjectAssetCharacter::kFlagJumpHeld) != 0, c.jumps);
        EXPECT_EQ(character->getState(), c.jumps ? QVPObject::kStateJumping : QVPObject::kStateIdle);
    }
}

// While jump is held the body's vertical velocity is set to the up force and
// the same force is added once more.
TEST_F(QVPObjectAssetCharacterTest, AHeldJumpKeepsTwiceTheUpForceUntilTheJumpTimeout) {
    settings.setUpForceFromGround(false);
    settings.setUpForce(CCPoint(0, 5));
    settings.setUpForceDuration(0.5f);
    settings.setMoveSpeed(10, 0);
    QVPObjectAssetCharacter* character = bodied(characterModel());
    character->jumpPressed();
    // Half a second at 60 updates per second is 30 frames. One frame either way is allowed because
    // the summed time steps are rounded. The velocity is 5 + 5 = 10 in every frame, as it is set
    // afresh and does not build up.
    int heldFrames = 0;
    while (character->getFlags() & QVPObjectAssetCharacter::kFlagJumpHeld) {
        // Ends the test instead of looping forever if the timeout never clears the flag.
        ASSERT_LT(heldFrames, 100);
        character->update(1.0f / 60);
        ++heldFrames;
        EXPECT_FLOAT_EQ(character->getBody()->GetLinearVelocity().y, 10);
    }
    EXPECT_NEAR(heldFrames, 30, 1);

    character->jumpPressed();
    character->update(1.0f / 60);
    // Comes after a single update, long before the half second is over, so here it is the release
    // that ends the jump.
    character->jumpReleased();
    EXPECT_EQ(character->getFlags() & QVPObjectAssetCharacter::kFlagJumpHeld, 0u) << "released at once";
}

TEST_F(QVPObjectAssetCharacterTest, LandingResetsTheJumpsAndBouncesOnceAtTheBounceForce) {
    settings.setUpForceFromGround(false);
    settings.setUpForce(CCPoint(0, 5));
    settings.setBounceForce(CCPoint(0, 7));
    QVPObjectAssetCharacter* character = bodied(characterModel());
    character->jumpPressed();
    // The second press leaves a count above 1 and the jump still held, so landing has something to
    // reset in both.
    character->jumpPressed();
    character->setOnGround(true);
    EXPECT_EQ(character->getJumpCount(), 0);
    EXPECT_EQ(character->getFlags() & QVPObjectAssetCharacter::kFlagJumpHeld, 0u);
    // Landing only marks the bounce as pending; update applies it and clears the mark. The result
    // is exactly 7 upwards, with nothing left of the held jump, which would have given 10.
    character->update(1.0f / 60);
    EXPECT_EQ(character->getBody()->GetLinearVelocity(), b2Vec2(0, 7));
    EXPECT_EQ(character->getFlags() & QVPObjectAssetCharacter::kFlagBouncePending, 0u) << "once";
}

TEST_F(QVPObjectAssetCharacterTest, ItsRunIsClampedToTheMoveSpeedAndItsFallIsNot) {
    // The 0 for y does not hold the fall back: the body keeps falling at 30 while the run is
    // limited to 10.
    settings.setMoveSpeed(10, 0);
    QVPObjectAssetCharacter* character = bodied(characterModel());
    character->setMoveDirection(1, 0);
    EXPECT_EQ(character->getState(), QVPObject::kStateMoving);
    character->getBody()->SetLinearVelocity(b2Vec2(0, -30));
    // The limit is checked after every update, so a run that went past 10 for one frame and was
    // corrected later would fail too. Five frames are enough to reach full speed.
    for (int frame = 0; frame < 5; ++frame) {
        character->update(1.0f / 60);
        EXPECT_LE(character->getBody()->GetLinearVelocity().x, 10);
    }
    EXPECT_FLOAT_EQ(character->getBody()->GetLinearVelocity().x, 10);
    EXPECT_FLOAT_EQ(character->getBody()->GetLinearVelocity().y, -30);
    character->setMoveDirection(0, 0);
    EXPECT_EQ(character->getState(), QVPObject::kStateIdle);
}

TEST_F(QVPObjectAssetCharacterTest, LeaningStopsAtFiveTurnsPerSecondEachWay) {
    settings.setLeftLeanForce(1);
    settings.setRightLeanForce(1);
    settings.setRotationScale(0.5f);
    struct Case {
        bool left, right;
        float spin, result;
    };
    // Spins are Box2D angular velocities, in radians per second. Left adds 1 and right takes 1
    // away: -4 + 1 = -3 and 4 - 1 = 3. At a magnitude of 6 the lean changes nothing. The rotation
    // scale works only when neither is held: 4 × 0.5 = 2.
    const Case cases[] = {
        {true, false, -4, -3}, {true, false, -6, -6}, {false, true, 4, 3}, {false, true, 6, 6}, {false, false, 4, 2},
    };
    QVPObjectAssetCharacter* character = bodied(characterModel());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spin " << c.spin << (c.left ? " left" : "") << (c.right ? " right" : ""));
        // One character serves all the cases, so both directions are set each time, with a release
        // where the case wants none. Otherwise a lean from the previous case would carry over.
        c.left ? character->rotateLeftPressed() : character->rotateLeftReleased();
        c.right ? character->rotateRightPressed() : character->rotateRightReleased();
        character->getBody()->SetAngularVelocity(c.spin);
        character->update(1.0f / 60);
        EXPECT_FLOAT_EQ(character->getBody()->GetAngularVelocity(), c.result);
    }
}

TEST_F(QVPObjectAssetCharacterTest, AVelocityThatIsNotANumberNeverReachesTheBody) {
    settings.setUpForceFromGround(false);
    // The force is finite by itself, but a held jump uses it twice, and 3e38 + 3e38 is beyond the
    // largest float, about 3.4e38. The velocity becomes infinite, which Box2D's IsValid rejects.
    settings.setUpForce(CCPoint(0, 3e38f));
    // Long enough to keep the jump held through all three updates, yet the message is expected
    // only once.
    settings.setUpForceDuration(10);
    QVPObjectAssetCharacter* character = bodied(characterModel());
    character->jumpPressed();
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) character->update(1.0f / 60);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(character->getBody()->GetLinearVelocity().IsValid());
    EXPECT_EQ(count(log, "is dropped"), 1) << log;
}

// An object under the character's feet whose rules the test decides, and
// which counts the contacts the ground test gives it.
class GroundObject : public QVPObjectAsset {
public:
    // The rules are set in the constructor, so they are in place when a test goes on to create the
    // body. The object stays off until a test gives it a world.
    GroundObject(int collision, int destroy, int object, const CCPoint& position)
        : QVPObjectAsset(modelAt(position)) {
        setCollisionType(collision);
        setDestroyType(destroy);
        setObjectType(object);
    }
    void beginContact(QVPObject* other) override {
        // The base class still handles the contact; the count is added afterwards. Where the world
        // is not stepped, contacts counted here come from the character's own ground test, since
        // Box2D reports none outside a step.
        QVPObjectAsset::beginContact(other);
        ++contacts;
    }
    int contacts = 0;

private:
    static std::shared_ptr<QVModelObjectAssetUnit> modelAt(const CCPoint& position) {
        auto model = QVModelObjectAssetUnit::create();
        const auto asset = QVModelAssetObstacle::create();
        // With the box centred, an object at y 170 has its top at 180, level with the feet of a
        // character at y 200.
        asset->setCollisionShapeBox(CCSize(40, 20), CCPoint(0, 0));
        model->setAsset(asset);
        model->attribute<QVAttributePoint>("Position")->setValue(position, true);
        return model;
    }
};

// The character's feet at y 180; the object's top there too.
TEST_F(QVPObjectAssetCharacterTest, TheGroundTestLandsOnlyOnWhatItMayStandOn) {
    using A = QVPObjectAsset;
    struct Case {
        const char* name;
        int collision, destroy, object;
        bool contacted, lands;
    };
    // Being touched and being stood on are separate answers. Enemies that a contact destroys are
    // passed over, so the ground test does not set off their destruction. A sensor is passed over
    // as well. The decoration receives the contact but does not count as ground.
    const Case cases[] = {
        {"a platform", A::kCharacterCollision, A::kDestroyNo, A::kObjectPlatform, true, true},
        {"an enemy that dies on contact", A::kCharacterCollision, A::kDestroyCollision, A::kObjectEnemy, false, false},
        {"an enemy that dies on any contact", A::kCharacterCollision, A::kDestroyAllCollision, A::kObjectEnemy, false, false},
        {"a sensor", A::kNoCollision, A::kDestroyNo, A::kObjectPlatform, false, false},
        {"a solid decoration", A::kCharacterCollision, A::kDestroyNo, A::kObjectDecoration, true, false},
    };
    settings.setJumpGroundThreshold(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ground = new GroundObject(c.collision, c.destroy, c.object, CCPoint(100, 170));
        ground->autorelease();
        ground->createPhysicsBody(world, false);
        QVPObjectAssetCharacter* character = bodied(characterModel());
        character->update(1.0f / 60);
        EXPECT_EQ(ground->contacts > 0, c.contacted);
        EXPECT_EQ(character->isOnGround(), c.lands);
        // Both bodies go before the next case, so that its ground test finds only its own object.
        character->cleanup();
        ground->cleanup();
    }
}

TEST_F(QVPObjectAssetCharacterTest, TheGroundTestPassesOverBodiesItCannotMeasure) {
    settings.setJumpGroundThreshold(0.5f);
    auto* ground = new GroundObject(QVPObjectAsset::kCharacterCollision, 0, QVPObjectAsset::kObjectPlatform, CCPoint(100, 170));
    ground->autorelease();
    ground->createPhysicsBody(world, false);

    QVPObjectAssetCharacter* disabled = bodied(characterModel());
    // All three characters start out as standing, or are expected not to stand, so the flag tells
    // a skipped test from one that found nothing. A disabled body is skipped and keeps its true; a
    // body without fixtures is tested and loses it.
    disabled->setOnGround(true);
    disabled->getBody()->SetEnabled(false);
    disabled->update(1.0f / 60);
    EXPECT_TRUE(disabled->isOnGround()) << "not tested";
    EXPECT_EQ(ground->contacts, 0);

    QVPObjectAssetCharacter* shapeless = bodied(characterModel());
    shapeless->setOnGround(true);
    // The box of a body without fixtures is empty at the origin, not left uninitialised, so
    // callers can read it without asking first.
    shapeless->getBody()->DestroyFixture(shapeless->getBody()->GetFixtureList());
    shapeless->update(1.0f / 60);
    EXPECT_FALSE(shapeless->isOnGround());
    const b2AABB box = shapeless->getBodyAABB();
    EXPECT_EQ(box.lowerBound, b2Vec2(0, 0));
    EXPECT_EQ(box.upperBound, b2Vec2(0, 0));

    QVPObjectAssetCharacter* far = bodied(characterModel());
    // At 1e30 neighbouring floats lie more than 1e22 apart, so adding the box's half width of 0.5
    // changes nothing and the box shrinks to a point.
    far->getBody()->SetTransform(b2Vec2(1e30f, 1e30f), 0);
    far->update(1.0f / 60);
    EXPECT_FALSE(far->isOnGround());
    ground->cleanup();
}

TEST_F(QVPObjectAssetCharacterTest, TurnedAroundItKeepsTheCharacterFilterAndMeetsNoOtherCharacter) {
    settings.setAutoImageDirection(true);
    QVPObjectAssetCharacter* turned = bodied(characterModel());
    QVPObjectAssetCharacter* other = bodied(characterModel());
    turned->setMoveDirection(0.05f, 0);
    EXPECT_GT(turned->getScaleX(), 0) << "too little to turn";
    // Turning mirrors the collision shape, so the fixture is replaced. The checks below make sure
    // that the new one takes over the filter, the solidity and the owner, and that the old one is
    // gone.
    turned->setMoveDirection(-1, 0);
    EXPECT_LT(turned->getScaleX(), 0);
    const b2Fixture* fixture = turned->getBody()->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetNext(), nullptr) << "one fixture";
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0002);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0001);
    EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
    EXPECT_EQ(physicsOwner(turned->getBody()->GetFixtureList()), turned);
    // Both characters stand at the same place. Had the new fixture fallen back to Box2D's default
    // filter without the group, this step could have created a contact between them.
    world.Step(1.0f / 60, 8, 3);
    EXPECT_EQ(turned->getBody()->GetContactList(), nullptr) << "the two overlap";
    EXPECT_EQ(other->getBody()->GetPosition(), b2Vec2(5, 10));
}

// Contacts the test's world made between a character and objects around it.
TEST_F(QVPObjectAssetCharacterTest, WallsHaveNoFrictionFloorsThePlatformFrictionSpawnersNoContact) {
    settings.setPlatformFriction(0.7f);
    struct Case {
        const char* name;
        CCPoint position;
        bool spawner;
        float friction;
        bool enabled;
    };
    // The positions overlap the character by one pixel, so that the step finds a contact. A floor
    // at y 171 has its top at 181, above the feet at 180. A wall at x 129 starts at 109, left of
    // the character's side at 110.
    const Case cases[] = {
        {"a floor", CCPoint(100, 171), false, 0.7f, true},
        {"a wall", CCPoint(129, 200), false, 0.0f, true},
        {"a spawner", CCPoint(100, 171), true, 0.7f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = new GroundObject(QVPObjectAsset::kCharacterCollision, 0, QVPObjectAsset::kObjectPlatform, c.position);
        object->autorelease();
        object->setSpawner(c.spawner);
        object->createPhysicsBody(world, false);
        QVPObjectAssetCharacter* character = bodied(characterModel());
        world.Step(1.0f / 60, 8, 3);
        b2ContactEdge* edge = character->getBody()->GetContactList();
        ASSERT_NE(edge, nullptr);
        // Called by hand on the contact that the step made, so friction and enabling can be read
        // straight afterwards. Box2D enables a contact again whenever it updates it, so a
        // spawner's contact has to be disabled anew for each step.
        character->preSolve(object, edge->contact);
        EXPECT_NEAR(edge->contact->GetFriction(), c.friction, 1e-5f);
        EXPECT_EQ(edge->contact->IsEnabled(), c.enabled);
        character->cleanup();
        object->cleanup();
    }
}

// A contact handler that turns the character around, inside the step.
class TurningListener : public b2ContactListener {
public:
    explicit TurningListener(QVPObjectAssetCharacter& character) : character(character) {}
    // Runs while Box2D has the world locked, when fixtures may be neither created nor destroyed.
    // The image can flip at once, but the new fixture has to wait.
    void BeginContact(b2Contact*) override { character.setMoveDirection(-1, 0); }
    QVPObjectAssetCharacter& character;
};

TEST_F(QVPObjectAssetCharacterTest, TurnedInsideTheStepItsFixtureFollowsAtTheNextUpdate) {
    settings.setAutoImageDirection(true);
    auto* ground = new GroundObject(QVPObjectAsset::kCharacterCollision, 0, QVPObjectAsset::kObjectPlatform, CCPoint(100, 171));
    ground->autorelease();
    ground->createPhysicsBody(world, false);
    const auto model = characterModel();
    const auto shape = QVModelPolygon::create();
    // An off-centre box is needed here, because a centred one looks the same after mirroring and
    // would not show when the fixture was replaced.
    shape->makeBox(CCSize(20, 40), CCPoint(-10, 0));
    model->getAssetCharacter()->attribute<QVAttributeShape>("Collision Shape")->setValue(shape);
    QVPObjectAssetCharacter* character = bodied(model);
    // Where the off-centre box lies: right of the body before the turn, left after it.
    const auto side = [character] {
        const b2AABB box = character->getBody()->GetFixtureList()->GetAABB(0);
        return (box.lowerBound.x + box.upperBound.x) / 2 - character->getBody()->GetPosition().x;
    };
    // Measured relative to the body, so that movement during the step does not affect the
    // comparison. A mirrored shape gives the same distance with the opposite sign.
    const float before = side();
    ASSERT_GT(before, 0);
    TurningListener listener(*character);
    world.SetContactListener(&listener);
    testing::internal::CaptureStderr();
    world.Step(1.0f / 60, 8, 3);
    EXPECT_LT(character->getScaleX(), 0);
    EXPECT_NEAR(side(), before, 1e-4f) << "not inside the step";
    // Outside the step the world is unlocked again, so the delayed replacement can be carried out.
    // The log must not contain a refusal, which would mean that the change had been tried inside
    // the step.
    character->update(1.0f / 60);
    const std::string log = testing::internal::GetCapturedStderr();
    // The listener lives on this function's stack while the world outlives it, so the world must
    // not keep the pointer.
    world.SetContactListener(nullptr);
    EXPECT_NEAR(side(), -before, 1e-4f);
    EXPECT_EQ(character->getBody()->GetFixtureList()->GetFilterData().groupIndex, -1);
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
    ground->cleanup();
}

TEST_F(QVPObjectAssetCharacterTest, WithoutADefeatedAnimationItDiesAndGoesInOneCall) {
    QVPInputController* controller = QVPInputController::shared();
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(withoutDefeatedAnimation(characterModel()));
    controller->addCharacter(character);
    testing::internal::CaptureStderr();
    // One call passes through dying and ends at destroyed. The message is counted to show that the
    // end of the death is handled once, although both states are passed within the same call.
    character->setState(4);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(character->getState(), 5);
    EXPECT_EQ(count(log, "deathAnimationDidEnd --- "), 1) << log;
    EXPECT_EQ(controller->getCharacters()->count(), 0u);

    QVPObjectAssetCharacter* first = QVPObjectAssetCharacter::create(withoutDefeatedAnimation(characterModel()));
    QVPObjectAssetCharacter* second = QVPObjectAssetCharacter::create(withoutDefeatedAnimation(characterModel()));
    // The test's own references keep both characters readable after the controller has let go of
    // them.
    first->retain();
    second->retain();
    controller->addCharacter(first);
    controller->addCharacter(second);
    // Each character leaves the controller while it is being killed, so the list shrinks during
    // the walk. With two characters, a walk that skipped the next entry after a removal would
    // leave one alive.
    controller->killAllCharacters();
    EXPECT_EQ(first->getState(), 5);
    EXPECT_EQ(second->getState(), 5);
    EXPECT_EQ(controller->getCharacters()->count(), 0u);
    first->release();
    second->release();
}

TEST_F(QVPObjectAssetCharacterTest, ADeathRequestWhileInvincibleIsIgnored) {
    QVPObjectAssetCharacter* character = bodied(characterModel());
    auto* powerup = new QVPObject(QVModelObject::create());
    powerup->autorelease();
    // A plain object is enough: while it is active the invincibility value is 100, and removing it
    // brings the value back to 0.
    character->addActivePowerup(powerup);
    EXPECT_FLOAT_EQ(character->getInvincibilityValue(), 100);
    character->requestDeath();
    // Gives the pending request its chance to take effect; the idle state afterwards shows that it
    // was turned down.
    character->update(1.0f / 60);
    EXPECT_EQ(character->getState(), QVPObject::kStateIdle);
    character->removeActivePowerup(powerup);
    EXPECT_FLOAT_EQ(character->getInvincibilityValue(), 0);
}

TEST_F(QVPObjectAssetCharacterTest, AFallingDeathLaunchesItThroughEverythingAlsoInDirectMovement) {
    // Set before the body is made, so that the body gets a mouse joint. The launch has to work
    // although the joint ties the body to a target.
    settings.setFixedPosition(true);
    const auto model = characterModel();
    model->getAssetCharacter()->attribute<QVAttributeFloat>("Fall Attribute")->setValue(2, true);
    QVPObjectAssetCharacter* character = bodied(model);
    ASSERT_NE(character->getMouseJoint(), nullptr);
    // Dying only marks the character as falling. The next update uses up the mark, sets the launch
    // velocity of 40 upwards and turns the fixture into a sensor, which still reports overlaps but
    // no longer collides.
    character->setState(4);
    EXPECT_TRUE(character->isFalling());
    character->update(1.0f / 60);
    EXPECT_FALSE(character->isFalling());
    EXPECT_EQ(character->getBody()->GetLinearVelocity(), b2Vec2(0, 40));
    EXPECT_TRUE(character->getBody()->GetFixtureList()->IsSensor());
    EXPECT_FALSE(character->blocksLight());
}

TEST_F(QVPObjectAssetCharacterTest, InDirectMovementAJointPullsTheBodyToTheTarget) {
    settings.setFixedPosition(true);
    QVPObjectAssetCharacter* character = bodied(characterModel());
    ASSERT_NE(character->getMouseJoint(), nullptr);
    ASSERT_NE(character->getGroundBody(), nullptr);
    EXPECT_GT(character->getMouseJoint()->GetStiffness(), 0);
    // The second body is the ground body, which Box2D needs as the other end of the mouse joint.
    EXPECT_EQ(world.GetBodyCount(), 2);
    character->move(1, 0); // the move speed's x further right
    EXPECT_EQ(character->getState(), QVPObject::kStateMoving);
    // Replaces the target that move has just shifted, so the end point is known: (200, 200) in
    // pixels is (10, 10) in the world, 5 units right of the start.
    character->setTargetPosition(CCPoint(200, 200));
    // Two seconds of frames let the spring settle. Update comes before the step, so the joint has
    // the current target when the world moves the body.
    for (int frame = 0; frame < 120; ++frame) {
        character->update(1.0f / 60);
        world.Step(1.0f / 60, 8, 3);
    }
    EXPECT_NEAR(character->getBody()->GetPosition().x, 10, 0.05f);
    EXPECT_NEAR(character->getBody()->GetPosition().y, 10, 0.05f);
    const b2AABB box = character->getBodyAABB();
    EXPECT_NEAR((box.lowerBound.x + box.upperBound.x) / 2, 10, 0.05f) << "at the joint's target";

    // An inactive character keeps its joint but with no force in it, so it is not pulled;
    // activating it gives the force back without a new joint.
    character->setActive(false);
    EXPECT_EQ(character->getMouseJoint()->GetMaxForce(), 0);
    character->setActive(true);
    EXPECT_EQ(character->getMouseJoint()->GetMaxForce(), 10000);
    character->cleanup();
    EXPECT_EQ(world.GetBodyCount(), 0) << "the ground body goes with the body";
    EXPECT_EQ(world.GetJointCount(), 0);
}

// Which own animation shows, by state and flags.
TEST_F(QVPObjectAssetCharacterTest, ShowsOneOwnAnimationByItsStateAndFlags) {
    const auto model = characterModel();
    // The model has only default and defeated animations. The other three are added before create
    // so that there is a node to show for each case.
    for (const char* name : {"Shooting Animation", "Jump Animation", "Move Animation"})
        model->getAssetCharacter()->attribute<QVAttributeAnimation>(name)->setValue(oneFrameAnimation());
    settings.setUpForceFromGround(false);
    settings.setUpForce(CCPoint(0, 5));
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(model);
    const auto shown = [character]() -> QVPAnimationObject* {
        character->setVisible(true);
        QVPAnimationObject* visible = nullptr;
        for (QVPAnimationObject* node : {character->getDefaultNode(), character->getShootingNode(), character->getJumpNode(),
                                         character->getMoveNode(), character->getDefeatedNode()}) {
            if (!node || !node->isVisible()) continue;
            // Fails as soon as a second visible node turns up, so each call also checks that no
            // two animations are shown over each other.
            EXPECT_EQ(visible, nullptr) << "one node at a time";
            visible = node;
        }
        return visible;
    };
    EXPECT_EQ(shown(), character->getDefaultNode());
    character->setMoveDirection(1, 0);
    EXPECT_EQ(shown(), character->getMoveNode());
    character->setShooting(true);
    // Moving wins over shooting. The shooting flag is still kept, and its animation appears once
    // the run stops.
    EXPECT_EQ(shown(), character->getMoveNode()) << "shooting on the run";
    character->setMoveDirection(0, 0);
    EXPECT_EQ(shown(), character->getShootingNode()) << "idle, still shooting";
    character->setShooting(true);
    EXPECT_EQ(shown(), character->getShootingNode());
    character->setShooting(false);
    character->jumpPressed();
    EXPECT_EQ(shown(), character->getJumpNode());
    character->setState(0);
    // The state is idle again, but the jump has not ended with a landing, so the jump animation
    // stays. Landing below brings the default one back.
    EXPECT_EQ(shown(), character->getJumpNode()) << "in the air after a jump";
    character->setOnGround(true);
    EXPECT_EQ(shown(), character->getDefaultNode());
    character->setState(4);
    EXPECT_EQ(shown(), character->getDefeatedNode());
    character->setVisible(false);
    for (QVPAnimationObject* node : {character->getDefaultNode(), character->getDefeatedNode()}) EXPECT_FALSE(node->isVisible());
}

TEST_F(QVPObjectAssetCharacterTest, WithoutACollisionShapeItHasNoBody) {
    const auto model = characterModel();
    model->getAssetCharacter()->attribute<QVAttributeShape>("Collision Shape")->setValue(nullptr);
    // The helper asks for a body as usual and gets none. Placing and updating the character must
    // then do without one.
    QVPObjectAssetCharacter* character = bodied(model);
    EXPECT_EQ(character->getBody(), nullptr);
    character->setBodyPosition(CCPoint(10, 10));
    character->update(1.0f / 60);
    EXPECT_EQ(world.GetBodyCount(), 0);
}

} // namespace
