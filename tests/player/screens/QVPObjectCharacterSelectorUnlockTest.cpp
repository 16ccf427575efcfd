#include "CCMenuItemSprite.h"
#include "CCNotificationCenter.h"
#include "CCRandom.h"
#include "CCString.h"
#include "CharacterSelectorFixture.h"
#include "model/objects/QVModelObjectButtonCharacterUnlock.h"
#include "player/screens/QVPObjectButtonUnlockCharacter.h"

#include <string>

namespace {

class QVPObjectCharacterSelectorUnlockTest : public CharacterSelectorFixture {
protected:
    // The selector showing the character at the index.
    QVPObjectCharacterSelector* placeOn(int32_t index) {
        QVPObjectCharacterSelector* selector = place();
        selector->setCurrentIndex(index);
        selector->update(kFrameTime);
        return selector;
    }

    static void pressUnlock(QVPObjectCharacterSelector* selector) { selector->getUnlockItem()->activate(); }
};

TEST_F(QVPObjectCharacterSelectorUnlockTest, ACharacterPricedFiftyIsBoughtWithFiftyCoinsAndNotWithFortyNine) {
    character("kFree");
    character("kInGameCurrency", 50);
    for (int32_t coins : {49, 50}) {
        SCOPED_TRACE(coins);
        setGlobalCoins(coins);
        QVPObjectCharacterSelector* selector = placeOn(1);
        const std::string log = logOf([selector] { pressUnlock(selector); });
        EXPECT_EQ(log.find("not enought coins to unlock") != std::string::npos, coins < 50);
        EXPECT_EQ(globalCoins().total, coins - (coins == 50 ? 50 : 0));
        EXPECT_EQ(reloaded().isCharacterUnlocked(1), coins == 50) << "saved at once";
        EXPECT_EQ(settings().getSelectedCharacter(), coins == 50 ? 1 : 0);
        selector->update(kFrameTime);
        EXPECT_EQ(selector->getUnlockItem()->isVisible(), coins < 50);
        remove(selector);
        QVPSettingsController::destroyInstance();
    }
}

TEST_F(QVPObjectCharacterSelectorUnlockTest, AWebLinkUnlocksTheCharacterAskedForTenUpdatesLater) {
    character("kFree");
    const auto linked = character("kWebLink");
    character("kInGameCurrency", 100);
    for (const char* link : {"", "file:///etc/passwd"}) {
        SCOPED_TRACE(link);
        linked->attribute<QVAttributeString>("Web Link")->setValue(link);
        QVPObjectCharacterSelector* selector = placeOn(1);
        pressUnlock(selector);
        selector->setCurrentIndex(2);
        updates(selector, 9);
        EXPECT_FALSE(settings().isCharacterUnlocked(1)) << "after nine updates";
        selector->update(kFrameTime);
        EXPECT_TRUE(reloaded().isCharacterUnlocked(1));
        EXPECT_FALSE(settings().isCharacterUnlocked(2)) << "the character shown meanwhile";
        EXPECT_EQ(settings().getSelectedCharacter(), 1);
        remove(selector);
        QVPSettingsController::destroyInstance();
    }
}

TEST_F(QVPObjectCharacterSelectorUnlockTest, StoreAndRewardedUnlocksChangeNothingOnTheDesktop) {
    character("kFree");
    for (const char* method : {"kInAppPurchase", "kRewardedVideos", "kSomethingElse"})
        character(method)->attribute<QVAttributeString>("Store Identifier")->setValue("hero.two");
    for (int32_t index = 1; index <= 3; ++index) {
        SCOPED_TRACE(index);
        QVPObjectCharacterSelector* selector = placeOn(index);
        pressUnlock(selector);
        updates(selector, 12);
        EXPECT_FALSE(settings().isCharacterUnlocked(index));
        remove(selector);
        frame();
    }
}

TEST_F(QVPObjectCharacterSelectorUnlockTest, AStorePurchaseOfItsProductKeepsTheCharacterLocked) {
    character("kFree");
    character("kInAppPurchase")->attribute<QVAttributeString>("Store Identifier")->setValue("hero.two");
    QVPObjectCharacterSelector* selector = placeOn(1);
    const std::string log = logOf([] {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(
            "inAppPurchase_complete", cocos2d::CCString::create("hero.two"));
    });
    EXPECT_NE(log.find("[QVPObjectCharacterSelector] purchase did complete: hero.two"), std::string::npos);
    EXPECT_FALSE(settings().isCharacterUnlocked(1));
    remove(selector);
}

TEST_F(QVPObjectCharacterSelectorUnlockTest, TheSuggestionIsAnAffordableLockedCharacterAndEndsOnceUsed) {
    character("kFree");
    character("kInGameCurrency", 40);
    character("kInGameCurrency", 20);
    character("kWebLink", 0);
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        cocos2d::seedRandom15(seed);
        setGlobalCoins(30);
        QVPSettingsController::destroyInstance();
        QVPObjectCharacterSelector* selector = placeOn(0);
        EXPECT_EQ(selector->getSuggestionIndex(), 2);
        EXPECT_TRUE(selector->getSuggestionItem()->isVisible());
        selector->getSuggestionItem()->activate();
        EXPECT_EQ(selector->getCurrentIndex(), 2);
        EXPECT_TRUE(settings().isCharacterUnlocked(2));
        EXPECT_EQ(globalCoins().total, 10);
        setGlobalCoins(1000);
        updates(selector, 3);
        EXPECT_EQ(selector->getSuggestionIndex(), -2) << "used: no other";
        EXPECT_FALSE(selector->getSuggestionItem()->isVisible());
        remove(selector);
    }
    setGlobalCoins(39);
    QVPObjectCharacterSelector* selector = placeOn(0);
    EXPECT_EQ(selector->getSuggestionIndex(), -1) << "nothing affordable is left";
    EXPECT_FALSE(selector->getSuggestionItem()->isVisible());
}

TEST_F(QVPObjectCharacterSelectorUnlockTest, TheSuggestionPulsesAroundItsScale) {
    character("kInGameCurrency", 0);
    QVPObjectCharacterSelector* selector = placeOn(0);
    cocos2d::CCMenuItemSprite* item = selector->getSuggestionItem();
    float least = 2, most = 0;
    for (int i = 0; i < 240; ++i) {
        selector->update(kFrameTime);
        least = std::min(least, item->getScaleX());
        most = std::max(most, item->getScaleX());
    }
    EXPECT_NEAR(least, 0.95f, 1e-3);
    EXPECT_NEAR(most, 1.05f, 1e-3);
}

TEST_F(QVPObjectCharacterSelectorUnlockTest, TheSelectorMovesToTheCharacterAnUnlockButtonChose) {
    character("kFree");
    character("kFree");
    const auto chosen = character("kFree");
    QVPObjectCharacterSelector* selector = placeOn(0);
    const auto model = QVModelObjectButtonCharacterUnlock::create();
    model->attribute<QVAttributeStringList>("Character")->setValue(std::to_string(chosen->id()));
    QVPObjectButton* button = QVPObjectButton::create(model, nullptr);
    scene->addChild(button);
    button->activate();
    selector->update(kFrameTime);
    EXPECT_EQ(selector->getCurrentIndex(), 2);
}

}  // namespace
