#pragma once

// Posted by a store when a purchase completes, with the product identifier
// as a text object. The desktop's store never posts it.
constexpr const char* kPurchaseCompleteNotification = "inAppPurchase_complete";
