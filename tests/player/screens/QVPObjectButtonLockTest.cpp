/*
 * Checks buttons that stay locked until they are paid for with coins or by a store purchase, and
 * then lead to their destination. The lock state is kept by name in a static table, and a button
 * takes up outside changes to that table in update(). The tests therefore change the table, the
 * coins or the purchase notification, and then compare the button's own state, the frame it shows
 * and where it led. Shared state is reset wherever a test goes through more than one case.
 */
#include "ButtonKindFixture.h"
#include "CCSprite.h"
#include "model/objects/QVModelObjectLockButton.h"
#include "player/screens/QVPObjectButtonLock.h"

namespace {

// Lock buttons show frame 1 while locked and frame 0 once open.
class QVPObjectButtonLockTest : public ButtonKindFixture {
protected:
    // "Level 2" is the name under which the lock table stores the state. Scene 7 is the value to
    // expect as the destination section id once the button has led on.
    std::shared_ptr<QVModelObjectLockButton> lockModel(float price = 20) const {
        const auto model = kindModel<QVModelObjectLockButton>();
        model->setName("Level 2");
        model->attribute<QVAttributeSprite>("Locked Image")->setModel(container(1));
        model->attribute<QVAttributeStringList>("Unlock")->setValue("kInGameCurrency");
        model->attribute<QVAttributeFloat>("Price")->setValue(price);
        model->attribute<QVAttributeStringList>("Destination")->setValue("kSceneDestination");
        model->attribute<QVAttributeStringList>("Scene")->setValue("7");
        return model;
    }

    QVPObjectButtonLock* placeLock(const std::shared_ptr<QVModelObjectLockButton>& model) {
        auto* button = place<QVPObjectButtonLock>(model);
        button->setTarget(&target, menu_selector(ButtonTarget::pressed));
        return button;
    }

    // An image that is missing or is no sprite counts as not showing the frame.
    bool showsFrame(const QVPObjectButtonLock* button, int frame) const {
        auto* image = dynamic_cast<cocos2d::CCSprite*>(button->getNormalImage());
        return image && image->isFrameDisplayed(frames[frame]->spriteFrame());
    }
};

TEST_F(QVPObjectButtonLockTest, PaidWithEnoughCoinsItShowsItsOpenImagesAndWithAutoFollowLeadsOnAtOnce) {
    for (bool autoFollow : {false, true}) {
        SCOPED_TRACE(autoFollow ? "auto follow" : "stays");
        // The lock table, the senders, the destination and the coins outlast one round of the
        // loop, so each is set anew; otherwise the second button would start out open.
        QVPLockStateTable::clear();
        target.senders.clear();
        QVPScreenController::shared().setDestinationSectionId(0);
        setGlobalCoins(25);
        const auto model = lockModel();
        model->attribute<QVAttributeBool>("Auto Follow")->setValue(autoFollow);
        QVPObjectButtonLock* button = placeLock(model);
        EXPECT_TRUE(button->isShownLocked());
        EXPECT_TRUE(showsFrame(button, 1));

        button->activate();
        EXPECT_FALSE(button->isShownLocked());
        EXPECT_TRUE(showsFrame(button, 0));
        // 25 coins less the price of 20.
        EXPECT_EQ(globalCoins().total, 5);
        EXPECT_FALSE(QVPLockStateTable::getLockFlag("Level 2"));
        EXPECT_EQ(target.senders.size(), autoFollow ? 1u : 0u);
        EXPECT_EQ(QVPScreenController::shared().getDestinationSectionId(), autoFollow ? 7 : 0);

        // With auto follow the destination is already 7; without it, this second press takes it
        // from 0 to 7. In both cases no coins are taken again.
        button->activate();
        EXPECT_EQ(QVPScreenController::shared().getDestinationSectionId(), 7) << "open, it leads on";
        EXPECT_EQ(globalCoins().total, 5) << "paid once";
    }
}

TEST_F(QVPObjectButtonLockTest, WithoutEnoughCoinsItStaysLockedAndSpendsNothing) {
    // One coin short of the price of 20.
    setGlobalCoins(19);
    QVPObjectButtonLock* button = placeLock(lockModel());
    button->activate();
    EXPECT_TRUE(button->isShownLocked());
    EXPECT_EQ(globalCoins().total, 19);
    EXPECT_TRUE(target.senders.empty());
}

TEST_F(QVPObjectButtonLockTest, AutoLockLocksItAgainAfterItLedOn) {
    // Exactly the price, which is enough.
    setGlobalCoins(20);
    const auto model = lockModel();
    model->attribute<QVAttributeBool>("Auto Follow")->setValue(true);
    model->attribute<QVAttributeBool>("Auto Lock")->setValue(true);
    QVPObjectButtonLock* button = placeLock(model);
    button->activate();
    EXPECT_EQ(target.senders.size(), 1u);
    EXPECT_TRUE(QVPLockStateTable::getLockFlag("Level 2"));
    // The table is locked again right after the press; the button's own look is checked after an
    // update, which brings it in line.
    button->update(0);
    EXPECT_TRUE(button->isShownLocked());
    EXPECT_TRUE(showsFrame(button, 1));
}

// With no model there is neither an image nor a lock name, so the button falls back to locked and
// to a size of 100 x 100. The closing activate() has no expectation: it only has to return.
TEST_F(QVPObjectButtonLockTest, WithoutAModelItLooksLocked) {
    QVPObjectButtonLock* button = QVPObjectButtonLock::create(nullptr, nullptr, nullptr);
    button->setModel(nullptr);
    EXPECT_TRUE(button->isShownLocked());
    EXPECT_EQ(button->getContentSize(), cocos2d::CCSize(100, 100));
    button->activate();
}

TEST_F(QVPObjectButtonLockTest, ShowsTheStateOfReloadedAndResetLockStates) {
    QVPObjectButtonLock* button = placeLock(lockModel());
    // An entry is the name, a colon and the flag, where 0 means open. After clear() there is no
    // entry, and a name without one counts as locked.
    QVPLockStateTable::loadLockStates("Level 2:0");
    button->update(0);
    EXPECT_FALSE(button->isShownLocked());
    EXPECT_TRUE(showsFrame(button, 0));
    QVPLockStateTable::clear();
    button->update(0);
    EXPECT_TRUE(button->isShownLocked());
    EXPECT_TRUE(showsFrame(button, 1));
}

TEST_F(QVPObjectButtonLockTest, AStorePurchaseOpensItOnlyForItsOwnIdentifierAndTheButtonStopsListeningWhenItGoes) {
    const auto model = lockModel();
    model->attribute<QVAttributeStringList>("Unlock")->setValue("kInAppPurchase");
    model->attribute<QVAttributeString>("Store Identifier")->setValue("level2");
    QVPObjectButtonLock* button = placeLock(model);
    button->activate();
    EXPECT_TRUE(button->isShownLocked()) << "the desktop's store never answers";
    // A purchase of another identifier reaches the button too and must leave it locked.
    postPurchaseComplete("level3");
    EXPECT_TRUE(button->isShownLocked());
    EXPECT_NE(logOf([] { postPurchaseComplete("level2"); })
                  .find("unlock button IAP complete"),
              std::string::npos);
    EXPECT_FALSE(button->isShownLocked());

    // After the removal the same notification is posted again and the lock states are reloaded.
    // Nothing is compared here; the calls must simply return without the button.
    button->removeFromParent();
    frame();
    postPurchaseComplete("level2");
    QVPLockStateTable::loadLockStates("Level 2:1");
}

}  // namespace
