/*
 * Checks how a menu screen works with its character selector: creating and updating it, letting it
 * go, and keeping unlock buttons in line with what it shows. The setup makes a free character at
 * index 0 and one sold for 20 coins at index 1, then adds the selector to the menu's model. Each
 * test opens the menu, changes the settings, coins or shown index, and compares the selector with
 * the settings and the score store.
 */
#include "player/screens/QVPScreenUiFixture.h"

#include "CCTouchDispatcher.h"
#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelObjectButtonCharacterUnlock.h"
#include "model/objects/QVModelObjectCharacterSelector.h"
#include "model/objects/QVModelObjectImage.h"
#include "player/QVPScoreStore.h"
#include "player/screens/QVPObjectButtonUnlockCharacter.h"
#include "player/screens/QVPObjectCharacterSelector.h"

#include <memory>
#include <string>

namespace {

// A menu with a character selector over a free character and one sold for 20 coins.
class QVPScreenUiCharacterSelectorTest : public QVPScreenUiFixture {
protected:
    void SetUp() override {
        QVPScreenUiFixture::SetUp();
        loadAtlas(frames);
        QVPScoreStore::clear();
        // The free character is made first, so the sold one has index 1 throughout the tests.
        character("kFree", 0);
        sold = character("kInGameCurrency", 20);
        const auto selector = QVModelObjectCharacterSelector::create();
        selector->setPosition(cocos2d::CCPoint(568, 320));
        menu->getScreen()->addChild(selector, true);
    }
    void TearDown() override {
        QVPScoreStore::clear();
        QVPScreenUiFixture::TearDown();
    }

    std::shared_ptr<QVModelAssetCharacter> character(const std::string& method, float price) {
        const auto made = controller.createModel<QVModelAssetCharacter>();
        made->attribute<QVAttributeStringList>("Purchase Method")->setValue(method, true);
        made->attribute<QVAttributeFloat>("Price")->setValue(price, true);
        return made;
    }

    // The menu's unlock button of the sold character, shown only while the
    // selector shows it.
    void addShowWhenSelectedButton() {
        const auto image = QVModelSpriteContainer::create();
        image->addChild(frames[0]);
        const auto model = QVModelObjectButtonCharacterUnlock::create();
        model->setImage(image);
        // The button names its character by model id, written as text, whereas the settings and
        // the selector use the index.
        model->attribute<QVAttributeStringList>("Character")->setValue(std::to_string(sold->id()), true);
        model->attribute<QVAttributeBool>("Show When Selected")->setValue(true, true);
        menu->getScreen()->addChild(model, true);
    }

    static QVPObjectButtonUnlockCharacter* unlockButtonOf(QVPScreenUi* screen) {
        // Finds the button by class instead of by action and gives null if the screen has none.
        for (QVPObjectButton* button : screen->getButtons())
            if (auto* unlock = dynamic_cast<QVPObjectButtonUnlockCharacter*>(button)) return unlock;
        return nullptr;
    }

    static void setCoins(int32_t total) {
        QVPScoreRecord<int32_t>& coins = QVPScoreStore::getWorldScores("").coins;
        coins.total = total;
        coins.current = total;
    }

    const std::vector<std::shared_ptr<QVModelSprite>> frames = sprites(1);
    std::shared_ptr<QVModelAssetCharacter> sold;
    std::shared_ptr<QVNodeUI> menu = ScreenGraph::node<QVNodeUI>("Menu");
};

TEST_F(QVPScreenUiCharacterSelectorTest, TheScreenMakesTheSelectorUpdatesItAndTakesItOffTheDispatcherWhenItGoes) {
    QVPScreenUi* screen = open(menu);
    ASSERT_NE(screen, nullptr);
    QVPObjectCharacterSelector* selector = screen->getCharacterSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getParent(), screen->getUiRoot());
    EXPECT_EQ(selector->getEntryCount(), 2u);
    // This extra hold keeps the selector alive after its screen is gone, so that its count can
    // still be read.
    selector->retain();
    // Only the settings change here. The selector can reach index 1 only if the screen updates it
    // during the next tick.
    QVPSettingsController::shared()->setSelectedCharacter(1);
    frame();
    EXPECT_EQ(selector->getCurrentIndex(), 1) << "updated by its screen";
    const unsigned held = selector->retainCount();
    // The controller is reset and the director given another scene, so that neither keeps showing
    // or holding the old screen.
    QVPScreenController::shared().reset();
    director()->replaceScene(cocos2d::CCScene::create());
    // The director swaps scenes during a tick, and each frame drains the autorelease pool
    // afterwards. The second frame gives delayed releases time to happen.
    frame();
    frame();
    EXPECT_LT(selector->retainCount(), held) << "let go by the screen and the dispatcher";
    // The one hold left is the test's own, which the next line gives back.
    EXPECT_EQ(selector->retainCount(), 1u);
    selector->release();
}

TEST_F(QVPScreenUiCharacterSelectorTest, TheRandomUnlockGoesThroughTheSelector) {
    button(menu->getScreen(), "kUnlockCharacter");
    // Exactly the price of the sold character: 20 coins are enough and leave 0.
    setCoins(20);
    QVPScreenUi* screen = open(menu);
    QVPObjectButton* unlock = dynamic_cast<QVPObjectButton*>(screen->getButtonForAction("kUnlockCharacter"));
    ASSERT_NE(unlock, nullptr);
    unlock->activate();
    // Index 1 is the only locked character, so the random choice has one possible result. The
    // selector must show it without waiting for a frame.
    EXPECT_EQ(screen->getCharacterSelector()->getCurrentIndex(), 1);
    EXPECT_TRUE(QVPSettingsController::shared()->isCharacterUnlocked(1));
    EXPECT_EQ(QVPSettingsController::shared()->getSelectedCharacter(), 1);
    EXPECT_EQ(QVPScoreStore::getWorldScores("").coins.total, 0);
}

TEST_F(QVPScreenUiCharacterSelectorTest, AShowWhenSelectedButtonShowsWhileTheSelectorShowsItsLockedCharacter) {
    addShowWhenSelectedButton();
    QVPScreenUi* screen = open(menu);
    QVPObjectButtonUnlockCharacter* button = unlockButtonOf(screen);
    ASSERT_NE(button, nullptr);
    QVPObjectCharacterSelector* selector = screen->getCharacterSelector();
    // Index 0 is not the button's character, so the button hides. Index 1 shows it while locked
    // and hides it once unlocked. The unlock is never undone, so that case has to come last.
    const struct {
        int32_t shown;
        bool unlocked, visible;
    } cases[] = {{0, false, false}, {1, false, true}, {1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << (c.unlocked ? " unlocked" : " locked"));
        if (c.unlocked) QVPSettingsController::shared()->unlockCharacter(1);
        selector->setCurrentIndex(c.shown);
        // Only the button is updated, since a full tick would also update the selector and could
        // move it away from the index just set.
        button->update(0);
        EXPECT_EQ(button->isVisible(), c.visible);
    }
}

}  // namespace
