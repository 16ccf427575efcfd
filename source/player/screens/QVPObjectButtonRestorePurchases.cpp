/*
 * Passes a press straight to the purchase store's restore request.
 */
#include "player/screens/QVPObjectButtonRestorePurchases.h"

#include "player/QVPurchaseStore.h"

void QVPObjectButtonRestorePurchases::activate() {
    QVPurchaseStore::shared().restorePurchases();
}
