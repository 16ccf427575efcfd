/*
 * Steps a real Box2D world with the listener attached and checks which contact calls reach the
 * objects that own the touching fixtures. Each test adds an overlapping ground and box, steps the
 * world and compares the log both objects write to. The objects have the camera as their world
 * layer, which gives the pair a view to be in or out of. Box2D chooses which fixture of a contact
 * is A, so the expected calls are built from the order it chose.
 */
#include "player/world/QVPContactListener.h"

#include "engine/SceneGraphTest.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelObjectAsset.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPPhysics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

using CallLog = std::vector<std::string>;

// An asset object that writes every contact call it receives into a log.
class RecordingObject : public QVPObjectAsset {
public:
    RecordingObject(std::string name, CallLog* log)
        : QVPObjectAsset(QVModelObjectAsset::create()), mName(std::move(name)), mLog(log) {}

    void beginContact(QVPObject* other) override { record("begins with", other); }
    void endContact(QVPObject* other) override { record("ends with", other); }
    void preSolve(QVPObject* other, b2Contact* contact) override {
        record("pre-solves with", other);
        EXPECT_NE(contact, nullptr);
    }
    const std::string& name() const { return mName; }

private:
    // The cast is unchecked and other is dereferenced, so the fixtures in these tests may be owned
    // only by RecordingObjects or by nobody.
    void record(const char* what, QVPObject* other) {
        mLog->push_back(mName + " " + what + " " + static_cast<RecordingObject*>(other)->name());
    }

    std::string mName;
    CallLog* mLog;
};

// Box2D lets two fixtures collide when each one's mask shares a bit with the other's category.
struct Filter {
    uint16 category, mask;
};
constexpr Filter kOrdinary{0x0001, 0xFFFF};
constexpr Filter kCharacter{0x0002, 0x0001};
// Collides with kCharacter, as each mask holds the other's category, but not with kOrdinary, whose
// category 0x0001 is not in this mask.
constexpr Filter kCharactersOnly{0x0001, 0x0002};

// A world whose ground (at x) overlaps a box resting into it, so their
// contact begins and pre-solves in the first step. The camera's frame is the
// middle half of the 1136 × 640 window: grown by 10 points it spans x 13.7
// to 43.1 and y 7.5 to 24.5 in physics units.
class QVPContactListenerTest : public SceneGraphTest {
protected:
    void SetUp() override {
        SceneGraphTest::SetUp();
        world.SetContactListener(&listener);
        // Has to come before setSceneModel(), which takes the camera's frame from the scene.
        scene->attribute<QVAttributeRect>("Object Frame Rect")->setValue(CCRect(0.25f, 0.25f, 0.5f, 0.5f), true);
        camera = QVPGameFieldCamera::create();
        camera->retain();
        camera->setSceneModel(scene);
        for (RecordingObject* object : {&ground, &box}) object->setWorldLayer(camera);
    }
    void TearDown() override {
        camera->release();
        SceneGraphTest::TearDown();
    }

    b2Fixture* addBox(b2BodyType type, const b2Vec2& position, const b2Vec2& half, QVPObject* owner,
                      const Filter& filter) {
        b2BodyDef definition;
        definition.type = type;
        definition.position = position;
        setPhysicsOwner(definition, owner);
        b2Body* body = createBody(world, definition);
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.filter.categoryBits = filter.category;
        fixture.filter.maskBits = filter.mask;
        setPhysicsOwner(fixture, owner);
        return createFixture(*body, fixture);
    }

    // The ground at (x, 10) and the box at (x + 2, 11.5) overlapping it.
    void addPair(float x, const Filter& groundFilter, const Filter& boxFilter, QVPObject* groundOwner,
                 QVPObject* boxOwner) {
        // The ground spans x - 4 to x + 4 and y 9 to 11, the box x + 1 to x + 3 and y 10.5 to
        // 12.5, so they overlap by 0.5 in y. One of them has to be dynamic, as Box2D makes no
        // contact between two static bodies.
        groundFixture = addBox(b2_staticBody, b2Vec2(x, 10), b2Vec2(4, 1), groundOwner, groundFilter);
        boxFixture = addBox(b2_dynamicBody, b2Vec2(x + 2, 11.5f), b2Vec2(1, 1), boxOwner, boxFilter);
    }

    void step() { stepWorld(world, 1.0f / 60, 6, 6); }

    // The name of the object that owns the contact's fixture A, then the other's.
    std::pair<std::string, std::string> contactOrder() {
        // The head of the list is the right contact only as long as a test keeps a single pair in
        // the world.
        b2Contact* contact = world.GetContactList();
        EXPECT_NE(contact, nullptr);
        if (!contact) return {};
        const bool groundFirst = contact->GetFixtureA() == groundFixture;
        return groundFirst ? std::make_pair(std::string("ground"), std::string("box"))
                           : std::make_pair(std::string("box"), std::string("ground"));
    }

    b2World world{b2Vec2(0, 0)};
    QVPContactListener listener;
    std::shared_ptr<QVModelScreenScene> scene = QVModelScreenScene::create();
    QVPGameFieldCamera* camera = nullptr;
    CallLog log;
    RecordingObject ground{"ground", &log};
    RecordingObject box{"box", &log};
    b2Fixture* groundFixture = nullptr;
    b2Fixture* boxFixture = nullptr;
};

TEST_F(QVPContactListenerTest, EveryCallReachesBothObjectsFixtureAsFirst) {
    addPair(20, kOrdinary, kOrdinary, &ground, &box);
    step();
    const auto [a, b] = contactOrder();
    EXPECT_EQ(log, (CallLog{a + " begins with " + b, b + " begins with " + a, a + " pre-solves with " + b,
                            b + " pre-solves with " + a}));

    log.clear();
    // Destroying a body ends its contacts at once, so the end calls arrive without another step.
    world.DestroyBody(boxFixture->GetBody());
    EXPECT_EQ(log, (CallLog{a + " ends with " + b, b + " ends with " + a}));
}

TEST_F(QVPContactListenerTest, AFixtureWithoutAnObjectReachesNeither) {
    struct Case {
        const char* what;
        QVPObject* groundOwner;
        QVPObject* boxOwner;
    };
    const Case cases[] = {{"ground without", nullptr, &box}, {"box without", &ground, nullptr}, {"both without", nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addPair(20, kOrdinary, kOrdinary, c.groundOwner, c.boxOwner);
        step();
        EXPECT_NE(world.GetContactCount(), 0);
        world.DestroyBody(boxFixture->GetBody());
        world.DestroyBody(groundFixture->GetBody());
        // Read after both bodies are gone, so the empty log covers the end calls too.
        EXPECT_EQ(log, CallLog{});
    }
}

// Whether the pair's contact stays enabled through its first pre-solve, by
// the fixtures' filters and where the pair lies.
TEST_F(QVPContactListenerTest, AFixtureMeetingOnlyCharactersIgnoresThoseOutOfView) {
    struct Case {
        const char* what;
        Filter groundFilter, boxFilter;
        float x;
        bool reachesObjects;
    };
    // The view ends at x 43.1. For x 20 the box spans 21 to 23, inside; for 60 it spans 61 to 63,
    // outside; for 40.5 it spans 41.5 to 43.5 and crosses the border, which counts as out of view.
    // The last two rows keep their contact out of view, because one mask takes more than
    // characters and one category has more than the character bit.
    const Case cases[] = {
        {"in view", kCharactersOnly, kCharacter, 20, true},
        {"out of view", kCharactersOnly, kCharacter, 60, false},
        {"straddling the view's border", kCharactersOnly, kCharacter, 40.5f, false},
        {"out of view, the other way round", kCharacter, kCharactersOnly, 60, false},
        {"a character on an ordinary fixture out of view", kOrdinary, kCharacter, 60, true},
        {"a mask 2 fixture and a category 3 fixture", kCharactersOnly, Filter{0x0003, 0xFFFF}, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Destroying the previous row's bodies wrote end calls, which must not count in this row.
        log.clear();
        addPair(c.x, c.groundFilter, c.boxFilter, &ground, &box);
        step();
        const auto [a, b] = contactOrder();
        CallLog expected{a + " begins with " + b, b + " begins with " + a};
        if (c.reachesObjects) expected.insert(expected.end(), {a + " pre-solves with " + b, b + " pre-solves with " + a});
        EXPECT_EQ(log, expected);
        EXPECT_EQ(world.GetContactList()->IsEnabled(), c.reachesObjects);
        world.DestroyBody(boxFixture->GetBody());
        world.DestroyBody(groundFixture->GetBody());
    }
}

TEST_F(QVPContactListenerTest, ADisabledContactIsJudgedAgainAtTheNextStep) {
    addPair(40.5f, kCharactersOnly, kCharacter, &ground, &box); // the box spans x 41.5 to 43.5
    step();
    EXPECT_FALSE(world.GetContactList()->IsEnabled());
    // The 20 points are one physics unit, so the view now ends at 44.1 and holds the whole box.
    // The ground still reaches 44.5, so it is the character's fixture alone that has to be in
    // view.
    camera->setPosition(CCPoint(-20, 0)); // the view moves one unit ahead
    log.clear();
    // Box2D enables a contact again at each update before it calls pre-solve, so disabling lasts
    // for one step. No begin calls come, as the two never stopped touching.
    step();
    const auto [a, b] = contactOrder();
    EXPECT_EQ(log, (CallLog{a + " pre-solves with " + b, b + " pre-solves with " + a}));
    EXPECT_TRUE(world.GetContactList()->IsEnabled());
}

} // namespace
