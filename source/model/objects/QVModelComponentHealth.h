#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSound.h"
#include "model/objects/QVModelComponent.h"

#include <memory>

// Health, lives and the reaction to damage of a character or unit.
class QVModelComponentHealth : public QVModelClass<QVModelComponentHealth, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentHealth";
    static constexpr const char* kDefaultName = "Health";

    using QVModelClass::QVModelClass;
    QVModelComponentHealth(const QVModelComponentHealth& source) : QVModelClass(source) {}

    std::shared_ptr<QVModelAnimation> getTakingDamageAnimation() const;
    std::shared_ptr<QVModelSound> getTakingDamageSound() const;
    // Seconds between the fatal hit and the death.
    float getDeathDelay() const { return mDeathDelay->value(); }
    // Whole hit points and lives, truncated toward zero.
    int getHealth() const;
    int getLives() const;
    // The lives left in the running game: set from "Lives" when loading
    // ends, never saved.
    int getCurrentLives() const { return mCurrentLives; }
    void setCurrentLives(int lives) { mCurrentLives = lives; }

private:
    QVAttributeSlot<QVAttributeAnimation> mTakingDamageAnimation{this, "Taking Damage Anim."};
    QVAttributeSlot<QVAttributeSound> mTakingDamageSound{this, "Taking Damage Sound"};
    QVAttributeSlot<QVAttributeFloat> mDeathDelay{this, "Death Delay"};
    QVAttributeSlot<QVAttributeFloat> mHealth{this, "Health", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeFloat> mLives{this, "Lives", qvDefault(1.0f)};
    int mCurrentLives = 0;
};
