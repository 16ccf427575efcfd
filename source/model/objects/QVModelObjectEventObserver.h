#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeUInt.h"
#include "model/objects/QVModelObject.h"

#include <string>

// An invisible object that makes the game leave the screen when its event
// happens: the port of the current node named like the object is followed.
class QVBaseModelObjectEventObserver : public QVModelObject {
public:
    explicit QVBaseModelObjectEventObserver(const std::string& name) : QVModelObject(name) {}
    QVBaseModelObjectEventObserver(const QVBaseModelObjectEventObserver& source) : QVModelObject(source) {}

    cocos2d::CCSize getSize(float) const override { return cocos2d::CCSize(60, 60); }

    // The condition, a "k..." text.
    const std::string& getEventType() const { return mEventType->value(); }
    float getLimitNumber() const { return mLimitNumber->value(); }
    float getPlaysBeforeRedirect() const { return mPlaysBeforeRedirect->value(); }
    // Milliseconds before "kTimeout" fires.
    unsigned getTime() const { return mTime->value(); }
    // How the next screen starts: "kStartKeepScores", "kStartCheckpointButton" or other.
    const std::string& getFunction() const { return mFunction->value(); }
    bool isPauseCurrentWorld() const { return mPauseCurrentWorld->value(); }

private:
    QVAttributeSlot<QVAttributeStringList> mEventType{this, "Event Type"};
    QVAttributeSlot<QVAttributeFloat> mLimitNumber{this, "Limit Number", qvDefault(1000.0f)};
    QVAttributeSlot<QVAttributeFloat> mPlaysBeforeRedirect{this, "Plays Before Redirect", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeUInt> mTime{this, "Time", qvDefault(1000u)};
    QVAttributeSlot<QVAttributeStringList> mFunction{this, "Function"};
    QVAttributeSlot<QVAttributeBool> mPauseCurrentWorld{this, "Pause Current World", qvDefault(true)};
};

class QVModelObjectEventObserver : public QVModelClass<QVModelObjectEventObserver, QVBaseModelObjectEventObserver> {
public:
    static constexpr const char* kClassName = "QVModelObjectEventObserver";
    static constexpr const char* kDefaultName = "Event Observer";

    using QVModelClass::QVModelClass;
};
