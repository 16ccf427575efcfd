/*
 * Walks the screen controller through a small graph of screens and worlds and checks where each
 * step leads and what it leaves alone. The fixture builds the graph anew for each test and
 * replaces the world scenes by stubs. A walk such as followPort() names the new place; the scene
 * itself is built when getCurrentScene() next asks for it and is then kept until a walk needs
 * another. The controller is shared between tests, so the fixture resets it before and after each
 * one.
 */
#include "player/screens/QVPScreenController.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPScoreStore.h"
#include "player/screens/QVPSwitchStateTable.h"
#include "support/ScreenGraph.h"
#include "support/model/ModelTest.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using ScreenGraph::id;
using ScreenGraph::link;
using ScreenGraph::node;
using ScreenGraph::redirect;

const char* const kStart = QVPScreenController::kStartScreenKey;

// Targets that no redirect may follow, by what is wrong with them.
struct HostileTarget {
    const char* port;
    std::string target;
};

// One screen graph: the start node leading to A; A leading on to B, D, the
// worlds and every kind of broken redirect; B to C; two worlds with their
// interfaces, one of them through a redirect; worlds with broken interfaces.
// World scenes are plain scenes made by a stub.
class QVPScreenControllerGraphTest : public ModelTest {
protected:
    QVPScreenControllerGraphTest() {
        view.setFrameSize(1136, 640);
        // The director keeps this address, so the destructor purges the director while view still
        // exists.
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(&view);
        screens().reset();
        // The three callbacks make the world scene, make an interface for its layer and reset the
        // run on that layer; the last two are null where a test does not need them. The first
        // holds this fixture, hence the empty set in the destructor.
        screens().setWorldScenes({[this] { return makeWorldScene(); }, nullptr, nullptr});
        buildGraph();
    }
    ~QVPScreenControllerGraphTest() override {
        screens().reset();
        screens().setWorldScenes({});
        cocos2d::CCDirector::sharedDirector()->purgeDirector();
        // Objects still waiting in the autorelease pool go last, after the director has let go of
        // its scenes.
        cocos2d::CCPoolManager::sharedPoolManager()->finalize();
    }

    static QVPScreenController& screens() { return QVPScreenController::shared(); }

    cocos2d::CCScene* makeWorldScene() {
        ++worldScenesMade;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        // The tag 0 is how a test finds the layer that the reset callback was given.
        scene->addChild(cocos2d::CCNode::create(), 0, 0);
        return scene;
    }

    void buildGraph() {
        start = node<QVNodeUIStart>(kStart);
        a = node<QVNodeUI>("A");
        const auto b = node<QVNodeUI>("B");
        const auto c = node<QVNodeUI>("C");
        const auto d = node<QVNodeUI>("D");
        world1 = node<QVNodeScene>("World 1");
        const auto world2 = node<QVNodeScene>("World 2");
        link(*world1, "UI", *node<QVNodeUI>("Hud 1"));
        // World 1 links its interface directly, World 2 through a redirect, so both ways in are
        // walked.
        link(*world2, "UI", *redirect("kUIScreen", id(node<QVNodeUI>("Hud 2"))));
        link(*world1, "Again", *redirect("kWorld", id(world1)));
        link(*world1, "Pause", *a);
        link(*start, "A", *a);
        link(*start, "Play", *world1);
        link(*a, "B", *b);
        link(*a, "D", *d);
        link(*b, "C", *c);
        link(*a, "Self", *a);
        link(*a, "Start", *start);
        link(*a, "Via Redirect", *redirect("kUIScreen", id(b)));
        link(*a, "To Start", *redirect("kUIScreen", id(start)));
        link(*a, "Wrong Type", *redirect("kWorld", id(b)));
        link(*a, "Bare", *node<QVNodeUI>(""));
        link(*a, "Play 2", *world2);
        link(*a, "Play Via Redirect", *redirect("kWorld", id(world1)));
        link(*a, "Play Via Interface Redirect", *redirect("kUIScreen", id(world1)));
        link(*a, "Play Interface", *b);
        link(*a, "Play Bare", *node<QVNodeScene>(""));
        // These worlds are fine themselves; only the redirect on their interface port is broken,
        // each in its own way.
        worldWithHud("Play Hud Type", redirect("kWorld", id(b)));
        worldWithHud("Play Hud Text", redirect("kUIScreen", "B"));
        worldWithHud("Play Hud Empty", redirect("kUIScreen", ""));
        worldWithHud("Play Hud Unknown", redirect("kUIScreen", "99999"));
        // The target past 2^32 would turn into the id of B if cut to 32 bits, and the signed one
        // would if read by a parser that accepts a plus sign, so both have to be refused as
        // written.
        const std::vector<HostileTarget> hostile = {
            {"Redirect", id(redirect("kUIScreen", id(b)))},
            {"Text", "B"},
            {"Unknown", "99999"},
            {"Empty", ""},
            {"Past 2^32", std::to_string((1ull << 32) + b->id())},
            {"Signed", "+" + id(b)},
            {"Bare", id(node<QVNodeUI>(""))},
        };
        for (const HostileTarget& h : hostile) {
            link(*a, std::string("Open ") + h.port, *redirect("kUIScreen", h.target));
            link(*a, std::string("Play ") + h.port, *redirect("kWorld", h.target));
        }
        link(*a, "Play Bare World", *redirect("kWorld", id(node<QVNodeScene>(""))));
    }

    void worldWithHud(const std::string& port, const QVModel::Pointer& hud) {
        const auto world = node<QVNodeScene>(port);
        link(*world, "UI", *hud);
        link(*a, port, *world);
    }

    // From the start screen to A, then the walk of each step.
    static void onA() { ASSERT_TRUE(screens().openUiScreen("A", false)); }

    cocos2d::CCEGLView view;
    std::shared_ptr<QVNodeUIStart> start;
    std::shared_ptr<QVNodeUI> a;
    std::shared_ptr<QVNodeScene> world1;
    int worldScenesMade = 0;
};

struct Screens {
    std::string world;
    std::string ui;
};

struct WalkCase {
    const char* name;
    std::function<void()> arrange;
    std::function<bool()> walk;
    bool moves;
    Screens after; // when it moves
};

// Wraps the step without taking it, since the controller is reset between building the table and
// running a case. The port is kept as a pointer, so it has to be a literal or outlive the closure.
std::function<bool()> open(const char* port, bool fromWorld = false) {
    return [=] { return QVPScreenController::shared().openUiScreen(port, fromWorld); };
}

std::function<bool()> play(const char* port, bool fromUi = true) {
    return [=] { return QVPScreenController::shared().followPort(port, fromUi, 0); };
}

TEST_F(QVPScreenControllerGraphTest, EachWalkMovesAsItsPortLeadsOrLeavesTheScreensAsTheyWere) {
    const auto onA = [] { QVPScreenControllerGraphTest::onA(); };
    // In these cases openUiScreen() accepts only interface targets and followPort() only worlds,
    // so Play 2 fails in the first group and works in the second. The start node is refused when
    // linked directly but reached through a redirect. An interface target that is a number but
    // matches no node opens the world without an overlay, while text or an empty target refuses
    // the whole walk.
    const WalkCase cases[] = {
        {"a port to an interface node", onA, open("B"), true, {"", "B"}},
        {"a redirect to an interface node", onA, open("Via Redirect"), true, {"", "B"}},
        {"a redirect to the start node", onA, open("To Start"), true, {"", kStart}},
        {"a self-linked port", onA, open("Self"), true, {"", "A"}},
        {"the start node directly", onA, open("Start"), false, {}},
        {"a redirect of the world type", onA, open("Wrong Type"), false, {}},
        {"an interface node without a screen model", onA, open("Bare"), false, {}},
        {"a world node", onA, open("Play 2"), false, {}},
        {"a port leading nowhere", onA, open("Nowhere"), false, {}},
        {"a redirect to a redirect", onA, open("Open Redirect"), false, {}},
        {"a non-numeric target", onA, open("Open Text"), false, {}},
        {"an unknown target", onA, open("Open Unknown"), false, {}},
        {"an empty target", onA, open("Open Empty"), false, {}},
        {"a target past 2^32", onA, open("Open Past 2^32"), false, {}},
        {"a signed target", onA, open("Open Signed"), false, {}},
        {"a target without a screen model", onA, open("Open Bare"), false, {}},
        {"a redirect to a world node", onA, open("Play Via Redirect"), false, {}},

        {"a world with its interface", onA, play("Play 2"), true, {"World 2", "Hud 2"}},
        {"a redirect to a world", onA, play("Play Via Redirect"), true, {"World 1", "Hud 1"}},
        {"the cycle world, redirect, same world", [] { ASSERT_TRUE(QVPScreenController::shared().followPort("Play", true, 0)); },
         play("Again", false), true, {"World 1", "Hud 1"}},
        {"an interface redirect to a world", onA, play("Play Via Interface Redirect"), false, {}},
        {"an interface node", onA, play("Play Interface"), false, {}},
        {"a world without a screen model", onA, play("Play Bare"), false, {}},
        {"a world redirect to a redirect", onA, play("Play Redirect"), false, {}},
        {"a non-numeric world target", onA, play("Play Text"), false, {}},
        {"an unknown world target", onA, play("Play Unknown"), false, {}},
        {"an empty world target", onA, play("Play Empty"), false, {}},
        {"a world target past 2^32", onA, play("Play Past 2^32"), false, {}},
        {"an interface node as world target", onA, play("Play Bare"), false, {}},
        {"a world target without a screen model", onA, play("Play Bare World"), false, {}},
        {"an interface redirect of the world type", onA, play("Play Hud Type"), false, {}},
        {"a non-numeric interface target", onA, play("Play Hud Text"), false, {}},
        {"an empty interface target", onA, play("Play Hud Empty"), false, {}},
        {"an unknown interface target: no overlay", onA, play("Play Hud Unknown"), true, {"Play Hud Unknown", ""}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        screens().reset();
        c.arrange();
        const Screens before{screens().getCurrentWorldName(), screens().getCurrentUiScreenName()};
        // Asks for the scene before the walk, so there is one to compare with; a refused walk has
        // to leave this very object in place.
        cocos2d::CCScene* scene = screens().getCurrentScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(c.walk(), c.moves);
        const Screens expected = c.moves ? c.after : before;
        EXPECT_EQ(screens().getCurrentWorldName(), expected.world);
        EXPECT_EQ(screens().getCurrentUiScreenName(), expected.ui);
        if (!c.moves) {
            EXPECT_EQ(screens().getCurrentScene(), scene);
        }
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
}

TEST_F(QVPScreenControllerGraphTest, BackStepsThroughTheHistoryAndANewScreenForgetsWhatLayAhead) {
    onA();
    EXPECT_FALSE(screens().previousUiScreen()); // the start screen was forgotten
    ASSERT_TRUE(screens().openUiScreen("B", false));
    ASSERT_TRUE(screens().openUiScreen("C", false));
    ASSERT_TRUE(screens().previousUiScreen());
    ASSERT_TRUE(screens().previousUiScreen());
    EXPECT_EQ(screens().getCurrentUiScreenName(), "A");
    // Opening D drops B and C, so one step back from D is A again and nothing lies before it.
    ASSERT_TRUE(screens().openUiScreen("D", false));
    ASSERT_TRUE(screens().previousUiScreen());
    EXPECT_EQ(screens().getCurrentUiScreenName(), "A");
    EXPECT_FALSE(screens().previousUiScreen());
}

TEST_F(QVPScreenControllerGraphTest, AnInterfaceOverAWorldKeepsTheWorldScene) {
    EXPECT_EQ(screens().getWorldNodePort("Pause"), nullptr);
    ASSERT_TRUE(screens().followPort("Play", true, 0));
    cocos2d::CCScene* scene = screens().getCurrentScene();
    EXPECT_EQ(screens().getWorldNodePort("Pause"), world1->attribute("Pause"));
    EXPECT_EQ(screens().getWorldNodePort("No Such Port"), nullptr);
    // With true the port is looked up on the world's node: Pause belongs to World 1, not to Hud 1.
    ASSERT_TRUE(screens().openUiScreen("Pause", true));
    EXPECT_EQ(screens().getUiNodePort("B"), a->attribute("B"));
    EXPECT_EQ(screens().getCurrentUiScreenName(), "A");
    EXPECT_EQ(screens().getCurrentScene(), scene);
    ASSERT_TRUE(screens().previousUiScreen());
    EXPECT_EQ(screens().getCurrentUiScreenName(), "Hud 1");
    EXPECT_EQ(screens().getCurrentScene(), scene);
    // The three calls of getCurrentScene() share one scene; opening and closing the interface
    // built no other.
    EXPECT_EQ(worldScenesMade, 1);
    ASSERT_TRUE(screens().openUiScreen("Pause", true));
    // Returns to the world's interface like previousUiScreen() above, but forgets the history as
    // well, so the step back after it fails.
    ASSERT_TRUE(screens().loadWorldUiScreen());
    EXPECT_EQ(screens().getCurrentUiScreenName(), "Hud 1");
    EXPECT_FALSE(screens().previousUiScreen());
}

TEST_F(QVPScreenControllerGraphTest, BackToButtonsAnswerWhetherASceneOrOnlyTheOverlayChanges) {
    onA();
    // The result is 0 when nothing changes, 1 when a new scene is needed and 2 when only the
    // overlay is exchanged. Here A is already shown, and unknown names change nothing either.
    EXPECT_EQ(screens().setCurrentScreens("", "A", 0), 0);
    EXPECT_EQ(screens().setCurrentScreens("", "", 0), 0);
    EXPECT_EQ(screens().setCurrentScreens("No Such World", "", 0), 0);
    EXPECT_EQ(screens().setCurrentScreens("", "No Such Screen", 0), 0);
    EXPECT_EQ(screens().getCurrentUiScreenName(), "A");

    EXPECT_EQ(screens().setCurrentScreens("World 2", "", 0), 1);
    EXPECT_EQ(screens().getCurrentUiScreenName(), "Hud 2");
    EXPECT_EQ(screens().setCurrentScreens("World 2", "", 0), 0);
    // Builds the world's scene, so the calls that follow swap overlays over a scene that exists.
    ASSERT_NE(screens().getCurrentScene(), nullptr);
    EXPECT_EQ(screens().setCurrentScreens("World 2", "B", 0), 2);
    EXPECT_EQ(screens().setCurrentScreens("World 2", "B", 0), 0);
    EXPECT_EQ(screens().setCurrentScreens("World 2", "", 0), 2);
    EXPECT_EQ(screens().getCurrentUiScreenName(), "Hud 2");

    // Without a world name this leaves World 2, which takes a new scene and drops the history.
    EXPECT_EQ(screens().setCurrentScreens("", "C", 0), 1);
    EXPECT_EQ(screens().getCurrentWorldName(), "");
    EXPECT_EQ(screens().getCurrentUiScreenName(), "C");
    EXPECT_FALSE(screens().previousUiScreen());
}

TEST_F(QVPScreenControllerGraphTest, AnInterfaceRedirectToAWorldFailsAfterTheScoreStep) {
    onA();
    QVPWorldScores& global = QVPScoreStore::getWorldScores("");
    global.coins.current = 7;
    // With 1 the walk keeps the scores before it refuses the target, so the snapshot holds 7 even
    // though the walk fails.
    EXPECT_FALSE(screens().followPort("Play Via Interface Redirect", true, 1));
    ASSERT_NE(global.coins.snapshot, nullptr);
    EXPECT_EQ(global.coins.snapshot->current, 7);
    EXPECT_EQ(screens().getCurrentUiScreenName(), "A");
    global.coins = {};
}

TEST_F(QVPScreenControllerGraphTest, AScreenSwitchingOnItsFirstUpdatePassesOnUpToTheBoundAndTheLastOneIsShown) {
    ASSERT_TRUE(screens().followPort("Play", true, 0));
    // Each world scene enters the same world again as soon as it is built,
    // as a screen whose observer fires on its first update does.
    const auto switchAtOnce = [](cocos2d::CCNode*) -> QVPScreenUi* {
        if (screens().followPort("Again", false, 0)) {
            screens().getCurrentScene();
        }
        return nullptr;
    };
    screens().setWorldScenes({[this] { return makeWorldScene(); }, switchAtOnce, nullptr});
    cocos2d::CCScene* shown = screens().getCurrentScene();
    // No scene was built before, so the count is the depth at which the controller stops the
    // nesting.
    EXPECT_EQ(worldScenesMade, QVPScreenController::kMaxSceneDepth);
    ASSERT_NE(shown, nullptr);
    screens().setWorldScenes({[this] { return makeWorldScene(); }, nullptr, nullptr});
    EXPECT_EQ(screens().getCurrentScene(), shown);
    EXPECT_TRUE(screens().followPort("Again", false, 0));
}

TEST_F(QVPScreenControllerGraphTest, WhileTheGameLoadsOnlyTheStartSceneIsBuiltAndNothingWalks) {
    {
        // While this object exists the controller treats the game as loading; leaving the block
        // ends that.
        QVPAppDelegate loading;
        cocos2d::CCScene* startScene = screens().getCurrentScene();
        ASSERT_NE(startScene, nullptr);
        EXPECT_FALSE(screens().openUiScreen("A", false));
        EXPECT_FALSE(screens().followPort("Play", true, 0));
        EXPECT_EQ(screens().setCurrentScreens("World 1", "", 0), 0);
        EXPECT_FALSE(screens().previousUiScreen());
        screens().resetToScene("World 1");
        EXPECT_EQ(screens().getCurrentWorldName(), "");
        EXPECT_EQ(screens().getCurrentUiScreenName(), kStart);
        EXPECT_EQ(screens().getCurrentScene(), startScene);
    }
    onA();
    QVPAppDelegate loading;
    // A is current but its scene was not built before loading began, and only the start scene may
    // be built now.
    EXPECT_EQ(screens().getCurrentScene(), nullptr);
}

TEST_F(QVPScreenControllerGraphTest, EveryNewSceneForgetsTheSwitchStates) {
    // Set before the first scene, whose building clears it; the state set after it survives the
    // second call, which returns the same scene.
    QVPSwitchStateTable::setState(*a, false);
    ASSERT_NE(screens().getCurrentScene(), nullptr);
    QVPSwitchStateTable::setState(*a, false);
    ASSERT_NE(screens().getCurrentScene(), nullptr);
    // The second argument is the answer when no state is stored, so false proves that one is, and
    // true at the end that it is gone.
    EXPECT_FALSE(QVPSwitchStateTable::getState(*a, true));
    onA();
    ASSERT_NE(screens().getCurrentScene(), nullptr);
    EXPECT_TRUE(QVPSwitchStateTable::getState(*a, true));
}

TEST_F(QVPScreenControllerGraphTest, ANewWorldSceneStartsItsRunFromTheScoresKeptOnTheWayIn) {
    QVPWorldScores& global = QVPScoreStore::getWorldScores("");
    global.coins.current = 5;
    onA();
    // The 1 keeps the scores at this moment, 5 coins; the change to 9 comes after and is undone
    // when the scene is built.
    ASSERT_TRUE(screens().followPort("Play 2", true, 1));
    global.coins.current = 9;
    cocos2d::CCNode* resetLayer = nullptr;
    // Set after the walk but before the scene is asked for, which is when the third callback runs.
    screens().setWorldScenes({[this] { return makeWorldScene(); }, nullptr,
                              [&](cocos2d::CCNode* layer) { resetLayer = layer; }});
    cocos2d::CCScene* scene = screens().getCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(resetLayer, scene->getChildByTag(0));
    EXPECT_EQ(global.coins.current, 5);
    global.coins = {};
}

}  // namespace
