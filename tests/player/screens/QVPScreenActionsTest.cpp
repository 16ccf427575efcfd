/*
 * Checks where a press on a screen's button ends up: at the link it follows, at a built-in handler
 * or at the input controller. Buttons go into the model first, since show() builds the screen from
 * it; the test screen then records the links it is asked to follow in links. Other tests press
 * buttons by key and hand powerups to the screen, whose rewards land in the shared score store.
 */
#include "support/screens/ScreenHarness.h"

#include "model/game/QVModelAssetPowerup.h"
#include "player/QVPScoreStore.h"

#include <string>

namespace {

using cocos2d::CCPoint;

// Counts the actions it hears from the input controller.
class Listener : public cocos2d::CCObject {
public:
    void heard(cocos2d::CCNode*) { ++count; }
    int count = 0;
};

class QVPScreenActionsTest : public ScreenHarness {
protected:
    const std::shared_ptr<QVModelScreen> model = screenModel("Menu");
};

TEST_F(QVPScreenActionsTest, ButtonsAreFoundByActionInMenuOrder) {
    // The button with 5 is added before the one with 1, so a search in order of adding would
    // return them the wrong way round.
    const auto deep = addButton(*model, "same", CCPoint(0, 0), 5);
    const auto shallow = addButton(*model, "same", CCPoint(0, 0), 1);
    addButton(*model, "other");
    // Differs only in its capital letter and is not found, though it is among the 4 buttons
    // counted below.
    addButton(*model, "Same");
    TestScreen* screen = show("Menu");
    const auto found = screen->getButtonsForAction("same");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], screen->getObjectNode(shallow)) << "the earlier menu first";
    EXPECT_EQ(found[1], screen->getObjectNode(deep));
    EXPECT_EQ(screen->getButtonForAction("same"), screen->getObjectNode(shallow));
    EXPECT_EQ(screen->getButtonForAction("none"), nullptr);
    EXPECT_EQ(screen->getButtons().size(), 4u);
}

TEST_F(QVPScreenActionsTest, InitPointsGenericButtonsAtTheLinkAndBuiltInActionsAtTheirHandlers) {
    const struct {
        const char* action;
        bool followsLink;
    } rows[] = {
        {"Options", true},
        {"kGameServices", false},
        {"kRestorePurchasesButton", false},
        {"kMuteBackgroundMusic", false},
    };
    for (const auto& row : rows) addButton(*model, row.action);
    TestScreen* screen = show("Menu");
    frame();
    for (const auto& row : rows) {
        // Emptied for each row, so the count below belongs to this button alone.
        screen->links.clear();
        screen->getButtonForAction(row.action)->activate();
        EXPECT_EQ(screen->links.size(), row.followsLink ? 1u : 0u) << row.action;
    }
    // No link followed would also be true of a button that does nothing; this shows that the
    // handler of kMuteBackgroundMusic ran.
    EXPECT_TRUE(QVPSettingsController::shared()->muteBackgroundSound) << "the sound controller's toggle";
}

TEST_F(QVPScreenActionsTest, InputBoundButtonsReportToTheControllerInsteadOfRunningASelector) {
    addButton(*model, "kCharacterJumpButton");
    TestScreen* screen = show("Menu");
    screen->setInputTargetForAction("kCharacterJumpButton", &QVPInputController::jumpButtonPressed,
                                    &QVPInputController::jumpButtonReleased);
    Listener listener;
    QVPInputController::shared()->subscribe(QVPInputController::kJump, &listener,
                                            callfuncN_selector(Listener::heard), 0);
    QVPObjectButton* button = screen->getButtonForAction("kCharacterJumpButton");
    button->selected();
    EXPECT_EQ(listener.count, 1);
    // Letting go calls unselected() and then activate(), and the two together report once more,
    // not twice.
    button->unselected();
    button->activate();
    EXPECT_EQ(listener.count, 2);
    EXPECT_TRUE(screen->links.empty());
    // The listener lives on this test's stack while the controller is shared, so it has to leave
    // before the test returns.
    QVPInputController::shared()->unsubscribe(&listener);
}

TEST_F(QVPScreenActionsTest, KeyBoundButtonsPressOnlyOnTheTopScreen) {
    constexpr int kKeyA = 0x41;
    model->attribute<QVAttributeInt>("Close Animation Frames")->setValue(0);
    addButton(*model, "Options")->attribute<QVAttributeKey>("Keyboard Key")->setValue(kKeyA);
    TestScreen* screen = show("Menu");
    EXPECT_TRUE(QVPInputController::keyButtonPressed(kKeyA, QVPInputScreen::getTopScreen()));
    EXPECT_TRUE(QVPInputController::keyButtonReleased(kKeyA, QVPInputScreen::getTopScreen()));
    EXPECT_EQ(screen->links.size(), 1u);

    const auto dialog = screenModel("Dialog");
    addButton(*dialog, "Close")->attribute<QVAttributeKey>("Keyboard Key")->setValue(kKeyA);
    TestScreen* overlay = TestScreen::create("Dialog");
    screen->showOverlayScreen(overlay);
    // Both screens have a button on this key; the press goes to the screen passed in, now the
    // overlay.
    EXPECT_TRUE(QVPInputController::keyButtonPressed(kKeyA, QVPInputScreen::getTopScreen()));
    EXPECT_TRUE(QVPInputController::keyButtonReleased(kKeyA, QVPInputScreen::getTopScreen()));
    EXPECT_EQ(overlay->links.size(), 1u);
    EXPECT_EQ(screen->links.size(), 1u) << "the screen below keeps still";
}

TEST_F(QVPScreenActionsTest, TheBaseGrantsCoinPowerupsToTheGlobalScores) {
    // Both powerups carry 5 coins and 3 points; only kPowerupCoin pays them out.
    const struct {
        const char* type;
        int coins;
        int points;
    } rows[] = {{"kPowerupCoin", 5, 3}, {"kPowerupGameplay", 0, 0}};
    TestScreen* screen = show("Menu");
    for (const auto& row : rows) {
        // From zero, one grant of 5 leaves current, total and best all at 5.
        QVPScoreStore::clear();
        const auto powerup = QVModelAssetPowerup::create();
        powerup->attribute<QVAttributeStringList>("Powerup Type")->setValue(row.type);
        powerup->attribute<QVAttributeFloat>("Reward Coins")->setValue(5);
        powerup->attribute<QVAttributeFloat>("Reward Points")->setValue(3);
        screen->applyPowerup(powerup, false);
        // A null powerup grants nothing: the sums below stay at those of the one before.
        screen->applyPowerup(nullptr, false);
        const QVPWorldScores& global = QVPScoreStore::getWorldScores("");
        EXPECT_EQ(global.coins.current, row.coins) << row.type;
        EXPECT_EQ(global.coins.total, row.coins) << row.type;
        EXPECT_EQ(global.coins.best, row.coins) << row.type;
        EXPECT_EQ(global.points.current, row.points) << row.type;
    }
    QVPScoreStore::clear();
}

}  // namespace
