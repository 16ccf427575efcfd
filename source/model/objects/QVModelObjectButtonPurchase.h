/*
 * Describes a purchase: what is bought, how many, by which method and at what price. The powerup
 * is chosen through the inherited action attribute, under the title shared with the powerup
 * button, and getPowerupSelectionId turns that text into an id. The getters only report settings;
 * no payment is made or recorded here.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeString.h"
#include "model/QVIdText.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectButtonPowerup.h"

#include <memory>
#include <string>

// Buys a powerup or the removal of ads, paid with coins, a rewarded video or
// through the store. Its "Action" is retitled "Powerup Selection" as on the
// powerup button.
class QVBaseModelObjectButtonPurchase : public QVModelObjectButton {
public:
    explicit QVBaseModelObjectButtonPurchase(const std::string& name) : QVModelObjectButton(name) {
        // Passing false makes this retitling give notice, where the powerup button does it
        // silently.
        retitleAction(QVBaseModelObjectButtonPowerup::kSelectionTitle, false);
        // The slots are bound before the body runs, so the quantity can be set here. It is set
        // silently, and a new button starts out with a quantity of one.
        mQuantity->setValue(1.0f, true);
    }
    // Unlike the other constructor, this one does not set the quantity, so copying a button does
    // not force it back to 1.
    QVBaseModelObjectButtonPurchase(const QVBaseModelObjectButtonPurchase& source) : QVModelObjectButton(source) {
        retitleAction(QVBaseModelObjectButtonPowerup::kSelectionTitle, false);
    }

    int getPowerupSelectionId() const { return qvIdFromText(getAction()); }
    // Returned by value, unlike the other text getters here, so the result stays valid after the
    // attribute changes.
    std::string getType() const { return mType->value(); }
    bool isBuyAndUse() const { return mBuyAndUse->value(); }
    float getQuantity() const { return mQuantity->value(); }
    float getVisibilityThreshold() const { return mVisibilityThreshold->value(); }
    const std::string& getPurchaseMethod() const { return mPurchaseMethod->value(); }
    const std::string& getOneTimePurchase() const { return mOneTimePurchase->value(); }
    const std::string& getStoreIdentifier() const { return mStoreIdentifier->value(); }
    float getPrice() const { return mPrice->value(); }
    std::shared_ptr<QVModelSound> getPurchaseCompleteSound() const { return mPurchaseComplete->value(); }

private:
    QVAttributeSlot<QVAttributeStringList> mType{this, "Type"};
    QVAttributeSlot<QVAttributeFloat> mVisibilityThreshold{this, "Visibility Threshold"};
    QVAttributeSlot<QVAttributeBool> mBuyAndUse{this, "Buy And Use"};
    QVAttributeSlot<QVAttributeFloat> mQuantity{this, "Quantity"};
    QVAttributeSlot<QVAttributeSound> mPurchaseComplete{this, "Purchase Complete"};
    QVAttributeSlot<QVAttributeStringList> mPurchaseMethod{this, "Purchase Method"};
    QVAttributeSlot<QVAttributeFloat> mPrice{this, "Price"};
    QVAttributeSlot<QVAttributeStringList> mOneTimePurchase{this, "One Time Purchase"};
    QVAttributeSlot<QVAttributeString> mStoreIdentifier{this, "Store Identifier"};
    QVAttributeSlot<QVAttributeStringList> mAdNetwork{this, "Ad Network"};
};

class QVModelObjectButtonPurchase
    : public QVModelClass<QVModelObjectButtonPurchase, QVBaseModelObjectButtonPurchase> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonPurchase";
    static constexpr const char* kDefaultName = "Purchase Button";

    using QVModelClass::QVModelClass;
};
