#pragma once

#include <string>

// The platform's store of in-app purchases. The desktop has none: requests
// do nothing and no purchase ever completes, so "inAppPurchase_complete" is
// never posted. Purchases with in-game currency do not come here.
class QVPurchaseStore {
public:
    static QVPurchaseStore& shared();
    QVPurchaseStore(const QVPurchaseStore&) = delete;
    QVPurchaseStore& operator=(const QVPurchaseStore&) = delete;

    void purchase(const std::string& productId, bool consumable);
    void restorePurchases();

private:
    QVPurchaseStore() = default;
};
