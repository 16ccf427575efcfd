/*
 * Carries three independent yes/no settings for coins, points and distance, which other code reads
 * through the getters; nothing is reset here.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeSlot.h"
#include "model/objects/QVModelComponent.h"

// Which scores a world scene resets when it starts.
class QVModelComponentScore : public QVModelClass<QVModelComponentScore, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentScore";
    static constexpr const char* kDefaultName = "Score";

    using QVModelClass::QVModelClass;
    // Passes the source to the base only: each slot runs its own initialiser, so its owner pointer
    // is the new component.
    QVModelComponentScore(const QVModelComponentScore& source) : QVModelClass(source) {}

    bool isResetCoins() const { return mResetCoins->value(); }
    bool isResetPoints() const { return mResetPoints->value(); }
    bool isResetDistance() const { return mResetDistance->value(); }

private:
    QVAttributeSlot<QVAttributeBool> mResetCoins{this, "Reset Coins"};
    QVAttributeSlot<QVAttributeBool> mResetPoints{this, "Reset Points"};
    QVAttributeSlot<QVAttributeBool> mResetDistance{this, "Reset Distance"};
};
