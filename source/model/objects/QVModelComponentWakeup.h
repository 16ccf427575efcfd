/*
 * Pairs a text choice for waking and one for sleeping with a distance each. The four values are
 * read independently, and nothing here acts on them.
 */
#pragma once

#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelComponent.h"

#include <string>

// When a unit wakes up and when it goes to sleep.
class QVModelComponentWakeup : public QVModelClass<QVModelComponentWakeup, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentWakeup";
    static constexpr const char* kDefaultName = "Wake Up";

    using QVModelClass::QVModelClass;
    // The slots are not taken from the source here; each is built with the copy as its owner.
    QVModelComponentWakeup(const QVModelComponentWakeup& source) : QVModelClass(source) {}

    // "kNoWakeup", "kTimeBasedWakeup" or "kCollisionBasedWakeup".
    const std::string& getWakeUp() const { return mWakeUp->value(); }
    // Returned whatever getWakeUp() says, so a caller that wants it for one choice only has to
    // test the text itself.
    float getWakeupDistance() const { return mWakeupDistance->value(); }
    // "kNoSleep" or "kDistanceBasedSleep".
    const std::string& getSleep() const { return mSleep->value(); }
    float getSleepDistance() const { return mSleepDistance->value(); }

private:
    QVAttributeSlot<QVAttributeStringList> mWakeUp{this, "Wake Up"};
    QVAttributeSlot<QVAttributeFloat> mWakeupDistance{this, "Wakeup Distance"};
    QVAttributeSlot<QVAttributeStringList> mSleep{this, "Sleep"};
    QVAttributeSlot<QVAttributeFloat> mSleepDistance{this, "Sleep Distance"};
};
