/*
 * Buys through a purchase button and checks what is paid, what is granted and whether the button
 * stays on sale. The fixture's coin powerup is the item sold; a purchase either adds to its
 * inventory count or, with "Buy And Use", gives its rewards directly. Coin and free purchases are
 * fulfilled during the press, while a store purchase waits for a completion posted with its
 * identifier. Coins, inventory and lock states live in shared stores, not in the button, so a
 * second button for the same model sees what the first one did.
 */
#include "ButtonKindFixture.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelObjectButtonPurchase.h"
#include "player/screens/QVPObjectButtonPurchase.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

class QVPObjectButtonPurchaseTest : public ButtonKindFixture {
protected:
    void SetUp() override {
        ButtonKindFixture::SetUp();
        // The rewards of 10 coins and 4 points differ, so a test can tell which one reached which
        // score.
        powerup->attribute<QVAttributeStringList>("Powerup Type")->setValue("kPowerupCoin");
        powerup->attribute<QVAttributeFloat>("Reward Coins")->setValue(10);
        powerup->attribute<QVAttributeFloat>("Reward Points")->setValue(4);
    }

    // A repeatable purchase of the stored powerup, paid as the method says.
    std::shared_ptr<QVModelObjectButtonPurchase> purchaseModel(const std::string& method, float price = 0) {
        const auto model = kindModel<QVModelObjectButtonPurchase>();
        model->setName("Coin Pack");
        model->attribute<QVAttributeStringList>("Type")->setValue("kPurchasePowerup");
        // The selection attribute holds the powerup's id as text, so the powerup must have been
        // made by the controller before this runs.
        model->attribute<QVAttributeStringList>("Powerup Selection")->setValue(std::to_string(powerup->id()));
        // An empty method makes the purchase free, whatever the price; "kInGameCurrency" takes the
        // price from the coins.
        model->attribute<QVAttributeStringList>("Purchase Method")->setValue(method);
        model->attribute<QVAttributeFloat>("Price")->setValue(price);
        model->attribute<QVAttributeStringList>("One Time Purchase")->setValue("kDefault");
        return model;
    }

    QVPObjectButtonPurchase* placePurchase(const std::shared_ptr<QVModelObjectButtonPurchase>& model) {
        return place<QVPObjectButtonPurchase>(model);
    }

    int inventory() const { return QVPSettingsController::shared()->getInventoryCount(powerup); }

    // The base class is constructed first, so controller already exists when this initializer uses
    // it.
    std::shared_ptr<QVModelAssetPowerup> powerup = controller.createModel<QVModelAssetPowerup>();
};

TEST_F(QVPObjectButtonPurchaseTest, PaidInCoinsItSpendsThePriceOnlyWhenTheTotalReachesIt) {
    // One coin short of 30: the press is only logged, and neither the total nor the inventory
    // moves.
    setGlobalCoins(29);
    QVPObjectButtonPurchase* button = placePurchase(purchaseModel("kInGameCurrency", 30));
    EXPECT_NE(logOf([button] { button->activate(); }).find("[QVPObjectButtonPurchase] not enough coins to purchase"),
              std::string::npos);
    EXPECT_EQ(globalCoins().total, 29);
    EXPECT_EQ(inventory(), 0);

    globalCoins().total = 30;
    // The current count starts above the total on purpose. It ends at 0 with the total, where
    // merely taking off the price would leave 35 - 30 = 5.
    globalCoins().current = 35;
    EXPECT_NE(logOf([button] { button->activate(); }).find("didPurchase, fulfilling purchase"), std::string::npos);
    EXPECT_EQ(globalCoins().total, 0);
    EXPECT_EQ(globalCoins().current, 0);
    ASSERT_NE(globalCoins().snapshot, nullptr);
    EXPECT_EQ(globalCoins().snapshot->current, 0) << "a restart does not give them back";
    EXPECT_EQ(inventory(), 1);
    EXPECT_NE(saved("QVP_Scores"), "");
}

TEST_F(QVPObjectButtonPurchaseTest, OnePressByKeyPaysOnceAndFulfilsOnce) {
    setGlobalCoins(100);
    const auto model = purchaseModel("kInGameCurrency", 30);
    model->attribute<QVAttributeKey>("Keyboard Key")->setValue('P');
    QVPObjectButtonPurchase* button = placePurchase(model);
    QVPInputController::keyButtonPressed('P', screen);
    QVPInputController::keyButtonReleased('P', screen);
    // Press and release together cost one price, 100 - 30 = 70. Paying at both ends of the key
    // stroke would leave 40.
    EXPECT_EQ(globalCoins().total, 70);
    EXPECT_EQ(inventory(), 1);
    // Its selector, which the press never runs, is the screen's purchase action.
    button->cocos2d::CCMenuItem::activate();
    EXPECT_EQ(inventory(), 2);
}

TEST_F(QVPObjectButtonPurchaseTest, ThePricesAndQuantitiesOfAPackageAreTakenAsComputedWithinRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double price, quantity;
        int32_t coinsAfter;
        int inventoryAfter;
    } cases[] = {
        {10, 3, 10, 5},        {std::nan(""), 1, 20, 2}, {-5, 1, 25, 3},       {1e30, 1, 20, 2},
        // A package's infinities arrive as the largest floats.
        {inf, 1, 20, 2},       {-inf, 1, INT_MAX, 3},    {0, std::nan(""), 20, 2}, {0, -3, 20, -1},
        {0, 1e12, 20, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "price " << c.price << ", quantity " << c.quantity);
        setGlobalCoins(20);
        QVPSettingsController::shared()->setInventoryCount(powerup, 2);
        const auto model = purchaseModel("kInGameCurrency", static_cast<float>(c.price));
        model->attribute<QVAttributeFloat>("Quantity")->setValue(static_cast<float>(c.quantity));
        placePurchase(model)->activate();
        EXPECT_EQ(globalCoins().total, c.coinsAfter);
        EXPECT_EQ(inventory(), c.inventoryAfter);
    }
}

TEST_F(QVPObjectButtonPurchaseTest, BuyAndUseWithoutAWorldGivesACoinPowerupsRewardsToTheWholeGame) {
    // The reward of 10 lifts 5 to 15, which passes the best of 12, so the best has to follow.
    globalCoins().best = 12;
    globalCoins().current = globalCoins().total = 5;
    const auto model = purchaseModel("");
    model->attribute<QVAttributeBool>("Buy And Use")->setValue(true);
    EXPECT_NE(logOf([&] { placePurchase(model)->activate(); }).find("purchasing for free"), std::string::npos);
    EXPECT_EQ(globalCoins().current, 15);
    EXPECT_EQ(globalCoins().total, 15);
    EXPECT_EQ(globalCoins().best, 15);
    EXPECT_EQ(QVPScoreStore::getWorldScores("").points.current, 4);
    // The powerup was used at once, so none is left to store.
    EXPECT_EQ(inventory(), 0);
}

TEST_F(QVPObjectButtonPurchaseTest, AOneTimePurchaseHidesOnceBoughtAndAgainWhenMadeAgainUntilTheLockStatesAreReset) {
    const auto model = purchaseModel("");
    model->attribute<QVAttributeStringList>("One Time Purchase")->setValue("kOneTimePurchase");
    QVPObjectButtonPurchase* button = placePurchase(model);
    EXPECT_TRUE(button->isVisible());
    button->activate();
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    // The entry is keyed by the model's name, not by the button. That is why the next button made
    // for this model starts hidden, and why clearing the table puts it back on sale.
    EXPECT_NE(saved("QVP_LockStates").find("Coin Pack:0"), std::string::npos);
    QVPObjectButtonPurchase* again = placePurchase(model);
    EXPECT_FALSE(again->isVisible());
    EXPECT_FALSE(again->isEnabled());
    QVPLockStateTable::clear();
    EXPECT_TRUE(placePurchase(model)->isVisible());
}

TEST_F(QVPObjectButtonPurchaseTest, APerGamePurchaseIsOnSaleAgainAfterTheWorldRestarts) {
    const auto model = purchaseModel("");
    model->attribute<QVAttributeStringList>("One Time Purchase")->setValue("kPerGamePurchase");
    // The reset below is a static call that is handed no model, so the model joins the controller
    // before it is bought.
    controller.addModel(model, QVModelController::kAppend);
    placePurchase(model)->activate();
    EXPECT_FALSE(placePurchase(model)->isVisible());
    QVPObjectButtonPurchase::resetPerGamePurchases();
    EXPECT_TRUE(placePurchase(model)->isVisible());
}

TEST_F(QVPObjectButtonPurchaseTest, APaidPurchaseOfNoKnownTypeSpendsTheCoinsAndSaysSo) {
    setGlobalCoins(8);
    const auto model = purchaseModel("kInGameCurrency", 5);
    model->attribute<QVAttributeStringList>("Type")->setValue("kDefault");
    QVPObjectButtonPurchase* button = placePurchase(model);
    EXPECT_NE(logOf([button] { button->activate(); })
                  .find("[QVPObjectButtonPurchase] ERROR: unrecognized action type kDefault"),
              std::string::npos);
    // The price is taken although no action matches the type: 8 - 5 = 3. With "kDefault" as the
    // one-time setting the button stays on sale.
    EXPECT_EQ(globalCoins().total, 3);
    EXPECT_TRUE(button->isVisible()) << "it may be bought again";
}

TEST_F(QVPObjectButtonPurchaseTest, AStorePurchaseCompletesOnlyOnItsOwnIdentifierAndGrantsNothingHere) {
    const auto model = purchaseModel("kInAppPurchase");
    model->attribute<QVAttributeString>("Store Identifier")->setValue("coins.pack");
    model->attribute<QVAttributeStringList>("One Time Purchase")->setValue("kOneTimePurchase");
    model->attribute<QVAttributeSound>("Purchase Complete")->setValue(sound(1));
    QVPObjectButtonPurchase* button = placePurchase(model);
    button->activate();
    // Neither the press nor the screen's action completes a store purchase; the button waits for
    // the posted identifier.
    screen->purchaseButtonPressed(button);
    EXPECT_TRUE(button->isVisible()) << "the desktop's store never answers";

    // The identifier must match in full: "coins.pack2" begins with the right text and is still
    // ignored.
    postPurchaseComplete("coins.pack2");
    EXPECT_TRUE(button->isVisible());
    EXPECT_NE(logOf([] { postPurchaseComplete("coins.pack"); })
                  .find("purchase button IAP complete"),
              std::string::npos);
    EXPECT_FALSE(button->isVisible());
    // A cleared flag means bought, so the completion is recorded under the model's name as well as
    // shown by hiding.
    EXPECT_FALSE(QVPLockStateTable::getLockFlag("Coin Pack"));
    EXPECT_EQ(QVSound::liveSounds().size(), 1u);
    EXPECT_EQ(inventory(), 0);
    button->removeFromParent();
    frame();
    EXPECT_TRUE(QVSound::liveSounds().empty()) << "its sound goes with it";
}

TEST_F(QVPObjectButtonPurchaseTest, ARewardedVideoPurchaseStaysHiddenAndAPressGrantsNothing) {
    QVPObjectButtonPurchase* button = placePurchase(purchaseModel("kRewardedVideos"));
    // An update in which no time passes is enough to hide the button.
    button->update(0);
    EXPECT_FALSE(button->isVisible());
    button->activate();
    screen->purchaseButtonPressed(button);
    EXPECT_EQ(inventory(), 0);
    button->removeFromParent();
    frame();
}

TEST_F(QVPObjectButtonPurchaseTest, TheScreensPurchaseActionFulfilsAFreeOrCoinPurchaseAtOnce) {
    QVPObjectButtonPurchase* button = placePurchase(purchaseModel("kInGameCurrency", 30));
    // The screen's action grants the item without this test having set any coins; the paying is
    // done in the button's own press.
    screen->purchaseButtonPressed(button);
    // A sender that is not a purchase button is ignored, so the count stays at 1.
    screen->purchaseButtonPressed(&target);
    EXPECT_EQ(inventory(), 1);
}

}  // namespace
