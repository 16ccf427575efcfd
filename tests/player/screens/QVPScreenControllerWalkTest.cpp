/*
 * Walks a small graph of screen nodes through the shared screen controller and checks where each
 * walk ends. The fixture puts the controller at the start node; a test links ports to interface
 * nodes, a world or redirects, then opens or follows a port by name. The result is read back
 * mainly as the names of the current world and interface. Refused walks are checked too: they must
 * leave the controller where it stood.
 */
#include "player/screens/QVPScreenController.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelRedirect.h"
#include "player/QVPScoreStore.h"
#include "player/screens/QVPScreenUi.h"
#include "support/ScreenGraph.h"
#include "support/model/ModelTest.h"

#include <memory>
#include <string>

namespace {

// A screen graph in the store: the start node, two interface nodes, a world
// with its interface, and redirects made per test; a headless director for
// the scenes.
class QVPScreenControllerWalkTest : public ModelTest {
protected:
    // The view is set on the director before any scene is asked for, and the reset makes the start
    // key the current entry, whatever the last test left in the shared controller.
    QVPScreenControllerWalkTest() {
        view.setFrameSize(1136, 640);
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(&view);
        screens().reset();
        // Without world scenes the controller builds no scene for a world.
        screens().setWorldScenes({});
        start = node<QVNodeUIStart>(QVPScreenController::kStartScreenKey);
        menu = node<QVNodeUI>("Menu");
        options = node<QVNodeUI>("Options");
        world = node<QVNodeScene>("Level");
        hud = node<QVNodeUI>("Hud");
        link(*world, "UI", *hud);
    }
    ~QVPScreenControllerWalkTest() override {
        screens().reset();
        cocos2d::CCDirector::sharedDirector()->purgeDirector();
        cocos2d::CCPoolManager::sharedPoolManager()->finalize();
    }

    static QVPScreenController& screens() { return QVPScreenController::shared(); }

    template <class Node> static std::shared_ptr<Node> node(const std::string& key) {
        return ScreenGraph::node<Node>(key);
    }
    static constexpr auto redirect = ScreenGraph::redirect;
    static constexpr auto link = ScreenGraph::link;
    static constexpr auto id = ScreenGraph::id;

    // The director is given this member's address. The destructor body runs before members are
    // destroyed, so the director is purged while the view still exists.
    cocos2d::CCEGLView view;
    std::shared_ptr<QVNodeUIStart> start;
    std::shared_ptr<QVNodeUI> menu;
    std::shared_ptr<QVNodeUI> options;
    std::shared_ptr<QVNodeScene> world;
    std::shared_ptr<QVNodeUI> hud;
};

TEST_F(QVPScreenControllerWalkTest, TheStartSceneHasTheLoadingOverlayAndIsHeldUntilTheScreensChange) {
    EXPECT_EQ(screens().getCurrentUiScreenName(), QVPScreenController::kStartScreenKey);
    cocos2d::CCScene* scene = screens().getCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(screens().getCurrentScene(), scene);
    EXPECT_EQ(screens().getWorldScreen(), nullptr);
    ASSERT_NE(screens().getUiScreen(), nullptr);
    EXPECT_TRUE(screens().getUiScreen()->isLoadingOverlayShown());
    EXPECT_EQ(screens().getUiScreen()->nodeName(), start->name());

    scene->retain();
    // Popping the pool drops the autoreleased reference. What remains is the test's own retain and
    // the one the controller holds, hence 2; opening another screen gives up the controller's,
    // hence 1.
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(scene->retainCount(), 2u);
    link(*start, "Load", *menu);
    ASSERT_TRUE(screens().openUiScreen("Load", false));
    EXPECT_EQ(scene->retainCount(), 1u);
    scene->release();

    ASSERT_NE(screens().getCurrentScene(), nullptr);
    ASSERT_NE(screens().getUiScreen(), nullptr);
    EXPECT_FALSE(screens().getUiScreen()->isLoadingOverlayShown());
    EXPECT_EQ(screens().getCurrentUiScreenName(), "Menu");
}

struct TargetCase {
    std::string target;
    const char* opened; // the new entry, or null when the walk fails
};

TEST_F(QVPScreenControllerWalkTest, ARedirectOpensOnlyAWholeDecimalIdOfAnInterfaceNode) {
    const std::string menuId = id(menu);
    // The text must be a plain decimal id and nothing else. If the menu had id 12, then "12" opens
    // it, while "12x", " 12", "+12" and "-12" are refused. Ten zeros added to it give
    // 120000000000, more than a 32-bit integer holds. The last two rows name real nodes of the
    // wrong sort: a world, and another redirect, which is not followed any further.
    const TargetCase cases[] = {
        {menuId, "Menu"},
        {id(start), QVPScreenController::kStartScreenKey},
        {"", nullptr},
        {menuId + "x", nullptr},
        {" " + menuId, nullptr},
        {"+" + menuId, nullptr},
        {"-" + menuId, nullptr},
        {menuId + "0000000000", nullptr},
        {"99999", nullptr},
        {id(world), nullptr},
        {id(redirect("kUIScreen", menuId)), nullptr},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE("Target \"" + c.target + "\"");
        screens().reset();
        // The port still carries the redirect of the row before, so it is cleared first and leads
        // only to this row's target.
        start->attribute("Load")->disconnect(true);
        link(*start, "Load", *redirect("kUIScreen", c.target));
        // The row that targets the start node ends on the same name as a refusal, so only the
        // returned value tells the two apart.
        EXPECT_EQ(screens().openUiScreen("Load", false), c.opened != nullptr);
        EXPECT_EQ(screens().getCurrentUiScreenName(), c.opened ? c.opened : QVPScreenController::kStartScreenKey);
    }
}

TEST_F(QVPScreenControllerWalkTest, OpeningTakesInterfaceNodesOrRedirectsOfTheInterfaceType) {
    link(*start, "Menu", *menu);
    // A direct link to the start node is refused, although a redirect holding its id opens it in
    // the test above.
    link(*start, "Start", *start);
    link(*start, "World", *world);
    link(*start, "Wrong Type", *redirect("kWorld", id(menu)));
    EXPECT_FALSE(screens().openUiScreen("Start", false));
    EXPECT_FALSE(screens().openUiScreen("World", false));
    EXPECT_FALSE(screens().openUiScreen("Wrong Type", false));
    EXPECT_FALSE(screens().openUiScreen("Nowhere", false));
    EXPECT_EQ(screens().getCurrentUiScreenName(), QVPScreenController::kStartScreenKey);
    EXPECT_TRUE(screens().openUiScreen("Menu", false));
    EXPECT_EQ(screens().getCurrentUiScreenName(), "Menu");
}

TEST_F(QVPScreenControllerWalkTest, FollowingAPortGoesToAWorldWithItsInterface) {
    link(*start, "Play", *world);
    link(*start, "Via", *redirect("kWorld", id(world)));
    link(*start, "To Menu", *menu);
    EXPECT_FALSE(screens().followPort("To Menu", true, 0));
    EXPECT_EQ(screens().getCurrentWorldName(), "");

    ASSERT_TRUE(screens().followPort("Play", true, 0));
    EXPECT_EQ(screens().getCurrentWorldName(), "Level");
    EXPECT_EQ(screens().getCurrentUiScreenName(), "Hud");
    EXPECT_EQ(screens().getWorldScreen(), nullptr);

    screens().reset();
    ASSERT_TRUE(screens().followPort("Via", true, 0));
    EXPECT_EQ(screens().getCurrentWorldName(), "Level");
    EXPECT_EQ(screens().getCurrentUiScreenName(), "Hud");
}

TEST_F(QVPScreenControllerWalkTest, ARedirectToTheWrongKindFailsTheWalkAfterTheScoreStep) {
    link(*start, "Via", *redirect("kWorld", id(menu)));
    QVPWorldScores& global = QVPScoreStore::getWorldScores("");
    global.coins.current = 7;
    EXPECT_FALSE(screens().followPort("Via", true, 1));
    // The snapshot holds the 7 coins even though the walk failed, so the score step runs before
    // the redirect's target is found unfit.
    ASSERT_NE(global.coins.snapshot, nullptr);
    EXPECT_EQ(global.coins.snapshot->current, 7);
    EXPECT_EQ(screens().getCurrentWorldName(), "");
    EXPECT_EQ(screens().getCurrentUiScreenName(), QVPScreenController::kStartScreenKey);
    global.coins = {};
}

TEST_F(QVPScreenControllerWalkTest, AWorldWhoseInterfaceRedirectHasTheWrongTypeIsLeft) {
    const auto other = node<QVNodeScene>("Other");
    // The world itself can be reached, but its "UI" port leads to a redirect of type kWorld. The
    // id in it is that of a valid interface, so the type alone makes the walk fail, and the world
    // is not kept.
    link(*other, "UI", *redirect("kWorld", id(hud)));
    link(*start, "Other", *other);
    EXPECT_FALSE(screens().followPort("Other", true, 0));
    EXPECT_EQ(screens().getCurrentWorldName(), "");
    EXPECT_EQ(screens().getCurrentUiScreenName(), QVPScreenController::kStartScreenKey);
}

TEST_F(QVPScreenControllerWalkTest, ResettingToAWorldTakesItsInterface) {
    screens().resetToScene("Level");
    EXPECT_EQ(screens().getCurrentWorldName(), "Level");
    EXPECT_EQ(screens().getCurrentUiScreenName(), "Hud");
    // An unknown name does not fall back to the start screen: the controller ends with no
    // interface name and no scene.
    screens().resetToScene("No Such World");
    EXPECT_EQ(screens().getCurrentUiScreenName(), "");
    EXPECT_EQ(screens().getCurrentScene(), nullptr);
}

}  // namespace
