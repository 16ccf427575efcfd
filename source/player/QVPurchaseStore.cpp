/*
 * Supplies one store, built on first use, whose requests are empty.
 */
#include "player/QVPurchaseStore.h"

QVPurchaseStore& QVPurchaseStore::shared() {
    static QVPurchaseStore store;
    return store;
}

void QVPurchaseStore::purchase(const std::string&, bool) {}

void QVPurchaseStore::restorePurchases() {}
