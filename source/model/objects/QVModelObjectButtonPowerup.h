/*
 * Extends the button with the settings of a powerup: which asset it applies, how its label is
 * placed, and how uses are limited and refilled. The choice of powerup has no attribute of its
 * own; it reuses the button's action attribute under another title, so getAction and
 * getPowerupSelectionId read the same text. The class stores settings only and keeps no count of
 * the uses left.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/QVIdText.h"
#include "model/objects/QVModelObjectButton.h"

#include "CCGeometry.h"

#include <string>

// Applies a powerup asset on press, with a counter label, limited uses and
// refills over time. Its "Action" is retitled "Powerup Selection" and holds
// the powerup asset's decimal id.
class QVBaseModelObjectButtonPowerup : public QVModelObjectButton {
public:
    // The base constructor has already bound the attribute as "Action", so the new title can only
    // be applied in the body, after it has run.
    explicit QVBaseModelObjectButtonPowerup(const std::string& name) : QVModelObjectButton(name) {
        retitleAction(kSelectionTitle, true);
    }
    // The base binds the copy's slot under "Action" again, so a copy needs the same retitling as a
    // new object; without it the slot would keep the old title.
    QVBaseModelObjectButtonPowerup(const QVBaseModelObjectButtonPowerup& source) : QVModelObjectButton(source) {
        retitleAction(kSelectionTitle, true);
    }

    static constexpr const char* kSelectionTitle = "Powerup Selection";

    int getPowerupSelectionId() const { return qvIdFromText(getAction()); }
    bool isForceActionOnPress() const { return mForceActionOnPress->value(); }
    // Any text but this exact one gives false.
    bool isLayeringAboveCharacter() const { return mLayering->value() == "kAboveCharacter"; }
    float getVisibilityThreshold() const { return mVisibilityThreshold->value(); }
    const cocos2d::CCPoint& getLabelOffset() const { return mLabelOffset->value(); }
    float getLabelScale() const { return mLabelScale->value(); }
    float getLabelVerticalSpacing() const { return mLabelVerticalSpacing->value(); }
    bool isUnlimitedUse() const { return mUnlimitedUse->value(); }
    bool isRefillAtStart() const { return mRefillAtStart->value(); }
    float getMaxRefill() const { return mMaxRefill->value(); }
    float getRefillTimeout() const { return mRefillTimeout->value(); }

private:
    QVAttributeSlot<QVAttributeBool> mForceActionOnPress{this, "Force Action on Press"};
    QVAttributeSlot<QVAttributeStringList> mLayering{this, "Layering"};
    QVAttributeSlot<QVAttributeFloat> mVisibilityThreshold{this, "Visibility Threshold"};
    QVAttributeSlot<QVAttributePoint> mLabelOffset{this, "Label Offset"};
    QVAttributeSlot<QVAttributeFloat> mLabelScale{this, "Label Scale", qvDefault(0.5f)};
    QVAttributeSlot<QVAttributeFloat> mLabelVerticalSpacing{this, "Label Vertical Spacing", qvDefault(100.0f)};
    QVAttributeSlot<QVAttributeBool> mUnlimitedUse{this, "Unlimited Use"};
    QVAttributeSlot<QVAttributeFloat> mMaxRefill{this, "Max Refill", qvDefault(3.0f)};
    QVAttributeSlot<QVAttributeFloat> mRefillTimeout{this, "Refill Timeout"};
    QVAttributeSlot<QVAttributeBool> mRefillAtStart{this, "Refill At Start"};
};

class QVModelObjectButtonPowerup : public QVModelClass<QVModelObjectButtonPowerup, QVBaseModelObjectButtonPowerup> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonPowerup";
    static constexpr const char* kDefaultName = "Action Button";

    using QVModelClass::QVModelClass;
};
