/*
 * Plays the purchase of a character through real mouse events and then checks the result twice.
 * Inside the script it reads the live selector, settings and scores; after the run it drops the
 * in-memory copies and reads the store again, so a purchase that was never saved fails. The
 * script's steps depend on each other: the selector exists only on its own screen, and the unlock
 * tap acts on the character that the earlier tap brought to the centre.
 */
#include "play/DemoPlayer.h"

#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "CCScene.h"
#include "CCUserDefault.h"
#include "desktop/DesktopWindow.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPObjectCharacterSelector.h"
#include "player/screens/QVPScreenUi.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The demo's selector: its centre, one character every 220 points, the
// unlock button 200 points below the centre.
const cocos2d::CCPoint kSelectorCentre(568, 340);
constexpr float kSpread = 220;
const cocos2d::CCPoint kUnlockButton(568, 140);

class QVDemoCharacterPlayTest : public DemoPlayer {
protected:
    static QVPObjectCharacterSelector* shownSelector() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        auto* screen = scene ? dynamic_cast<QVPScreenUi*>(scene->getChildByTag(0)) : nullptr;
        return screen ? screen->getCharacterSelector() : nullptr;
    }

    // Drags the row a spread to the left in steps, then lets go.
    void dragLeft() {
        // Moves of 20 to 220 points make 11 steps. The last one already lies at x = 348, where the
        // button is released, so letting go adds no movement.
        mouseAt(SDL_MOUSEBUTTONDOWN, kSelectorCentre);
        for (float dx = 20; dx <= kSpread; dx += 20)
            mouseAt(SDL_MOUSEMOTION, cocos2d::CCPoint(kSelectorCentre.x - dx, kSelectorCentre.y));
        mouseAt(SDL_MOUSEBUTTONUP, cocos2d::CCPoint(kSelectorCentre.x - kSpread, kSelectorCentre.y));
    }

    // Slots count from the centre, not from the first character: -1 taps x = 348 and 0 taps the
    // centre itself.
    void tapSlot(int slots) {
        const cocos2d::CCPoint slot(kSelectorCentre.x + kSpread * float(slots), kSelectorCentre.y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) mouseAt(type, slot);
    }
};

// With 20 coins saved: the menu's Characters button, a drag of the row, a tap
// on the 20-coin character and its unlock button leave it bought and selected
// in the saved progress.
TEST_F(QVDemoCharacterPlayTest, ADragATapAndTheUnlockButtonBuyAndSelectTheCharacterForTwentyCoins) {
    prepareSave(20);
    const Run run = play([&] {
        ASSERT_TRUE(runUntil([&] { return delegate.isLoadingFinished(); }, kLoadGuard)) << "loading hangs";
        ASSERT_TRUE(runUntil([&] { return shownScreen() == kMainMenu; })) << shownScreen();
        settle();
        clickButton("Characters");
        ASSERT_TRUE(runUntil([&] { return shownScreen() == "Characters"; })) << shownScreen();
        settle();
        QVPObjectCharacterSelector* selector = shownSelector();
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->getCurrentIndex(), 0);
        dragLeft();
        settle();
        settle();
        EXPECT_GT(selector->getCurrentIndex(), 0) << "the drag moved the row on";
        // The row scrolls to negative x as the index grows: index 2 belongs at -440, within a
        // point.
        EXPECT_NEAR(selector->getScrollX(), -kSpread * float(selector->getCurrentIndex()), 1) << "snapped";
        // The drag may end on any later character, so the tap is relative: from index 2 it goes
        // one slot left, from index 1 it hits the centre.
        tapSlot(1 - selector->getCurrentIndex());
        settle();
        ASSERT_EQ(selector->getCurrentIndex(), 1);
        EXPECT_STREQ(selector->getPriceLabel()->getString(), "20");
        EXPECT_EQ(QVPSettingsController::shared()->getSelectedCharacter(), 0) << "locked: not selected";
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) mouseAt(type, kUnlockButton);
        settle();
        EXPECT_TRUE(QVPSettingsController::shared()->isCharacterUnlocked(1));
        EXPECT_EQ(QVPScoreStore::getWorldScores("").coins.total, 0);
        cocos2d::DesktopWindow::postCloseRequest();
        EXPECT_TRUE(runUntil([&] { return windowClosing(); }));
    });
    EXPECT_EQ(run.status, 0);
    // Without the purge the values could come from the instance the run left in memory. The game
    // name has to match the one prepareSave used, or another store would be read.
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCUserDefault::setGameName("QVPlayer Demo");
    EXPECT_EQ(cocos2d::CCUserDefault::sharedUserDefault()->getIntegerForKey("QVP_selectedCharacter"), 1);
    // Emptied first so that the total below comes from the saved text, not from the run's own
    // scores.
    QVPScoreStore::clear();
    QVPScoreStore::loadScores(QVPSettingsController::readString("", "KC_Version"),
                              QVPSettingsController::readString("", "QVP_Scores"), false);
    EXPECT_EQ(QVPScoreStore::getWorldScores("").coins.total, 0) << "the coins paid, saved";
    QVPScoreStore::clear();
    cocos2d::CCUserDefault::purgeSharedUserDefault();
}

} // namespace
