/*
 * Registers a listener for the purchase-complete notification, buys two products and restores once
 * through the shared store, and expects that the listener hears nothing.
 */
#include "player/QVPurchaseStore.h"

#include "CCNotificationCenter.h"

#include <gtest/gtest.h>

namespace {

class PurchaseListener : public cocos2d::CCObject {
public:
    void onPurchaseComplete(cocos2d::CCObject*) { ++completions; }
    int completions = 0;
};

TEST(QVPurchaseStoreTest, NoPurchaseEverCompletesOnTheDesktop) {
    PurchaseListener listener;
    cocos2d::CCNotificationCenter* center = cocos2d::CCNotificationCenter::sharedNotificationCenter();
    center->addObserver(&listener, callfuncO_selector(PurchaseListener::onPurchaseComplete),
                        "inAppPurchase_complete", nullptr);
    QVPurchaseStore& store = QVPurchaseStore::shared();
    EXPECT_EQ(&store, &QVPurchaseStore::shared());
    store.purchase("com.example.coins", true);
    store.purchase("com.example.unlock", false);
    store.restorePurchases();
    EXPECT_EQ(listener.completions, 0);
    // The notification center outlives the test, while the listener sits on the stack, so it must
    // be unregistered before the function returns.
    center->removeObserver(&listener, "inAppPurchase_complete");
}

} // namespace
