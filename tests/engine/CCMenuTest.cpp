/*
 * Checks how menus turn touches into item calls and how touches are shared with delegates behind
 * them. Touches enter through the view, pass the touch dispatcher and reach the menu, which drives
 * a logging item whose target is the handler. Item and handler write to one log, so its order
 * shows the sequence of calls. The sprite item is tested directly, without touches.
 */
#include "CCMenu.h"
#include "CCMenuItemSprite.h"
#include "CCScene.h"
#include "CCTouchDispatcher.h"
#include "SceneGraphTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;
using testing::ElementsAre;

namespace {

// A 100 x 100 item that logs its calls.
class LoggedItem : public CCMenuItem {
public:
    static LoggedItem* create(std::vector<std::string>* log) {
        auto* item = new LoggedItem();
        item->initWithTarget(nullptr, nullptr);
        item->m_log = log;
        item->setContentSize(CCSize(100, 100));
        item->autorelease();
        return item;
    }
    void selected() override {
        CCMenuItem::selected();
        m_log->push_back("selected");
    }
    void unselected() override {
        CCMenuItem::unselected();
        m_log->push_back("unselected");
    }
    void activate() override {
        // Logged before the base call, so "activate" precedes the handler's "pressed" and appears
        // even when the base refuses. Nothing may touch the item after the base call, because the
        // handler may have released it.
        m_log->push_back("activate");
        CCMenuItem::activate();
    }

private:
    std::vector<std::string>* m_log = nullptr;
};

// Receives the items' actions.
class Handler : public CCObject {
public:
    void pressed(CCObject*) {
        log->push_back("pressed");
        if (onPressed) onPressed();
    }
    std::vector<std::string>* log = nullptr;
    std::function<void()> onPressed;
};

// A targeted delegate behind the menus that claims every touch.
class Behind : public CCObject, public CCTouchDelegate {
public:
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        ++touches;
        // Claims the touch, and the count goes up once per touch that reaches this delegate.
        return true;
    }
    int touches = 0;
};

class CCMenuTest : public SceneGraphTest {
protected:
    void SetUp() override {
        SceneGraphTest::SetUp();
        handler.log = &log;
        director()->runWithScene(scene);
        scene->addChild(root);
        // With anchor and position at zero, menu coordinates equal window coordinates, so tests
        // can touch at the item's own position.
        menu->setAnchorPoint(CCPointZero);
        menu->setPosition(CCPointZero);
        item->setPosition(200, 200); // covers 150..250 in both directions
        item->setTarget(&handler, menu_selector(Handler::pressed));
        menu->addChild(item, 0);
        root->addChild(menu, 0, 100);
    }

    // View coordinates grow downwards from the top of the 640-point window.
    void touchAt(int phase, float x, float y) {
        // The id is the same in all phases, so a move or end belongs to the touch that began
        // before it. A y of 200 is sent as 640 - 200 = 440.
        const int ids[] = {1};
        const float xs[] = {x}, ys[] = {640 - y};
        if (phase == 0) view.handleTouchesBegin(1, ids, xs, ys);
        if (phase == 1) view.handleTouchesMove(1, ids, xs, ys);
        if (phase == 2) view.handleTouchesEnd(1, ids, xs, ys);
    }
    void tapAt(float x, float y) {
        touchAt(0, x, y);
        touchAt(2, x, y);
    }

    std::vector<std::string> log;
    Handler handler;
    // These are autoreleased objects behind plain pointers; SetUp links them under the running
    // scene, which then keeps them alive.
    CCScene* scene = CCScene::create();
    CCNode* root = CCNode::create();
    CCMenu* menu = CCMenu::create(true);
    LoggedItem* item = LoggedItem::create(&log);
};

} // namespace

TEST_F(CCMenuTest, ATapSelectsThenUnselectsThenActivates) {
    tapAt(200, 200);
    EXPECT_THAT(log, ElementsAre("selected", "unselected", "activate", "pressed"));
}

TEST_F(CCMenuTest, MovingOffTheItemOnlyUnselectsIt) {
    touchAt(0, 200, 200);
    // The item is unselected as soon as the touch leaves it, and the end outside adds no
    // activation.
    touchAt(1, 400, 400);
    touchAt(2, 400, 400);
    EXPECT_THAT(log, ElementsAre("selected", "unselected"));
}

TEST_F(CCMenuTest, HiddenOrDisabledMenusAndItemsRefuseTouches) {
    // Each entry switches one obstacle on with true and off again with false, so the cases do not
    // affect one another.
    const std::vector<std::function<void(bool)>> refusals = {
        [&](bool on) { menu->setVisible(!on); },
        [&](bool on) { root->setVisible(!on); },
        [&](bool on) { menu->setEnabled(!on); },
        [&](bool on) { item->setVisible(!on); },
        [&](bool on) { item->setEnabled(!on); },
    };
    for (size_t i = 0; i < refusals.size(); ++i) {
        refusals[i](true);
        tapAt(200, 200);
        EXPECT_TRUE(log.empty()) << "case " << i;
        refusals[i](false);
        tapAt(200, 200);
        // Four entries are a full tap: selected, unselected, activate, pressed. This shows that
        // lifting the obstacle makes the item work again.
        EXPECT_EQ(log.size(), 4u) << "case " << i;
        log.clear();
    }
    // x = 260 lies 10 points beyond the item's right edge at 250.
    tapAt(260, 200);
    EXPECT_TRUE(log.empty());
}

TEST_F(CCMenuTest, ADisabledItemIgnoresActivate) {
    item->setEnabled(false);
    item->activate();
    // "activate" comes from the logging override; the absence of "pressed" shows that the target
    // was not called.
    EXPECT_THAT(log, ElementsAre("activate"));
}

TEST_F(CCMenuTest, BlockTouchDecidesWhetherDelegatesBehindTheMenuGetTheTouch) {
    // Lives on the stack, so it has to be taken out of the dispatcher before the test returns.
    Behind behind;
    director()->getTouchDispatcher()->addTargetedDelegate(&behind, 0, true);
    // Lower numbers are served first, so the menu at -3 sees the touch before the delegate at 0
    // and, created with true, keeps it.
    menu->setTouchPriority(-3);
    tapAt(200, 200);
    EXPECT_EQ(behind.touches, 0);

    CCMenu* sharing = CCMenu::create(false);
    sharing->setPosition(CCPointZero);
    CCMenuItem* other = LoggedItem::create(&log);
    // The item covers x from 550 to 650, where the first menu has nothing to claim. The sharing
    // menu takes the touch ahead of the delegate but lets it pass on.
    other->setPosition(600, 200);
    sharing->addChild(other, 0);
    sharing->setTouchPriority(-1);
    root->addChild(sharing);
    tapAt(600, 200);
    EXPECT_EQ(behind.touches, 1);
    director()->getTouchDispatcher()->removeDelegate(&behind);
}

TEST_F(CCMenuTest, AnItemMayTakeItsMenuOutOfTheSceneWhenActivated) {
    CCPoolManager::sharedPoolManager()->finalize(); // the scene alone holds the menu now
    // Removing the menu drops its last holder while the item is still inside activate, so menu and
    // item must survive until the touch has been handled.
    handler.onPressed = [&] { menu->removeFromParent(); };
    tapAt(200, 200);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(CCMenuTest, ASpriteItemShowsTheImageOfItsState) {
    CCNode* normal = CCNode::create();
    CCNode* selected = CCNode::create();
    CCNode* disabled = CCNode::create();
    normal->setContentSize(CCSize(40, 30));
    CCMenuItemSprite* sprite = CCMenuItemSprite::create(normal, selected, disabled);
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), selected->isVisible(), disabled->isVisible()};
    };
    EXPECT_THAT(shown(), ElementsAre(true, false, false));
    // The item takes its size from the normal image; the other two have none set.
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(40, 30)));
    EXPECT_EQ(sprite->getChildrenCount(), 3u);
    sprite->selected();
    EXPECT_THAT(shown(), ElementsAre(false, true, false));
    sprite->unselected();
    sprite->setEnabled(false);
    EXPECT_THAT(shown(), ElementsAre(false, false, true));

    CCNode* newNormal = CCNode::create();
    // Initialising again replaces the three old images with the single new one and enables the
    // item that was disabled above.
    sprite->initWithNormalSprite(newNormal, nullptr, nullptr, &handler, menu_selector(Handler::pressed));
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    EXPECT_TRUE(sprite->isEnabled());
    sprite->selected();
    // Without a selected image the normal one has to stay visible.
    EXPECT_TRUE(newNormal->isVisible());
    sprite->activate();
    // This item is no LoggedItem, so the handler's entry stands alone.
    EXPECT_THAT(log, ElementsAre("pressed"));
}
