#include "ButtonKindFixture.h"
#include "CCSprite.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelObjectButtonCharacterUnlock.h"
#include "player/screens/QVPObjectButtonUnlockCharacter.h"

namespace {

// Character 0 is free; character 1 is sold as its method says.
class QVPObjectButtonUnlockCharacterTest : public ButtonKindFixture {
protected:
    void SetUp() override {
        ButtonKindFixture::SetUp();
        free->attribute<QVAttributeStringList>("Purchase Method")->setValue("kFree");
    }

    QVPObjectButtonUnlockCharacter* placeFor(const std::string& character) {
        const auto model = kindModel<QVModelObjectButtonCharacterUnlock>();
        model->attribute<QVAttributeStringList>("Character")->setValue(character);
        return place<QVPObjectButtonUnlockCharacter>(model);
    }

    QVPObjectButtonUnlockCharacter* placeForSold(const std::string& method, float price = 0) {
        sold->attribute<QVAttributeStringList>("Purchase Method")->setValue(method);
        sold->attribute<QVAttributeFloat>("Price")->setValue(price);
        return placeFor(std::to_string(sold->id()));
    }

    static QVPSettingsController& settings() { return *QVPSettingsController::shared(); }

    std::shared_ptr<QVModelAssetCharacter> free = controller.createModel<QVModelAssetCharacter>();
    std::shared_ptr<QVModelAssetCharacter> sold = controller.createModel<QVModelAssetCharacter>();
};

TEST_F(QVPObjectButtonUnlockCharacterTest, ACharacterPricedFiftyUnlocksForFiftyCoinsAndNotForFortyNine) {
    for (int32_t coins : {49, 50}) {
        SCOPED_TRACE(coins);
        QVPSettingsController::destroyInstance();
        setGlobalCoins(coins);
        QVPObjectButtonUnlockCharacter* button = placeForSold("kInGameCurrency", 50);
        EXPECT_EQ(button->getCharacterIndex(), 1);
        EXPECT_EQ(button->getDisplayState(), QVPObjectButtonUnlockCharacter::kLocked);
        EXPECT_TRUE(button->getNormalImage()->isVisible());
        const std::string log = logOf([button] { button->activate(); });
        EXPECT_EQ(log.find("not enough coins to unlock") != std::string::npos, coins < 50);
        EXPECT_EQ(globalCoins().total, coins == 50 ? 0 : 49);
        EXPECT_EQ(settings().isCharacterUnlocked(1), coins == 50);
        EXPECT_EQ(settings().getSelectedCharacter(), coins == 50 ? 1 : 0);
        button->update(0);
        EXPECT_EQ(button->getDisplayState(),
                  coins == 50 ? QVPObjectButtonUnlockCharacter::kChosen : QVPObjectButtonUnlockCharacter::kLocked);
        EXPECT_EQ(button->getNormalImage()->isVisible(), coins < 50);
    }
}

TEST_F(QVPObjectButtonUnlockCharacterTest, AnUnlockedCharacterIsChosenByAPress) {
    settings().setSelectedCharacter(1);
    QVPObjectButtonUnlockCharacter* button = placeFor(std::to_string(free->id()));
    EXPECT_EQ(button->getDisplayState(), QVPObjectButtonUnlockCharacter::kUnlocked);
    button->activate();
    EXPECT_EQ(settings().getSelectedCharacter(), 0);
    EXPECT_EQ(button->getDisplayState(), QVPObjectButtonUnlockCharacter::kChosen);
}

TEST_F(QVPObjectButtonUnlockCharacterTest, AWebLinkUnlockFollowsTenUpdatesLaterAlsoWithoutALink) {
    for (const char* link : {"", "file:///etc/passwd"}) {
        SCOPED_TRACE(link);
        QVPSettingsController::destroyInstance();
        sold->attribute<QVAttributeString>("Web Link")->setValue(link);
        QVPObjectButtonUnlockCharacter* button = placeForSold("kWebLink");
        button->activate();
        for (int update = 1; update < 10; ++update) button->update(1.0f / 60);
        EXPECT_FALSE(settings().isCharacterUnlocked(1)) << "after nine updates";
        button->update(1.0f / 60);
        EXPECT_TRUE(settings().isCharacterUnlocked(1));
        EXPECT_EQ(settings().getSelectedCharacter(), 1);
        button->removeFromParent();
    }
}

TEST_F(QVPObjectButtonUnlockCharacterTest, StoreAndRewardedUnlocksChangeNothingOnTheDesktop) {
    sold->attribute<QVAttributeString>("Store Identifier")->setValue("hero.two");
    for (const char* method : {"kInAppPurchase", "kRewardedVideos", "kSomethingElse"}) {
        SCOPED_TRACE(method);
        QVPObjectButtonUnlockCharacter* button = placeForSold(method);
        button->activate();
        button->update(0);
        EXPECT_FALSE(settings().isCharacterUnlocked(1));
        button->removeFromParent();
        frame();
    }
}

TEST_F(QVPObjectButtonUnlockCharacterTest, ACharacterTextNamingNoCharacterGivesAButtonThatShowsAndUnlocksNothing) {
    for (const std::string& text : {std::string("abc"), std::string("-1"), std::string("999"),
                                    std::to_string(QVModelController::shared().createModel<QVModelSound>()->id())}) {
        SCOPED_TRACE(text);
        QVPObjectButtonUnlockCharacter* button = nullptr;
        EXPECT_NE(logOf([&] { button = placeFor(text); }).find("no character"), std::string::npos);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->hasCharacter());
        EXPECT_EQ(button->getNormalImage(), nullptr);
        button->update(0);
        button->activate();
        EXPECT_FALSE(settings().isCharacterUnlocked(1));
        EXPECT_EQ(settings().getSelectedCharacter(), 0);
    }
}

}  // namespace
