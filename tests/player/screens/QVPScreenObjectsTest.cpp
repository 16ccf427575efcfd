/*
 * Checks how a screen turns the objects of its model into nodes and keeps its lookups in step with
 * them. Tests that need objects add them to the model first and then call show, which builds the
 * nodes. They read the result back from three places: the object entries in model order, the
 * update list, and the menus under the UI root in depth order. The last two tests cover the search
 * for the current and top screen, and a name with no stored model.
 */
#include "support/screens/ScreenHarness.h"

#include "CCMenu.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelObjectUnlocker.h"

#include <climits>
#include <vector>

namespace {

class QVPScreenObjectsTest : public ScreenHarness {
protected:
    // The depth, touch priority and button of each button menu, in child order.
    struct Menu {
        int depth;
        int priority;
        cocos2d::CCNode* button;
    };
    // Reads the menus back in the order the UI root holds them, so a wrong sort shows up as a
    // wrong index. Menus with another tag are skipped, and a root without a child array gives an
    // empty result.
    static std::vector<Menu> menusOf(const QVPScreen& screen) {
        std::vector<Menu> menus;
        cocos2d::CCArray* children = screen.getUiRoot()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* menu = dynamic_cast<cocos2d::CCMenu*>(children->objectAtIndex(i));
            if (!menu || menu->getTag() != QVPScreen::kButtonMenuTag) continue;
            // Child 0 is read unchecked, so a tagged menu must hold at least one child here.
            menus.push_back({menu->getZOrder(), menu->getTouchPriority(),
                             static_cast<cocos2d::CCNode*>(menu->getChildren()->objectAtIndex(0))});
        }
        return menus;
    }

    // The name ties this model to the screen: show("Menu") builds its nodes from the objects added
    // here.
    const std::shared_ptr<QVModelScreen> model = screenModel("Menu");
};

TEST_F(QVPScreenObjectsTest, ButtonsSitAloneInMenusSortedByDepthWithTiesInPlacementOrder) {
    // The depths 5, 2, INT_MIN and 2 are added unsorted so that sorting is visible, and the
    // repeated 2 shows that placement order breaks a tie.
    const auto deep = addButton(*model, "a", cocos2d::CCPoint(0, 0), 5);
    const auto firstTie = addButton(*model, "b", cocos2d::CCPoint(0, 0), 2);
    const auto lowest = addButton(*model, "c", cocos2d::CCPoint(0, 0), INT_MIN);
    const auto secondTie = addButton(*model, "d", cocos2d::CCPoint(0, 0), 2);
    TestScreen* screen = show("Menu");

    const std::vector<Menu> menus = menusOf(*screen);
    ASSERT_EQ(menus.size(), 4u);
    // The priority is minus the depth, so 5 gives -5. Negating INT_MIN does not fit in an int, so
    // that menu gets INT_MAX. In cocos2d a lower priority is asked first, which lets the topmost
    // button take the touch.
    const struct {
        std::shared_ptr<QVModelObjectButton> model;
        int depth;
        int priority;
    } expected[] = {{lowest, INT_MIN, INT_MAX}, {firstTie, 2, -2}, {secondTie, 2, -2}, {deep, 5, -5}};
    for (size_t i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(menus[i].button, screen->getObjectNode(expected[i].model)) << "menu " << i;
        EXPECT_EQ(menus[i].depth, expected[i].depth) << "menu " << i;
        EXPECT_EQ(menus[i].priority, expected[i].priority) << "minus the depth, saturated";
    }
    // The object map keeps the screen model's order.
    const auto& entries = screen->getObjectEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].first, deep);
    EXPECT_EQ(entries[1].first, firstTie);
    EXPECT_EQ(entries[2].first, lowest);
    EXPECT_EQ(entries[3].first, secondTie);
}

TEST_F(QVPScreenObjectsTest, ObjectsOfUnknownClassesGetNoNodeAndAnUnlockerUnlocksAtOnce) {
    // "Second" is appended second and so has index 1, which shows that the unlocker's name is
    // turned into a position.
    for (const char* name : {"First", "Second"}) {
        const auto character = QVModelAssetCharacter::create();
        character->setName(name);
        controller.addModel(character, QVModelController::kAppend);
    }
    const auto unlocker = QVModelObjectUnlocker::create();
    unlocker->attribute<QVAttributeStringList>("Unlock Type")->setValue("kCharacterUnlock");
    unlocker->attribute<QVAttributeStringList>("Object")->setValue("Second");
    model->addChild(unlocker);
    model->addChild(QVModelObject::create());
    // Without this check the test could pass with a character that was unlocked from the start.
    ASSERT_FALSE(QVPSettingsController::shared()->isCharacterUnlocked(1));

    TestScreen* screen = show("Menu");
    // No frame has run yet, so the unlock has to happen while the screen is built.
    EXPECT_TRUE(QVPSettingsController::shared()->isCharacterUnlocked(1));
    EXPECT_TRUE(screen->getObjectEntries().empty());
    EXPECT_EQ(screen->getUiRoot()->getChildrenCount(), 0u);
}

TEST_F(QVPScreenObjectsTest, RemovingAnObjectTakesItsNodeOutOfTheMapTheListAndTheTree) {
    const auto kept = addButton(*model, "kept");
    const auto removed = addButton(*model, "removed");
    TestScreen* screen = show("Menu");
    cocos2d::CCNode* node = screen->getObjectNode(removed);
    ASSERT_NE(node, nullptr);
    // The menu is fetched now because the node has no parent once it is removed.
    cocos2d::CCNode* menu = node->getParent();

    screen->removeUiObject(removed);
    EXPECT_EQ(screen->getObjectNode(removed), nullptr);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(screen->getUpdateList(), std::vector<cocos2d::CCNode*>{screen->getObjectNode(kept)});
    EXPECT_EQ(screen->getButtonForAction("removed"), nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    // A second removal finds no entry and must do nothing. The two frames then run updates and the
    // drain with the object gone.
    screen->removeUiObject(removed);
    frames(2);
}

TEST_F(QVPScreenObjectsTest, ScreensAreFoundFromTheRunningSceneDownToTheInnermostOverlay) {
    EXPECT_EQ(QVPScreen::getCurrentScreen(), nullptr);
    EXPECT_EQ(QVPScreen::getTopScreen(), nullptr);
    TestScreen* screen = show("Menu");
    EXPECT_EQ(QVPScreen::getCurrentScreen(), screen);
    EXPECT_EQ(QVPScreen::getTopScreen(), screen);
    TestScreen* overlay = TestScreen::create("Dialog");
    // The overlay hides the UI root below it. The current screen stays the one in the running
    // scene, while the top screen follows the overlay.
    screen->showOverlayScreen(overlay);
    EXPECT_FALSE(screen->getUiRoot()->isVisible());
    EXPECT_EQ(QVPScreen::getCurrentScreen(), screen);
    EXPECT_EQ(QVPScreen::getTopScreen(), overlay);
    EXPECT_EQ(overlay->getParentScene(), nullptr) << "the parent is no world layer";

    overlay->closeScreen();
    EXPECT_TRUE(screen->getUiRoot()->isVisible());
    EXPECT_EQ(QVPScreen::getTopScreen(), screen);
}

TEST_F(QVPScreenObjectsTest, AnUnknownScreenNameGivesANewStoredEmptyModel) {
    TestScreen* screen = show("Nowhere");
    ASSERT_NE(screen->screenModel(), nullptr);
    EXPECT_EQ(screen->screenModel()->getKey(), "Nowhere");
    // Getting the same pointer again shows that the model was stored and is not made anew for each
    // lookup.
    EXPECT_EQ(findOrCreateScreen("Nowhere"), screen->screenModel());
    EXPECT_TRUE(screen->getObjectEntries().empty());
}

}  // namespace
