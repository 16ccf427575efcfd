/*
 * Checks the wrappers through which bodies, fixtures and joints of a Box2D world are made, changed
 * and destroyed, both inside and outside a world step. Box2D calls a contact listener while the
 * world is locked, so tests that need a call inside the step make it from there. The fixture hands
 * a lambda to the listener, runs one step through stepWorld and returns what went to stderr; tests
 * then compare return values, world state and log. Inside a step a change is refused with a log
 * line, put off until the step ends, or left to the caller to retry. Other tests cover bad values,
 * bounds and mass.
 */
#include "player/world/QVPPhysics.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Stands for a runtime object: only its address is stored and compared.
QVPObject* fakeOwner(int& marker) { return reinterpret_cast<QVPObject*>(&marker); }

// Forwards the start of a contact to a replaceable function, so a test can run code at a moment
// when the world is locked.
class BeginContactHook : public b2ContactListener {
public:
    std::function<void(b2Contact*)> onBegin;
    void BeginContact(b2Contact* contact) override {
        // Calling an empty std::function throws, so the check lets a test step the world with no
        // hook set.
        if (onBegin) onBegin(contact);
    }
};

// A static ground and a box resting into it: their contact begins in the first step.
class QVPPhysicsTest : public testing::Test {
protected:
    void SetUp() override {
        world.SetContactListener(&hook);
        ground = addBox(b2_staticBody, b2Vec2(0, 0), 5.0f, groundOwner);
        // The box spans y 0.4 to 1.4 and the ground's top is at 0.5, so they overlap by 0.1 before
        // the first step. Starting it higher could delay the contact past the single step that
        // tests run.
        box = addBox(b2_dynamicBody, b2Vec2(0, 0.9f), 0.5f, boxOwner);
    }

    // Gives the same owner to the body and to its fixture, because tests look it up from either
    // one. The owner is a reference since its address is what identifies it, so the marker must be
    // a member and not a copy. The half height is fixed at 0.5; with density 1 the dynamic box
    // weighs 1 x 1 x 1 = 1.
    b2Body* addBox(b2BodyType type, const b2Vec2& position, float halfWidth, int& owner) {
        b2BodyDef definition;
        definition.type = type;
        definition.position = position;
        setPhysicsOwner(definition, fakeOwner(owner));
        b2Body* body = createBody(world, definition);
        b2PolygonShape shape;
        shape.SetAsBox(halfWidth, 0.5f);
        b2FixtureDef fixture;
        // The definition only points to the local shape. Box2D clones the shape when it creates a
        // fixture, so the local one may go out of scope afterwards.
        fixture.shape = &shape;
        fixture.density = 1.0f;
        setPhysicsOwner(fixture, fakeOwner(owner));
        createFixture(*body, fixture);
        return body;
    }

    // One step with the hook in every begun contact; returns what was logged.
    std::string stepWith(std::function<void(b2Contact*)> onBegin) {
        hook.onBegin = std::move(onBegin);
        testing::internal::CaptureStderr();
        stepWorld(world, 1.0f / 60, 6, 6);
        // The lambda captures locals of the calling test by reference, so it must not stay behind
        // for a later step.
        hook.onBegin = nullptr;
        return testing::internal::GetCapturedStderr();
    }

    b2World world{b2Vec2(0, -10)};
    BeginContactHook hook;
    int groundOwner = 0;
    int boxOwner = 0;
    b2Body* ground = nullptr;
    b2Body* box = nullptr;
};

TEST_F(QVPPhysicsTest, BodiesAndFixturesCarryTheirOwner) {
    EXPECT_EQ(physicsOwner(box), fakeOwner(boxOwner));
    EXPECT_EQ(physicsOwner(box->GetFixtureList()), fakeOwner(boxOwner));
    // The cast chooses the overload for bodies, since a bare nullptr would fit the one for
    // fixtures as well. A null body has a null owner.
    EXPECT_EQ(physicsOwner(static_cast<b2Body*>(nullptr)), nullptr);
    int contacts = 0;
    stepWith([&](b2Contact* contact) {
        ++contacts;
        const QVPObject* a = physicsOwner(contact->GetFixtureA());
        const QVPObject* b = physicsOwner(contact->GetFixtureB());
        // Which of the two fixtures comes first is up to Box2D, so both orders are accepted.
        EXPECT_TRUE((a == fakeOwner(boxOwner) && b == fakeOwner(groundOwner)) ||
                    (a == fakeOwner(groundOwner) && b == fakeOwner(boxOwner)));
    });
    // Also proves that the lambda ran; without a contact its expectations would pass unnoticed.
    EXPECT_EQ(contacts, 1);
}

TEST_F(QVPPhysicsTest, ABodyAskedForInsideAContactIsRefused) {
    // Starts as a real body, so the null checked below can only come from the refused call.
    b2Body* made = box;
    const std::string log = stepWith([&](b2Contact*) {
        b2BodyDef definition;
        made = createBody(world, definition);
    });
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(world.GetBodyCount(), 2);
    EXPECT_NE(log.find("[QVPPhysics] - body creation refused inside the world step"), std::string::npos) << log;
}

TEST_F(QVPPhysicsTest, WhatCannotWaitIsRefusedInsideTheStep) {
    const b2Vec2 before = box->GetPosition();
    std::string log = stepWith([&](b2Contact*) {
        // Box2D forbids these changes while its world is locked. Each wrapper has to report the
        // refusal by its result, false or null, and leave the box as it was.
        EXPECT_FALSE(setBodyEnabled(*box, false));
        EXPECT_FALSE(setBodyType(*box, b2_staticBody));
        EXPECT_FALSE(setBodyTransform(*box, b2Vec2(3, 3), 0));
        b2PolygonShape shape;
        shape.SetAsBox(1, 1);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        EXPECT_EQ(createFixture(*box, fixture), nullptr);
        b2RevoluteJointDef joint;
        joint.Initialize(ground, box, before);
        EXPECT_EQ(createJoint(world, joint), nullptr);
    });
    // Every refused operation is named in its own log line; their order is not checked.
    for (const char* what : {"enabling a body", "changing a body's type", "moving a body", "fixture creation",
                             "joint creation"})
        EXPECT_NE(log.find(std::string("[QVPPhysics] - ") + what + " refused inside the world step"),
                  std::string::npos)
            << what;
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_EQ(box->GetType(), b2_dynamicBody);
    // The step itself may still shift the box a little, so this only rules out the refused move to
    // x = 3.
    EXPECT_LT(box->GetPosition().x, 1.0f);
    EXPECT_EQ(world.GetJointCount(), 0);
    // A first fixture with no successor means that the refused one was not added.
    EXPECT_EQ(box->GetFixtureList()->GetNext(), nullptr);

    // Outside the step the same calls go through.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(setBodyTransform(*box, b2Vec2(3, 3), 0.5f));
    EXPECT_TRUE(setBodyType(*box, b2_kinematicBody));
    EXPECT_TRUE(setBodyEnabled(*box, false));
    log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "");
    // No step follows the move, so the position can be compared exactly.
    EXPECT_EQ(box->GetPosition(), b2Vec2(3, 3));
    EXPECT_FLOAT_EQ(box->GetAngle(), 0.5f);
    EXPECT_EQ(box->GetType(), b2_kinematicBody);
    EXPECT_FALSE(box->IsEnabled());
}

// Covers the deferred path of destroyBody. Inside the step the body loses its owner at once but
// stays in the world, and stepWorld removes it before returning. Its joint goes with it and is
// reported through the destruction listener.
TEST_F(QVPPhysicsTest, ABodyWhoseOwnerGoesDuringTheStepIsDestroyedRightAfterIt) {
    b2RevoluteJointDef jointDefinition;
    jointDefinition.Initialize(ground, box, box->GetPosition());
    jointDefinition.collideConnected = true; // the contact is what destroys the box
    b2Joint* joint = createJoint(world, jointDefinition);
    ASSERT_NE(joint, nullptr);
    std::vector<b2Joint*> jointsGone;
    QVPDestructionListener listener([&](b2Joint* gone) { jointsGone.push_back(gone); });
    // Box2D reports joints that vanish along with a body to this listener, which lets their
    // holders drop the pointers.
    world.SetDestructionListener(&listener);

    int contacts = 0;
    const std::string log = stepWith([&](b2Contact*) {
        ++contacts;
        destroyBody(box);
        destroyBody(box); // asked twice, destroyed once
        // Still in the world for the rest of the step, but without its owner.
        EXPECT_EQ(world.GetBodyCount(), 2);
        EXPECT_EQ(physicsOwner(box), nullptr);
        EXPECT_EQ(physicsOwner(box->GetFixtureList()), nullptr);
    });
    ASSERT_EQ(contacts, 1);
    // Putting off a destruction is normal and logs nothing, unlike the refused calls above.
    EXPECT_EQ(log, "");
    EXPECT_EQ(world.GetBodyCount(), 1);
    EXPECT_EQ(world.GetBodyList(), ground);
    // One entry means the joint was reported once although destroyBody was called twice. The
    // pointers are only compared, as the joint no longer exists.
    EXPECT_EQ(jointsGone, std::vector<b2Joint*>{joint});
    EXPECT_EQ(world.GetJointCount(), 0);

    // The next step has nothing left to destroy.
    stepWith(nullptr);
    EXPECT_EQ(world.GetBodyCount(), 1);
    // The listener is a local while the world belongs to the fixture and outlives it, so it is
    // unhooked first.
    world.SetDestructionListener(nullptr);
}

// Outside a step destroyBody removes the body before it returns. Box2D ends the touching contact
// on the way, and the listener must still find both owners then, whereas the deferred path has
// already cleared the owner when the body goes.
TEST_F(QVPPhysicsTest, OutsideTheStepABodyGoesAtOnceWithItsOwner) {
    int endContacts = 0;
    class EndHook : public b2ContactListener {
    public:
        explicit EndHook(int& count) : m_count(count) {}
        void EndContact(b2Contact* contact) override {
            // Both owners are still there while the body goes.
            EXPECT_NE(physicsOwner(contact->GetFixtureA()), nullptr);
            EXPECT_NE(physicsOwner(contact->GetFixtureB()), nullptr);
            ++m_count;
        }

    private:
        int& m_count;
    } endHook(endContacts);
    // A plain step lets the contact begin. Without it there would be no touching contact to end,
    // and the count would stay 0.
    stepWith(nullptr);
    // A world has one contact listener, so this takes the place of the fixture's hook.
    world.SetContactListener(&endHook);
    destroyBody(box);
    EXPECT_EQ(world.GetBodyCount(), 1);
    EXPECT_EQ(endContacts, 1);
    // A null body has to be accepted.
    destroyBody(nullptr);
}

// Inside the step replaceFixture returns false and keeps the old fixture. It is neither queued nor
// logged, so the caller has to ask again later.
TEST_F(QVPPhysicsTest, ReplacingAFixtureWaitsForTheEndOfTheStep) {
    b2PolygonShape shape;
    shape.SetAsBox(0.25f, 0.25f);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    setPhysicsOwner(fixture, fakeOwner(boxOwner));
    const b2Fixture* original = box->GetFixtureList();
    const std::string log = stepWith([&](b2Contact*) { EXPECT_FALSE(replaceFixture(*box, fixture)); });
    EXPECT_EQ(log, ""); // the owner retries at its next update
    EXPECT_EQ(box->GetFixtureList(), original);

    ASSERT_TRUE(replaceFixture(*box, fixture));
    b2Fixture* replaced = box->GetFixtureList();
    ASSERT_NE(replaced, nullptr);
    // The new fixture stands alone, so the old one was removed and not merely joined by another.
    EXPECT_EQ(replaced->GetNext(), nullptr);
    EXPECT_EQ(physicsOwner(replaced), fakeOwner(boxOwner));
    // SetAsBox puts its first vertex at minus the half extents: -0.25 for the new shape, where the
    // old one had -0.5.
    EXPECT_FLOAT_EQ(static_cast<const b2PolygonShape*>(replaced->GetShape())->m_vertices[0].x, -0.25f);
}

// One way to make an otherwise default body definition unacceptable, with a name for the failure
// message.
struct BodyDefinitionCase {
    const char* name;
    std::function<void(b2BodyDef&)> spoil;
};

TEST_F(QVPPhysicsTest, NoNonFiniteValueReachesBox2D) {
    // Each row spoils a single field, so a refusal can be traced to it. The damping of -1 is
    // finite but is refused with the same message, because Box2D does not accept negative damping.
    const BodyDefinitionCase bodies[] = {
        {"NaN x", [](b2BodyDef& d) { d.position.x = kNaN; }},
        {"infinite y", [](b2BodyDef& d) { d.position.y = -kInfinity; }},
        {"NaN angle", [](b2BodyDef& d) { d.angle = kNaN; }},
        {"infinite angle", [](b2BodyDef& d) { d.angle = kInfinity; }},
        {"NaN velocity", [](b2BodyDef& d) { d.linearVelocity.y = kNaN; }},
        {"NaN spin", [](b2BodyDef& d) { d.angularVelocity = kNaN; }},
        {"negative damping", [](b2BodyDef& d) { d.linearDamping = -1; }},
        {"NaN angular damping", [](b2BodyDef& d) { d.angularDamping = kNaN; }},
        {"NaN gravity scale", [](b2BodyDef& d) { d.gravityScale = kNaN; }},
    };
    for (const BodyDefinitionCase& c : bodies) {
        // A fresh definition for each row keeps one spoiled field from hiding the next.
        b2BodyDef definition;
        c.spoil(definition);
        testing::internal::CaptureStderr();
        EXPECT_EQ(createBody(world, definition), nullptr) << c.name;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("body creation refused: a value is not finite"),
                  std::string::npos)
            << c.name;
    }
    // Still just the ground and the box, so no refused body was left in the world.
    EXPECT_EQ(world.GetBodyCount(), 2);

    const b2Vec2 position = box->GetPosition();
    testing::internal::CaptureStderr();
    // A bad x, y or angle is enough to refuse the whole move, even when the other values are fine.
    EXPECT_FALSE(setBodyTransform(*box, b2Vec2(kNaN, 0), 0));
    EXPECT_FALSE(setBodyTransform(*box, b2Vec2(0, kInfinity), 0));
    EXPECT_FALSE(setBodyTransform(*box, b2Vec2(0, 0), kNaN));
    b2PolygonShape shape;
    shape.SetAsBox(1, 1);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    // The shape is valid, so the friction is the reason for the refusal.
    fixture.friction = kNaN;
    EXPECT_EQ(createFixture(*box, fixture), nullptr);
    EXPECT_FALSE(replaceFixture(*box, fixture));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("moving a body refused: a value is not finite"), std::string::npos) << log;
    EXPECT_NE(log.find("fixture replacement refused: a value is not finite"), std::string::npos) << log;
    EXPECT_EQ(box->GetPosition(), position);
    EXPECT_TRUE(b2IsValid(box->GetAngle()));
    // The refused creation added nothing and the refused replacement removed nothing.
    EXPECT_EQ(box->GetFixtureList()->GetNext(), nullptr);
}

TEST_F(QVPPhysicsTest, AFixtureWithoutAShapeIsRefused) {
    // A default b2FixtureDef has a null shape.
    const b2FixtureDef noShape;
    testing::internal::CaptureStderr();
    EXPECT_EQ(createFixture(*box, noShape), nullptr);
    EXPECT_FALSE(replaceFixture(*box, noShape));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("fixture creation refused: no shape"), std::string::npos) << log;
    EXPECT_NE(log.find("fixture replacement refused: no shape"), std::string::npos) << log;
    ASSERT_NE(box->GetFixtureList(), nullptr); // the old fixture stays
    EXPECT_EQ(box->GetFixtureList()->GetNext(), nullptr);
}

TEST_F(QVPPhysicsTest, AJointOfABodyWithItselfIsRefused) {
    b2RevoluteJointDef joint;
    // Box2D requires the two bodies of a joint to differ, so the wrapper has to catch this before
    // the world sees it.
    joint.Initialize(box, box, box->GetPosition());
    testing::internal::CaptureStderr();
    EXPECT_EQ(createJoint(world, joint), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("joint creation refused: it needs two different bodies"),
              std::string::npos);
    EXPECT_EQ(world.GetJointCount(), 0);
}

} // namespace

namespace {

// Far-off package values place and drive bodies at the bound, with a log
// line for a position; not finite values are still refused or ignored.
TEST_F(QVPPhysicsTest, PositionsAndVelocitiesStayWithinTheirBounds) {
    const float bound = kPhysicsCoordinateBound;
    // The position asked for, the one expected after clamping, and whether a log line is due.
    struct Case {
        b2Vec2 asked;
        b2Vec2 placed;
        bool logged;
    };
    // Axes are clamped one by one: (-3e38, 5) becomes (-bound, 5). That x is huge but finite, so
    // it is held and not refused. A position exactly on the bound is unchanged and logs nothing.
    const Case cases[] = {
        {b2Vec2(1e20f, -1e20f), b2Vec2(bound, -bound), true},
        {b2Vec2(-3e38f, 5), b2Vec2(-bound, 5), true},
        {b2Vec2(bound, -bound), b2Vec2(bound, -bound), false},
        {b2Vec2(12, -7), b2Vec2(12, -7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.x << ", " << c.asked.y);
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position = c.asked;
        definition.linearVelocity = c.asked;
        testing::internal::CaptureStderr();
        b2Body* body = createBody(world, definition);
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("held at the coordinate bound") != std::string::npos,
                  c.logged);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetPosition(), c.placed);
        // The velocity was given the same numbers but has a bound of its own, so it is expected
        // apart from the position.
        EXPECT_EQ(body->GetLinearVelocity(), boundedVector(c.asked, kPhysicsVelocityBound));
        testing::internal::CaptureStderr();
        EXPECT_TRUE(setBodyTransform(*body, c.asked, 0));
        EXPECT_EQ(testing::internal::GetCapturedStderr().empty(), !c.logged);
        EXPECT_EQ(body->GetPosition(), c.placed);
    }
    box->SetLinearVelocity(b2Vec2(1, 2));
    // Here a value that is not finite is skipped per axis: 1e30 is held at the bound while NaN
    // leaves y at its earlier 2.
    setBodyVelocity(*box, b2Vec2(1e30f, kNaN));
    EXPECT_EQ(box->GetLinearVelocity(), b2Vec2(kPhysicsVelocityBound, 2));
    // Minus infinity is not clamped to the lower bound. It is ignored, so x keeps the value of the
    // call before while y becomes -3.
    setBodyVelocity(*box, b2Vec2(-kInfinity, -3));
    EXPECT_EQ(box->GetLinearVelocity(), b2Vec2(kPhysicsVelocityBound, -3));
    // Bodies at the bounds must also survive the solver, so after ten steps every position still
    // has to be finite.
    for (int i = 0; i < 10; ++i) stepWorld(world, 1.0f / 60, 6, 6);
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) EXPECT_TRUE(body->GetPosition().IsValid());
}

} // namespace

namespace {

// A dynamic body whose fixtures have no density still has a mass and falls,
// however its fixtures or its type came about; a static body has none.
TEST_F(QVPPhysicsTest, ABodyWithoutDensityWeighsOneKilogramAndFalls) {
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef weightless;
    weightless.shape = &shape;
    weightless.density = 0;
    b2BodyDef definition;
    // Far above and beside the ground, so nothing holds the body up. The definition keeps its
    // default type, which is static.
    definition.position.Set(20, 20);
    b2Body* body = createBody(world, definition);
    ASSERT_NE(createFixture(*body, weightless), nullptr);
    EXPECT_FLOAT_EQ(body->GetMass(), 0) << "static";
    // The changes run in this order on one body, each starting from what the last one left. The
    // fixture count goes 1, 1, 2, 1, so a fixture is still there after the destruction. Reordering
    // the rows changes what they test.
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"made dynamic", [&] { EXPECT_TRUE(setBodyType(*body, b2_dynamicBody)); }},
        {"its fixture replaced", [&] { EXPECT_TRUE(replaceFixture(*body, weightless)); }},
        {"a fixture added", [&] { EXPECT_NE(createFixture(*body, weightless), nullptr); }},
        {"a fixture destroyed", [&] { EXPECT_TRUE(destroyFixture(*body, body->GetFixtureList())); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_FLOAT_EQ(body->GetMass(), 1);
        // Taken before the step because the body is already falling from earlier rows; each step
        // must make it faster still.
        const float speed = body->GetLinearVelocity().y;
        stepWorld(world, 1.0f / 60, 6, 6);
        EXPECT_LT(body->GetLinearVelocity().y, speed) << "gravity moves it";
    }
    b2FixtureDef dense = weightless;
    dense.density = 2;
    createFixture(*body, dense);
    // The dense box has area 1 and density 2, which gives 2. The weightless fixture adds nothing,
    // and the substitute mass of 1 is dropped, not added to make 3.
    EXPECT_FLOAT_EQ(body->GetMass(), 2) << "a dense fixture decides";
}

} // namespace
